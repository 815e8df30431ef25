#ifndef VALIDATEDPROPERTY_H
#define VALIDATEDPROPERTY_H

#include <QObject>
#include <QString>
#include <QStringRef>
#include <QVariant>

class QTimer;
class QValidator;
class ThreadAgeing;

// The place of one object in the validity ageing of the thread that built it. Each thread keeps its own
// list of what it ages, which a single connection of the shared timer ticks in that thread: joining and
// leaving touch only the thread's own list, so threads that build and drop objects by the thousand do
// not wait on each other. Values are ticked before the readings of sentence messages.
//
// Rule: an object aged by a thread is deleted by that thread while the thread runs. Its list has no lock:
// a leave from another thread would change the list while its own thread ticks or changes it. Once the
// thread has ended, what it left behind may be deleted by any one thread. Debug builds assert the rule.
class ValidityAgeing
{
public:
    enum Pass { Values = 0, Readings = 1 };
    using Tick = void (*)(void* item);

    ValidityAgeing() = default;
    ValidityAgeing(const ValidityAgeing&) = delete;
    ValidityAgeing& operator=(const ValidityAgeing&) = delete;
    ~ValidityAgeing() { leave(); }

    // From now on `tick` is called with `item` at every tick of the shared timer, in the calling thread.
    void join(void* item, Tick tick, Pass pass);
    // Called by the joining thread while it runs, or by any one thread after it has ended.
    void leave();
    bool isJoined() const { return list != nullptr; }

private:
    ThreadAgeing* list = nullptr;
    int index = -1;
    Pass pass = Values;
};

// One received reading with a validity that lapses: the value stays valid for `validityLimit` ticks of the
// shared 1000 ms timer after its last refresh (a negative limit never lapses). Every refresh, change of
// validity and copy emits valueChanged.
//
// Result codes of fromString/fromVariant: 0 accepted, 1 empty field allowed, 2 refused by the validator,
// empty while null fields are not allowed or not a number, 3 wrong length or digit count.
class ValidatedProperty : public QObject
{
    Q_OBJECT
public:
    enum Result { Accepted = 0, EmptyAllowed = 1, InvalidValue = 2, WrongLength = 3 };

    // The validator is not deleted here; its creator makes it a child of this value, or leaves it without
    // parent when several values share it: a shared validator is never changed (see copyFrom).
    ValidatedProperty(QObject* parent, QValidator* validator, int fixedLength, int maxFieldLength,
                      bool canBeNullField, int validityLimit);
    ~ValidatedProperty() override;

    // Copies configuration, state and value of another value of the same kind (not the invalid text,
    // the validity limit or the validator object; the validator's rule when both have one of the same kind
    // and this value's validator is its own child).
    virtual void copyFrom(const ValidatedProperty* other);
    // Takes over another value's reading, its simulation flag and its validity.
    virtual void copyValueFrom(const ValidatedProperty* other) = 0;
    // The text of toString in a QVariant.
    virtual QVariant toVariant() const;
    // fromString of the variant's text.
    virtual int fromVariant(const QVariant& value);
    virtual QString toString() const = 0;
    virtual int fromString(const QString& text) = 0;

    bool isValid() const { return valid; }
    void setValid(bool isValid);
    bool isSimulated() const { return simulated; }
    void setSimulated(bool isSimulated) { simulated = isSimulated; }
    void setInvalidText(const QString& text) { invalidText = text; }
    int getFixedLength() const { return fixedLength; }
    void setFixedLength(int length) { fixedLength = length; }

    // Carries over a reading's validity and age kept elsewhere, without a change signal.
    void restoreValidity(bool isValid, int counter);

    // The shared tick timer, created by the first value; null before that.
    static QTimer* validityTimer();
    // The shared tick timer, created here when no value has built it yet.
    static QTimer* sharedValidityTimer();

    // The checks of received non-empty text that every reading makes: the length rules (a leading "-" not
    // counted), then the validator, which is given `whole` when the caller holds the text as a string.
    static int checkText(const QStringRef& text, int fixedLength, int maxFieldLength, const QValidator* validator,
                         const QString* whole = nullptr);
    // The float rules on received text, checked before checkText: exactly `fixedDigitsBeforePoint`
    // characters before the first "." (a leading "-" not counted), and at least `leastDecimalsReceived`
    // characters between it and the next "."; 0 for no rule.
    static int checkFloatFormat(const QStringRef& text, int fixedDigitsBeforePoint, int leastDecimalsReceived);
    // One tick of the validity rule on a reading's age and validity; true when the reading lapses at it.
    static bool ageByOneTick(int validityLimit, int& counter, bool& isValid);
    // Conversion of checked text; false for text that is no number.
    static bool convertText(const QStringRef& text, int& result);
    static bool convertText(const QStringRef& text, double& result);

signals:
    void valueChanged();

protected slots:
    void increaseValidityCounter();

protected:
    // Length and validator checks, then conversion to the value type; on success stores the result in
    // `value` and makes the value valid.
    template <typename T>
    int validateAndConvert(const QString& text, T& value);
    // What an invalid value gives as text.
    QString textWhileInvalid() const;
    // The validator when it is this value's own child, which copyFrom may change; null for a shared one.
    QValidator* ownValidator() const;

    QValidator* validator;
    bool valid = false;
    bool simulated = true;
    int fixedLength;
    int maxFieldLength;
    bool canBeNullField;
    QString invalidText = QStringLiteral("0");
    int validityCounter = 0;
    int validityLimit;

private:
    ValidityAgeing ageing;
};

#endif // VALIDATEDPROPERTY_H
