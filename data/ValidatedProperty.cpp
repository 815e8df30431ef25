#include "data/ValidatedProperty.h"

#include <QCoreApplication>
#include <QIntValidator>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>
#include <QValidator>

#include <atomic>
#include <charconv>
#include <mutex>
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

// A value may be built before the application exists (a static object, for instance); its timer cannot
// run yet and is started here, when the application is constructed.
void startValidityTimerOfEarlyValues()
{
    QTimer* timer = publishedValidityTimer.load();
    if (timer && !timer->isActive())
        timer->start();
}

// Received numbers are short ASCII texts: those of the plain forms below are read here, with the result that
// the string conversions and QIntValidator give, and every other text is left to them.

// "-"/"+" and one to nine ASCII digits: the value; false for any other text.
bool readPlainInteger(const QStringRef& text, qint64& value, QChar& sign)
{
    const int length = text.size();
    int i = 0;
    sign = QChar();
    if (length > 0 && (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+'))) {
        sign = text.at(0);
        i = 1;
    }
    if (length - i < 1 || length - i > 9)
        return false;
    qint64 number = 0;
    for (; i < length; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    value = sign == QLatin1Char('-') ? -number : number;
    return true;
}

// QIntValidator's verdict on a plain integer: 1 acceptable, 0 not; -1 for text of another form.
int plainIntegerVerdict(const QStringRef& text, const QIntValidator& range)
{
    qint64 value = 0;
    QChar sign;
    if (!readPlainInteger(text, value, sign))
        return -1;
    if (sign == QLatin1Char('-') && range.bottom() >= 0)
        return 0;
    if (sign == QLatin1Char('+') && range.top() < 0)
        return 0;
    return value >= range.bottom() && value <= range.top() ? 1 : 0;
}

// Optional "-", digits, optional "." and digits, at least one digit, at most 24 characters.
bool isPlainDecimal(const QStringRef& text, char* ascii)
{
    const int length = text.size();
    if (length < 1 || length > 24)
        return false;
    bool point = false;
    bool digit = false;
    for (int i = 0; i < length; ++i) {
        const ushort c = text.at(i).unicode();
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else if (!(c == '-' && i == 0))
            return false;
        ascii[i] = char(c);
    }
    return digit;
}

bool convertReading(const QString& text, int& result)
{
    return ValidatedProperty::convertText(QStringRef(&text), result);
}

bool convertReading(const QString& text, double& result)
{
    return ValidatedProperty::convertText(QStringRef(&text), result);
}

bool convertReading(const QString& text, QString& result)
{
    result = text;
    return true;
}

} // namespace

class ThreadAgeing;

namespace {
// The list of the calling thread while the thread runs; null before its first object and after its end.
thread_local ThreadAgeing* listOfThisThread = nullptr;
}

// What one thread ages: a list per pass, in which a leaving object leaves a null place for the next.
// Only its thread touches it while that thread runs.
class ThreadAgeing : public QObject
{
public:
    // Whether the calling thread may change the list: it is the list's own thread, or that has ended.
    bool isChangeableHere() const { return listOfThisThread == this || ended.load(std::memory_order_acquire); }

    struct Entry {
        void* item;
        ValidityAgeing::Tick tick;
    };

    int add(void* item, ValidityAgeing::Tick tick, ValidityAgeing::Pass pass)
    {
        std::vector<Entry>& list = entries[pass];
        std::vector<int>& free = freePlaces[pass];
        if (free.empty()) {
            list.push_back({item, tick});
            return int(list.size()) - 1;
        }
        const int index = free.back();
        free.pop_back();
        list[size_t(index)] = {item, tick};
        return index;
    }

    void remove(int index, ValidityAgeing::Pass pass)
    {
        entries[pass][size_t(index)] = {nullptr, nullptr};
        freePlaces[pass].push_back(index);
    }

    void tickAll()
    {
        // By index and fresh each time: a receiver of a value's change may build or delete objects.
        for (const std::vector<Entry>& list : entries) {
            for (size_t i = 0; i < list.size(); ++i) {
                const Entry entry = list[i];
                if (entry.item)
                    entry.tick(entry.item);
            }
        }
    }

    // The calling thread's list, made and connected to the shared timer at its first use.
    static ThreadAgeing* ofThisThread()
    {
        if (!listOfThisThread) {
            auto* ageing = new ThreadAgeing;
            {
                static std::mutex keptLock;
                static auto* kept = new std::vector<ThreadAgeing*>;
                std::lock_guard<std::mutex> lock(keptLock);
                kept->push_back(ageing);
            }
            const QMetaObject::Connection ticks = connect(ValidatedProperty::sharedValidityTimer(), &QTimer::timeout,
                                                          ageing, [ageing]() { ageing->tickAll(); });
            static QThreadStorage<EndOfThread*> ends;
            ends.setLocalData(new EndOfThread{ageing, ticks});
            listOfThisThread = ageing;
        }
        return listOfThisThread;
    }

private:
    // Deleted at the end of its thread: for a QThread as the thread finishes, before a wait for it returns
    // (for the main thread as the application goes). The list then takes no more ticks and stays, since
    // objects of the thread may outlive it and leave their places later, from any thread.
    struct EndOfThread {
        ThreadAgeing* ageing;
        QMetaObject::Connection ticks;
        ~EndOfThread()
        {
            ageing->ended.store(true, std::memory_order_release);
            QObject::disconnect(ticks);
            listOfThisThread = nullptr;
        }
    };

    std::vector<Entry> entries[2];
    std::vector<int> freePlaces[2];
    std::atomic<bool> ended{false};
};

void ValidityAgeing::join(void* item, Tick tick, Pass joinedPass)
{
    leave();
    list = ThreadAgeing::ofThisThread();
    pass = joinedPass;
    index = list->add(item, tick, pass);
}

void ValidityAgeing::leave()
{
    if (!list)
        return;
    Q_ASSERT_X(list->isChangeableHere(), "ValidityAgeing::leave",
               "an object aged by a running thread is deleted by another thread");
    list->remove(index, pass);
    list = nullptr;
    index = -1;
}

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
    ageing.join(
        this, [](void* value) { static_cast<ValidatedProperty*>(value)->increaseValidityCounter(); },
        ValidityAgeing::Values);
}

