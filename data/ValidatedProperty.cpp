#include "data/ValidatedProperty.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QValidator>

#include <atomic>
#include <vector>

namespace {

// The shared timer once it exists; read without building it.
std::atomic<QTimer*> publishedValidityTimer{nullptr};

// Never stopped nor deleted; it must run in the GUI thread, whoever builds the first value.
QTimer* createValidityTimer()
{
    auto* timer = new QTimer;
    timer->setObjectName(QStringLiteral("validityTimer"));
    timer->setInterval(1000);
    if (QCoreApplication* application = QCoreApplication::instance()) {
        if (timer->thread() == application->thread()) {
            timer->start();
        } else {
            timer->moveToThread(application->thread());
            QMetaObject::invokeMethod(timer, [timer]() { timer->start(); }, Qt::QueuedConnection);
        }
    }
    publishedValidityTimer.store(timer);
    return timer;
}

// Built once, also when two threads build their first values at the same time.
QTimer* sharedValidityTimer()
{
    static QTimer* const timer = createValidityTimer();
    return timer;
}

// The values of the timer's thread, ticked in one call; a deleted value leaves a null slot for reuse.
// Only the timer's thread touches these.
std::vector<ValidatedProperty*> valuesOfTimerThread;
std::vector<int> freeTickSlots;

// A value may be built before the application exists (a static object, for instance); its timer cannot
// run yet and is started here, when the application is constructed.
void startValidityTimerOfEarlyValues()
{
    QTimer* timer = publishedValidityTimer.load();
    if (timer && !timer->isActive())
        timer->start();
}

bool convertText(const QString& text, int& result)
{
    bool ok = false;
    result = text.toInt(&ok, 10);
    return ok;
}

bool convertText(const QString& text, double& result)
{
    bool ok = false;
    result = text.toDouble(&ok);
    return ok;
}

bool convertText(const QString& text, QString& result)
{
    result = text;
    return true;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startValidityTimerOfEarlyValues)

ValidatedProperty::ValidatedProperty(QObject* parent, QValidator* validator, int fixedLength, int maxFieldLength,
                                     bool canBeNullField, int validityLimit)
    : QObject(parent)
    , validator(validator)
    , fixedLength(fixedLength)
    , maxFieldLength(maxFieldLength)
    , canBeNullField(canBeNullField)
    , validityLimit(validityLimit)
{
    connectToValidityTimer(this);
}

ValidatedProperty::~ValidatedProperty()
{
    if (tickSlot >= 0) {
        valuesOfTimerThread[size_t(tickSlot)] = nullptr;
        freeTickSlots.push_back(tickSlot);
    }
}

void ValidatedProperty::connectToValidityTimer(ValidatedProperty* value)
{
    QTimer* timer = sharedValidityTimer();
    if (value->thread() != timer->thread()) {
        connect(timer, &QTimer::timeout, value, &ValidatedProperty::increaseValidityCounter);
        return;
    }
    // Values of the timer's thread share one connection: a message builds and drops several values for
    // every received sentence, and a connection each would cost more than the value itself.
    static const QMetaObject::Connection ticking =
        connect(timer, &QTimer::timeout, &ValidatedProperty::tickValuesOfTimerThread);
    Q_UNUSED(ticking)
    if (freeTickSlots.empty()) {
        value->tickSlot = int(valuesOfTimerThread.size());
        valuesOfTimerThread.push_back(value);
    } else {
        value->tickSlot = freeTickSlots.back();
        freeTickSlots.pop_back();
        valuesOfTimerThread[size_t(value->tickSlot)] = value;
    }
}

void ValidatedProperty::tickValuesOfTimerThread()
{
    // By index: a value may be built or deleted by a receiver of a value's change.
    for (size_t i = 0; i < valuesOfTimerThread.size(); ++i) {
        if (ValidatedProperty* value = valuesOfTimerThread[i])
            value->increaseValidityCounter();
    }
}

QTimer* ValidatedProperty::validityTimer()
{
    return publishedValidityTimer.load();
}

void ValidatedProperty::setValid(bool isValid)
{
    validityCounter = 0;
    valid = isValid;
    emit valueChanged();
}

void ValidatedProperty::increaseValidityCounter()
{
    if (validityLimit < 0)
        return;
    ++validityCounter;
    if (validityCounter > validityLimit && valid) {
        valid = false;
        validityCounter = 0;
        emit valueChanged();
    }
}

void ValidatedProperty::copyFrom(const ValidatedProperty* other)
{
    valid = other->valid;
    simulated = other->simulated;
    fixedLength = other->fixedLength;
    maxFieldLength = other->maxFieldLength;
    canBeNullField = other->canBeNullField;
    validityCounter = 0;
    emit valueChanged();
}

QVariant ValidatedProperty::toVariant() const
{
    return QVariant(toString());
}

int ValidatedProperty::fromVariant(const QVariant& value)
{
    return fromString(value.toString());
}

QValidator* ValidatedProperty::ownValidator() const
{
    return validator && validator->parent() == this ? validator : nullptr;
}

QString ValidatedProperty::textWhileInvalid() const
{
    return canBeNullField ? QString() : invalidText;
}

template <typename T>
int ValidatedProperty::validateAndConvert(const QString& text, T& value)
{
    const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (fixedLength != 0 && text.length() != fixedLength + sign)
        return WrongLength;
    if (maxFieldLength != 0 && text.length() > maxFieldLength + sign)
        return WrongLength;
    if (validator) {
        QString input = text;
        int position = 0;
        if (validator->validate(input, position) != QValidator::Acceptable)
            return InvalidValue;
    }
    // A field that is no number is refused rather than read as a valid 0.
    T converted;
    if (!convertText(text, converted))
        return InvalidValue;
    value = converted;
    setValid(true);
    return Accepted;
}

template int ValidatedProperty::validateAndConvert<int>(const QString&, int&);
template int ValidatedProperty::validateAndConvert<double>(const QString&, double&);
template int ValidatedProperty::validateAndConvert<QString>(const QString&, QString&);
