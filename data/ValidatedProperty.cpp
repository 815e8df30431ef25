#include "data/ValidatedProperty.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QValidator>

namespace {

QTimer* sharedValidityTimer = nullptr;

// A value may be built before the application exists (a static object, for instance); its timer cannot
// run yet and is started here, when the application is constructed.
void startValidityTimerOfEarlyValues()
{
    if (sharedValidityTimer && !sharedValidityTimer->isActive())
        sharedValidityTimer->start();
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

void ValidatedProperty::connectToValidityTimer(ValidatedProperty* value)
{
    if (!sharedValidityTimer) {
        // Never stopped nor deleted; it must run in the GUI thread, whoever builds the first value.
        sharedValidityTimer = new QTimer;
        sharedValidityTimer->setInterval(1000);
        if (QCoreApplication* application = QCoreApplication::instance()) {
            if (sharedValidityTimer->thread() == application->thread()) {
                sharedValidityTimer->start();
            } else {
                sharedValidityTimer->moveToThread(application->thread());
                QTimer* timer = sharedValidityTimer;
                QMetaObject::invokeMethod(timer, [timer]() { timer->start(); }, Qt::QueuedConnection);
            }
        }
    }
    connect(sharedValidityTimer, &QTimer::timeout, value, &ValidatedProperty::increaseValidityCounter);
}

QTimer* ValidatedProperty::validityTimer()
{
    return sharedValidityTimer;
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