ValidatedProperty::~ValidatedProperty() = default;

// Built once, also when two threads build their first values at the same time.
QTimer* ValidatedProperty::sharedValidityTimer()
{
    static QTimer* const timer = createValidityTimer();
    return timer;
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

void ValidatedProperty::restoreValidity(bool isValid, int counter)
{
    valid = isValid;
    validityCounter = counter;
}

void ValidatedProperty::increaseValidityCounter()
{
    if (ageByOneTick(validityLimit, validityCounter, valid))
        emit valueChanged();
}

bool ValidatedProperty::ageByOneTick(int validityLimit, int& counter, bool& isValid)
{
    if (validityLimit < 0)
        return false;
    ++counter;
    if (counter > validityLimit && isValid) {
        isValid = false;
        counter = 0;
        return true;
    }
    return false;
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

int ValidatedProperty::checkText(const QStringRef& text, int fixedLength, int maxFieldLength,
                                 const QValidator* validator, const QString* whole)
{
    const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (fixedLength != 0 && text.length() != fixedLength + sign)
        return WrongLength;
    if (maxFieldLength != 0 && text.length() > maxFieldLength + sign)
        return WrongLength;
    if (const auto* range = qobject_cast<const QIntValidator*>(validator)) {
        const int verdict = plainIntegerVerdict(text, *range);
        if (verdict >= 0)
            return verdict ? Accepted : InvalidValue;
    }
    if (validator) {
        QString input = whole ? *whole : text.toString();
        int position = 0;
        if (validator->validate(input, position) != QValidator::Acceptable)
            return InvalidValue;
    }
    return Accepted;
}

int ValidatedProperty::checkFloatFormat(const QStringRef& text, int fixedDigitsBeforePoint, int leastDecimalsReceived)
{
    const int point = text.indexOf(QLatin1Char('.'));
    const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (fixedDigitsBeforePoint != 0 && (point < 0 ? text.length() : point) != fixedDigitsBeforePoint + sign)
        return WrongLength;
    if (leastDecimalsReceived != 0) {
        if (point < 0)
            return WrongLength;
        const int nextPoint = text.indexOf(QLatin1Char('.'), point + 1);
        const int decimals = (nextPoint < 0 ? text.length() : nextPoint) - point - 1;
        if (decimals < leastDecimalsReceived)
            return WrongLength;
    }
    return Accepted;
}

bool ValidatedProperty::convertText(const QStringRef& text, int& result)
{
    qint64 value = 0;
    QChar sign;
    if (readPlainInteger(text, value, sign)) {
        result = int(value);
        return true;
    }
    bool ok = false;
    result = text.toInt(&ok, 10);
    return ok;
}

bool ValidatedProperty::convertText(const QStringRef& text, double& result)
{
    char ascii[24];
    if (isPlainDecimal(text, ascii)) {
        double value = 0.0;
        const auto read = std::from_chars(ascii, ascii + text.size(), value);
        if (read.ec == std::errc() && read.ptr == ascii + text.size()) {
            result = value;
            return true;
        }
    }
    bool ok = false;
    result = text.toDouble(&ok);
    return ok;
}

template <typename T>
int ValidatedProperty::validateAndConvert(const QString& text, T& value)
{
    const int check = checkText(QStringRef(&text), fixedLength, maxFieldLength, validator, &text);
    if (check != Accepted)
        return check;
    // A field that is no number is refused rather than read as a valid 0.
    T converted;
    if (!convertReading(text, converted))
        return InvalidValue;
    value = converted;
    setValid(true);
    return Accepted;
}

template int ValidatedProperty::validateAndConvert<int>(const QString&, int&);
template int ValidatedProperty::validateAndConvert<double>(const QString&, double&);
template int ValidatedProperty::validateAndConvert<QString>(const QString&, QString&);
