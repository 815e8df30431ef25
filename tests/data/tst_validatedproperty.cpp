/*
 * Exercises integer, float and text values through their common base: reading received fields,
 * writing fields to send, lapsing after a number of timer ticks, and copying between values. Small
 * helpers hide the concrete kind, so one table of rows can drive the same checks for several
 * kinds. The values share one process-wide timer, which the setup step checks and then stops; from
 * then on time passes only when a test sends ticks itself. That setup has to come before the first
 * value is built, because it also checks that no timer exists yet. Signal spies count the change
 * notices, so a surplus notice fails a test just as a missing one does.
 */
#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"

// Lets the enum travel in a QVariant, which the result column of the fromString table and its
// QFETCH need.
Q_DECLARE_METATYPE(ValidatedProperty::Result)

namespace {

// One tick of the shared validity timer, delivered at once to every value.
void tick(int count = 1)
{
    // The direct connection runs the connected slots before invokeMethod returns, so a test can
    // check the outcome on its next line. A count of 0 sends nothing, which the rows with limit 0
    // rely on. A failing QVERIFY leaves only this helper; the calling test is marked as failed but
    // runs on.
    for (int i = 0; i < count; ++i)
        QVERIFY(QMetaObject::invokeMethod(ValidatedProperty::validityTimer(), "timeout", Qt::DirectConnection));
}

// Reads the typed value through the base pointer by trying each kind in turn. The last cast is
// used unchecked, so the argument must be one of the three kinds and not null.
QVariant valueOf(const ValidatedProperty* value)
{
    if (auto* i = qobject_cast<const ValidatedIntProperty*>(value))
        return i->value();
    if (auto* f = qobject_cast<const ValidatedFloatProperty*>(value))
        return f->value();
    return qobject_cast<const ValidatedStringProperty*>(value)->value();
}

// Converts the variant to the type of the value, so one literal serves several kinds: 7 becomes 7,
// 7.0 or "7". A variant that does not convert becomes 0 without notice, so pass numbers to the
// numeric kinds.
void setValueOf(ValidatedProperty* value, const QVariant& v)
{
    if (auto* i = qobject_cast<ValidatedIntProperty*>(value))
        i->setValue(v.toInt());
    else if (auto* f = qobject_cast<ValidatedFloatProperty*>(value))
        f->setValue(v.toDouble());
    else
        qobject_cast<ValidatedStringProperty*>(value)->setValue(v.toString());
}

// Tests fill this with brace lists in member order, so a member that is moved or inserted shifts
// the meaning of those lists.
struct FieldConfig
{
    // "int" and "float" choose those kinds; other text, the empty default included, gives a text
    // value.
    QString kind;
    int fixedLength = 0;
    int maxFieldLength = 0;
    bool canBeNullField = true;
    int fixedDigitsBeforePoint = 0;
    int leastDecimalsReceived = 0;
    int sendDecimals = 1;
    // Handed over to the value that makeValue builds from this configuration, so a second value
    // needs a new validator or null here.
    QValidator* validator = nullptr;
};

// Builds the kind the configuration names and passes on the rules that kind takes; the digit and
// decimal rules reach float values only. The limit counts timer ticks, not milliseconds.
ValidatedProperty* makeValue(QObject* parent, const FieldConfig& c, int validityLimit = 10)
{
    ValidatedProperty* value = nullptr;
    if (c.kind == "int")
        value = new ValidatedIntProperty(parent, c.validator, c.fixedLength, c.maxFieldLength, c.canBeNullField,
                                         validityLimit);
    else if (c.kind == "float")
        value = new ValidatedFloatProperty(parent, c.validator, c.fixedLength, c.maxFieldLength, c.canBeNullField,
                                           validityLimit, c.fixedDigitsBeforePoint, c.leastDecimalsReceived,
                                           c.sendDecimals);
    else
        value = new ValidatedStringProperty(parent, c.validator, c.fixedLength, c.maxFieldLength,
                                            c.canBeNullField, validityLimit);
    // As a child the validator is destroyed with its value, and findChildren can find it there,
    // which the copy test uses to count validators.
    if (c.validator)
        c.validator->setParent(value);
    return value;
}

// Gives the raw bits for an exact comparison. QCOMPARE on doubles allows a small tolerance, and ==
// treats 0.0 and -0.0 as equal and NaN as unequal to itself; the bits tell "-0" from "0" and let
// "nan" match. memcpy reads them without breaking the aliasing rules.
quint64 bitsOf(double number)
{
    quint64 bits = 0;
    memcpy(&bits, &number, sizeof bits);
    return bits;
}

} // namespace

// Qt Test calls initTestCase before the other slots wherever it is declared, and runs the tests in
// the order of declaration. The tests at the top of the list can therefore count on a stopped
// timer too.
class TestValidatedProperty : public QObject
{
    Q_OBJECT
private slots:
    void valuesDeletedOrBuiltDuringATick();
    void sharedValidatorIsNotChangedByACopy();
    void initTestCase();
    void lapsesAfterItsLimit_data();
    void lapsesAfterItsLimit();
    void negativeLimitNeverLapses();
    void everyRefreshEmitsAndRestartsTheCount();
    void refusedAndEmptyFieldsKeepTheSchedule();
    void fromString_data();
    void fromString();
    void fromVariantReadsTheText();
    void toString_data();
    void toString();
    void copyValueFromTakesTheReading();
    void copyFromTakesConfigurationAndRule();
    void copyFromCopiesARuleOnlyBetweenMatchingValidators_data();
    void copyFromCopiesARuleOnlyBetweenMatchingValidators();
    void numbersAreReadAsQtReadsThem_data();
    void numbersAreReadAsQtReadsThem();

private:
    // Parent of the values built by makeValue. A failed check returns from the test before its
    // delete, and the value is then destroyed together with this object.
    QObject owner;
};

void TestValidatedProperty::initTestCase()
{
    // The timer is made on demand by the first value. A value built earlier, for example as a
    // static or as a member of this class, would make this check fail.
    QVERIFY(ValidatedProperty::validityTimer() == nullptr);
    ValidatedIntProperty first(nullptr, nullptr, 0, 0, true, 10);
    QTimer* timer = ValidatedProperty::validityTimer();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    // One tick per second, so a limit of 10 ticks stands for roughly ten seconds when the timer
    // runs by itself.
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isSingleShot());
    // A QTimer fires through the event loop of its own thread, so it has to live in the
    // application's thread.
    QCOMPARE(timer->thread(), QCoreApplication::instance()->thread());
    QVERIFY(timer->parent() == nullptr);
    ValidatedIntProperty second(nullptr, nullptr, 0, 0, true, 10);
    // A second value joins the existing timer. With a timer of its own, the manual ticks would not
    // reach it.
    QCOMPARE(ValidatedProperty::validityTimer(), timer);
    // The tests below tick by hand.
    timer->stop();
}

void TestValidatedProperty::lapsesAfterItsLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("limit");
    QTest::newRow("int, 10 ticks") << "int" << 10;
    QTest::newRow("float, 10 ticks") << "float" << 10;
    QTest::newRow("text, 10 ticks") << "string" << 10;
    // The lower edge of the rule: no tick is survived, so the value lapses on tick 1.
    QTest::newRow("limit 0 lapses on the first tick") << "int" << 0;
    QTest::newRow("limit 60") << "float" << 60;
}

// A value outlives as many ticks as its limit and lapses on the one after: with limit 10 it is
// valid after tick 10 and invalid after tick 11. The lapse sends exactly one notice.
void TestValidatedProperty::lapsesAfterItsLimit()
{
    QFETCH(QString, kind);
    QFETCH(int, limit);
    FieldConfig config;
    config.kind = kind;
    ValidatedProperty* value = makeValue(&owner, config, limit);
    // A new value has no reading yet and starts invalid; setting one makes it valid.
    QVERIFY(!value->isValid());
    QSignalSpy spy(value, &ValidatedProperty::valueChanged);
    setValueOf(value, 7);
    QCOMPARE(spy.count(), 1);
    QVERIFY(value->isValid());

    tick(limit);
    QVERIFY(value->isValid());
    QCOMPARE(spy.count(), 1);
    tick();
    QVERIFY(!value->isValid());
    QCOMPARE(spy.count(), 2);
    // With limit 10 this is 35 further ticks, well past another full period. A value that has
    // lapsed must not lapse again, so the count of notices stays at 2.
    tick(3 * limit + 5);
    QCOMPARE(spy.count(), 2);
    // The last reading stays readable.
    QCOMPARE(valueOf(value).toString(), QString("7"));
    delete value;
}

void TestValidatedProperty::negativeLimitNeverLapses()
{
    FieldConfig config;
    config.kind = "int";
    ValidatedProperty* value = makeValue(&owner, config, -1);
    setValueOf(value, 3);
    // Created after the value is set, so the notice of that first setting is not counted.
    QSignalSpy spy(value, &ValidatedProperty::valueChanged);
    tick(500);
    QVERIFY(value->isValid());
    QCOMPARE(spy.count(), 0);
    // It still goes invalid when told to.
    value->setValid(false);
    QVERIFY(!value->isValid());
    QCOMPARE(spy.count(), 1);
    delete value;
}

// A notice means "refreshed", not "changed": setting the same number, or a validity the value
// already has, still emits. Each refresh starts the count again, so after three spans of 10 ticks
// the value is still valid, and it lapses on the 11th tick after the last refresh.
void TestValidatedProperty::everyRefreshEmitsAndRestartsTheCount()
{
    ValidatedIntProperty value(nullptr, nullptr, 0, 0, true, 10);
    QSignalSpy spy(&value, &ValidatedProperty::valueChanged);
    value.setValue(5);
    tick(10);
    value.setValue(5);
    QCOMPARE(spy.count(), 2);
    tick(10);
    QVERIFY(value.isValid());
    value.setValid(true);
    QCOMPARE(spy.count(), 3);
    tick(10);
    QVERIFY(value.isValid());
    tick();
    QVERIFY(!value.isValid());
    QCOMPARE(spy.count(), 4);
    // The value has already lapsed here, yet the explicit call emits once more. Only the lapse by
    // timer keeps quiet on an invalid value.
    value.setValid(false);
    QCOMPARE(spy.count(), 5);
}

// A field that is not accepted must not prolong the old reading. Five ticks, three such fields and
// five more ticks use up the limit of 10, and the next tick lapses the value. Had one of the
// fields restarted the count, it would still be valid there.
void TestValidatedProperty::refusedAndEmptyFieldsKeepTheSchedule()
{
    ValidatedIntProperty value(nullptr, nullptr, 2, 0, true, 10);
    value.setValue(12);
    tick(5);
    QSignalSpy spy(&value, &ValidatedProperty::valueChanged);
    QCOMPARE(value.fromString("123"), int(ValidatedProperty::WrongLength));
    QCOMPARE(value.fromString(""), int(ValidatedProperty::EmptyAllowed));
    // "ab" has the required two characters, so it passes the length rule and is refused for not
    // being a number.
    QCOMPARE(value.fromString("ab"), int(ValidatedProperty::InvalidValue));
    QCOMPARE(spy.count(), 0);
    tick(5);
    QVERIFY(value.isValid());
    tick();
    QVERIFY(!value.isValid());
    QCOMPARE(value.value(), 12);
}

// Each row gives one field configuration, a received text and its verdict. The expected value is
// read only for accepted texts, so the other rows leave it an invalid QVariant.
void TestValidatedProperty::fromString_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("fixedLength");
    QTest::addColumn<int>("maxFieldLength");
    QTest::addColumn<bool>("canBeNullField");
    QTest::addColumn<int>("digitsBeforePoint");
    QTest::addColumn<int>("leastDecimals");
    QTest::addColumn<QString>("pattern");  // range "0..99" or a regular expression; empty: no validator
    QTest::addColumn<QString>("text");
    QTest::addColumn<ValidatedProperty::Result>("result");
    QTest::addColumn<QVariant>("expected");  // the value when accepted

    QTest::newRow("int fixed 2: too short") << "int" << 2 << 0 << true << 0 << 0 << "" << "5" << ValidatedProperty::WrongLength << QVariant();
    QTest::newRow("int fixed 2: too long") << "int" << 2 << 0 << true << 0 << 0 << "" << "123" << ValidatedProperty::WrongLength << QVariant();
    // The fixed length counts digits: "-05" has two of them beside its sign and fits a length of
    // 2.
    QTest::newRow("int fixed 2: sign not counted") << "int" << 2 << 0 << true << 0 << 0 << "" << "-05" << ValidatedProperty::Accepted << QVariant(-5);
    QTest::newRow("int max 3: too long") << "int" << 0 << 3 << true << 0 << 0 << "" << "1234" << ValidatedProperty::WrongLength << QVariant();
    QTest::newRow("int max 3: sign not counted") << "int" << 0 << 3 << true << 0 << 0 << "" << "-123" << ValidatedProperty::Accepted << QVariant(-123);
    // For floats the rule looks at the digits before the point: "807.5" has three where four are
    // required.
    QTest::newRow("float 4 digits: 3 digits") << "float" << 0 << 0 << true << 4 << 0 << "" << "807.5" << ValidatedProperty::WrongLength << QVariant();
    QTest::newRow("float 4 digits: 4 digits") << "float" << 0 << 0 << true << 4 << 0 << "" << "4807.5" << ValidatedProperty::Accepted << QVariant(4807.5);
    QTest::newRow("float 4 digits: negative") << "float" << 0 << 0 << true << 4 << 0 << "" << "-4807.5" << ValidatedProperty::Accepted << QVariant(-4807.5);
    // The number of decimals is a minimum for received text: with 2 required, "4807" and "4807.5"
    // are refused and "4807.55" passes.
    QTest::newRow("float 2 decimals: none") << "float" << 0 << 0 << true << 4 << 2 << "" << "4807" << ValidatedProperty::WrongLength << QVariant();
    QTest::newRow("float 2 decimals: one") << "float" << 0 << 0 << true << 4 << 2 << "" << "4807.5" << ValidatedProperty::WrongLength << QVariant();
    QTest::newRow("float 2 decimals: two") << "float" << 0 << 0 << true << 4 << 2 << "" << "4807.55" << ValidatedProperty::Accepted << QVariant(4807.55);
    QTest::newRow("int empty, null allowed") << "int" << 0 << 0 << true << 0 << 0 << "" << "" << ValidatedProperty::EmptyAllowed << QVariant();
    QTest::newRow("int empty, null refused") << "int" << 0 << 0 << false << 0 << 0 << "" << "" << ValidatedProperty::InvalidValue << QVariant();
    // An empty field is judged before the digit rules. It would otherwise be WrongLength here, as
    // it has neither four digits nor two decimals.
    QTest::newRow("float empty, null allowed") << "float" << 0 << 0 << true << 4 << 2 << "" << "" << ValidatedProperty::EmptyAllowed << QVariant();
    QTest::newRow("float empty, null refused") << "float" << 0 << 0 << false << 4 << 2 << "" << "" << ValidatedProperty::InvalidValue << QVariant();
    QTest::newRow("text empty, null refused") << "string" << 0 << 0 << false << 0 << 0 << "" << "" << ValidatedProperty::InvalidValue << QVariant();
    QTest::newRow("int out of range") << "int" << 0 << 0 << true << 0 << 0 << "0..99" << "120" << ValidatedProperty::InvalidValue << QVariant();
    QTest::newRow("int in range") << "int" << 0 << 0 << true << 0 << 0 << "0..99" << "99" << ValidatedProperty::Accepted << QVariant(99);
    QTest::newRow("float out of range") << "float" << 0 << 0 << true << 0 << 0 << "0..99" << "120" << ValidatedProperty::InvalidValue << QVariant();
    QTest::newRow("float in range") << "float" << 0 << 0 << true << 0 << 0 << "0..99" << "98.25" << ValidatedProperty::Accepted << QVariant(98.25);
    QTest::newRow("int not a number") << "int" << 0 << 0 << true << 0 << 0 << "" << "abc" << ValidatedProperty::InvalidValue << QVariant();
    QTest::newRow("int number with junk") << "int" << 0 << 0 << true << 0 << 0 << "" << "12a" << ValidatedProperty::InvalidValue << QVariant();
    // Above 2147483647, the largest int, so the conversion must fail and not wrap round.
    QTest::newRow("int beyond the int range") << "int" << 0 << 0 << true << 0 << 0 << "" << "9999999999" << ValidatedProperty::InvalidValue << QVariant();
    QTest::newRow("float not a number") << "float" << 0 << 0 << true << 0 << 0 << "" << "abc" << ValidatedProperty::InvalidValue << QVariant();
    // "48x7" has four characters before the point and one decimal follows, so the digit rules let
    // it through and the conversion to a number has to refuse it.
    QTest::newRow("float not a number, digit rules met") << "float" << 0 << 0 << true << 4 << 1 << "" << "48x7.5" << ValidatedProperty::InvalidValue << QVariant();
    QTest::newRow("text matching the pattern") << "string" << 0 << 0 << true << 0 << 0 << "[AV]" << "V" << ValidatedProperty::Accepted << QVariant("V");
    QTest::newRow("text not matching") << "string" << 0 << 0 << true << 0 << 0 << "[AV]" << "X" << ValidatedProperty::InvalidValue << QVariant();
    // The validator matches the whole text against the pattern; an "A" or "V" somewhere inside it
    // is not enough.
    QTest::newRow("text partly matching") << "string" << 0 << 0 << true << 0 << 0 << "[AV]" << "AV" << ValidatedProperty::InvalidValue << QVariant();
    QTest::newRow("text fixed length") << "string" << 3 << 0 << true << 0 << 0 << "" << "ABCD" << ValidatedProperty::WrongLength << QVariant();
}

void TestValidatedProperty::fromString()
{
    QFETCH(QString, kind);
    QFETCH(int, fixedLength);
    QFETCH(int, maxFieldLength);
    QFETCH(bool, canBeNullField);
    QFETCH(int, digitsBeforePoint);
    QFETCH(int, leastDecimals);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(ValidatedProperty::Result, result);
    QFETCH(QVariant, expected);

    FieldConfig config{kind, fixedLength, maxFieldLength, canBeNullField, digitsBeforePoint, leastDecimals, 1, nullptr};
    if (pattern == "0..99" && kind == "int")
        config.validator = new QIntValidator(0, 99, nullptr);
    else if (pattern == "0..99")
        config.validator = new QDoubleValidator(0, 99, 1000, nullptr);
    else if (!pattern.isEmpty())
        config.validator = new QRegularExpressionValidator(QRegularExpression(pattern), nullptr);
    // Validators follow the default locale of the machine unless told otherwise. English fixes the
    // point as decimal sign, so "98.25" is judged the same everywhere.
    if (config.validator)
        config.validator->setLocale(QLocale(QLocale::English));

    // A text that is not accepted must leave validity as it was, whether that was valid or
    // invalid, while an accepted one must end valid from either start.
    for (bool validBefore : {true, false}) {
        ValidatedProperty* value = makeValue(&owner, config);
        if (kind == "string")
            setValueOf(value, "A");
        else
            setValueOf(value, 7);
        value->setValid(validBefore);
        const QVariant before = valueOf(value);
        // Set up after the value and its validity are prepared, so it counts just the notices of
        // fromString.
        QSignalSpy spy(value, &ValidatedProperty::valueChanged);

        QCOMPARE(value->fromString(text), int(result));
        if (result == ValidatedProperty::Accepted) {
            QCOMPARE(valueOf(value), expected);
            QVERIFY(value->isValid());
            QCOMPARE(spy.count(), 1);
        } else {
            QCOMPARE(valueOf(value), before);
            QCOMPARE(value->isValid(), validBefore);
            QCOMPARE(spy.count(), 0);
        }
        config.validator = nullptr;  // owned by the first value
        // A row with a validator is run from the valid start only, since its validator belongs to
        // that first value. The break skips the delete, so the value stays with the owner.
        if (!pattern.isEmpty())
            break;
        delete value;
    }
}

// A variant is judged by its text form and by the same rules as a received field. The number 12
// gives "12", too short for a fixed length of 3, while the text "012" fits and reads as 12. An
// invalid variant counts as an empty field.
void TestValidatedProperty::fromVariantReadsTheText()
{
    ValidatedIntProperty integer(nullptr, nullptr, 3, 0, false, 10);
    QCOMPARE(integer.fromVariant(QVariant(12)), int(ValidatedProperty::WrongLength));
    QCOMPARE(integer.fromVariant(QVariant("012")), int(ValidatedProperty::Accepted));
    QCOMPARE(integer.value(), 12);
    QCOMPARE(integer.fromVariant(QVariant()), int(ValidatedProperty::InvalidValue));

    ValidatedFloatProperty real(nullptr, nullptr, 0, 0, true, 10, 0, 0, 2);
    QCOMPARE(real.fromVariant(QVariant(2.5)), int(ValidatedProperty::Accepted));
    QCOMPARE(real.value(), 2.5);
    const QVariant text = real.toVariant();
    // The outgoing variant holds text, not a double; that keeps the two decimals of "2.50".
    QCOMPARE(text.userType(), int(QMetaType::QString));
    QCOMPARE(text.toString(), QString("2.50"));
}

// The formatting rows. A fixed length pads with zeros behind the sign, so -5 at length 3 gives
// "-005", and the sign is not counted.
void TestValidatedProperty::toString_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("fixedLength");
    QTest::addColumn<int>("digitsBeforePoint");
    QTest::addColumn<int>("sendDecimals");
    QTest::addColumn<bool>("canBeNullField");
    QTest::addColumn<QString>("invalidText");  // empty: left at its initial "0"
    QTest::addColumn<QVariant>("value");       // invalid QVariant: the value is invalid
    QTest::addColumn<QString>("expected");

    QTest::newRow("int fixed 3, negative") << "int" << 3 << 0 << 1 << false << "" << QVariant(-5) << "-005";
    QTest::newRow("int fixed 3, positive") << "int" << 3 << 0 << 1 << false << "" << QVariant(7) << "007";
    QTest::newRow("int fixed 3 never cut") << "int" << 3 << 0 << 1 << false << "" << QVariant(12345) << "12345";
    QTest::newRow("int plain negative") << "int" << 0 << 0 << 1 << false << "" << QVariant(-5) << "-5";
    // The magnitude 2147483648 does not fit an int, so negating the number before padding would
    // overflow. Its ten digits get two zeros to reach 12.
    QTest::newRow("int smallest") << "int" << 12 << 0 << 1 << false << "" << QVariant(INT_MIN) << "-002147483648";
    QTest::newRow("float 4 digits 1 decimal") << "float" << 0 << 4 << 1 << false << "" << QVariant(4807.038) << "4807.0";
    QTest::newRow("float padded") << "float" << 0 << 4 << 1 << false << "" << QVariant(12.5) << "0012.5";
    QTest::newRow("float padded negative") << "float" << 0 << 4 << 1 << false << "" << QVariant(-12.5) << "-0012.5";
    QTest::newRow("float plain") << "float" << 0 << 0 << 2 << false << "" << QVariant(-3.14159) << "-3.14";
    QTest::newRow("float plain rounds") << "float" << 0 << 0 << 1 << false << "" << QVariant(2.96) << "3.0";
    // Unlike an int, a float is cut to its fixed length: "123.46" keeps four characters, which
    // leaves the bare point at the end.
    QTest::newRow("float fixed length cuts") << "float" << 4 << 0 << 2 << false << "" << QVariant(123.456) << "123.";
    QTest::newRow("float fixed length pads") << "float" << 6 << 0 << 1 << false << "" << QVariant(-1.2) << "-0001.2";
    QTest::newRow("text") << "string" << 0 << 0 << 1 << false << "" << QVariant("ABC") << "ABC";
    QTest::newRow("invalid gives its invalid text") << "string" << 0 << 0 << 1 << false << "V" << QVariant() << "V";
    // Where null fields are allowed, an invalid value is sent as an empty field, and its invalid
    // text is not used.
    QTest::newRow("invalid, null fields allowed") << "string" << 0 << 0 << 1 << true << "V" << QVariant() << "";
    // The invalid text goes out as it stands, without padding to the fixed length of 3.
    QTest::newRow("invalid int, initial text") << "int" << 3 << 0 << 1 << false << "" << QVariant() << "0";
    QTest::newRow("invalid float, null allowed") << "float" << 0 << 4 << 1 << true << "" << QVariant() << "";
}

void TestValidatedProperty::toString()
{
    QFETCH(QString, kind);
    QFETCH(int, fixedLength);
    QFETCH(int, digitsBeforePoint);
    QFETCH(int, sendDecimals);
    QFETCH(bool, canBeNullField);
    QFETCH(QString, invalidText);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    FieldConfig config{kind, fixedLength, 0, canBeNullField, digitsBeforePoint, 0, sendDecimals, nullptr};
    ValidatedProperty* property = makeValue(&owner, config);
    if (!invalidText.isEmpty())
        property->setInvalidText(invalidText);
    if (value.isValid()) {
        setValueOf(property, value);
    } else {
        // The value gets a real reading before it is made invalid, which shows that the old
        // reading does not slip into the output.
        setValueOf(property, kind == "string" ? QVariant("A") : QVariant(42));
        property->setValid(false);
    }
    QCOMPARE(property->toString(), expected);
    QCOMPARE(property->toVariant(), QVariant(expected));
    delete property;
}

// Copies the reading, its validity and its simulated flag, with one notice for all of them
// together.
void TestValidatedProperty::copyValueFromTakesTheReading()
{
    ValidatedFloatProperty source(nullptr, nullptr, 0, 0, true, 10, 0, 0, 1);
    ValidatedFloatProperty store(nullptr, nullptr, 0, 0, true, 10, 0, 0, 1);
    source.setValue(12.5);
    source.setSimulated(false);
    store.setValue(1.0);
    // Uses up 8 of the store's 10 ticks. With the 10 ticks after the copy that makes 18, so the
    // store can only still be valid there if the copy restarted its count.
    tick(8);
    QSignalSpy spy(&store, &ValidatedProperty::valueChanged);

    store.copyValueFrom(&source);
    QCOMPARE(store.value(), 12.5);
    QVERIFY(store.isValid());
    QVERIFY(!store.isSimulated());
    QCOMPARE(spy.count(), 1);
    tick(10);
    QVERIFY(store.isValid());  // the copy restarted the count

    source.setValue(20.0);
    source.setValid(false);
    source.setSimulated(true);
    store.copyValueFrom(&source);
    QCOMPARE(store.value(), 12.5);  // an invalid source leaves the old value
    QVERIFY(!store.isValid());
    QVERIFY(store.isSimulated());
    QCOMPARE(spy.count(), 2);

    // A source of another kind is ignored altogether: no value is converted and no notice is sent.
    ValidatedIntProperty otherKind(nullptr, nullptr, 0, 0, true, 10);
    otherKind.setValue(3);
    store.copyValueFrom(&otherKind);
    QCOMPARE(store.value(), 12.5);
    QCOMPARE(spy.count(), 2);
}

// Source and target differ in each setting checked here, so a setting that was not copied shows
// up. The whole copy sends a single notice.
void TestValidatedProperty::copyFromTakesConfigurationAndRule()
{
    ValidatedFloatProperty source(nullptr, nullptr, 0, 3, false, 10, 4, 2, 3);
    source.setValue(4807.5);
    source.setSimulated(false);
    source.setInvalidText("X");
    ValidatedFloatProperty target(nullptr, nullptr, 5, 0, true, -1, 0, 0, 1);
    target.setInvalidText("T");
    QSignalSpy spy(&target, &ValidatedProperty::valueChanged);

    target.copyFrom(&source);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(target.value(), 4807.5);
    QVERIFY(target.isValid());
    QVERIFY(!target.isSimulated());
    QCOMPARE(target.getFixedLength(), 0);
    QCOMPARE(target.getFixedDigitsBeforePoint(), 4);
    QCOMPARE(target.getLeastDecimalsReceived(), 2);
    QCOMPARE(target.getSendDecimals(), 3);
    QCOMPARE(target.toString(), QString("4807.500"));
    QCOMPARE(target.fromString(""), int(ValidatedProperty::InvalidValue));       // canBeNullField copied
    QCOMPARE(target.fromString("4807.5"), int(ValidatedProperty::WrongLength));  // least decimals copied

    // The invalid text and the validity limit stay its own: it never lapses and gives "T" while invalid.
    tick(50);
    QVERIFY(target.isValid());
    // The copied setting no longer allows null fields, so the invalid text appears in the output;
    // under the target's old setting the result would be empty.
    target.setValid(false);
    QCOMPARE(target.toString(), QString("T"));
}

// An empty acceptedAfter beside a filled refusedBefore means the text must still be refused after
// the copy. With both empty, only the number of validators is checked.
void TestValidatedProperty::copyFromCopiesARuleOnlyBetweenMatchingValidators_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sourceHasValidator");
    QTest::addColumn<bool>("targetHasValidator");
    QTest::addColumn<QString>("refusedBefore");  // refused by the target's own rule
    QTest::addColumn<QString>("acceptedAfter");  // accepted once the source's rule was copied
    QTest::newRow("int, both") << "int" << true << true << "50" << "50";
    QTest::newRow("float, both") << "float" << true << true << "50" << "50";
    QTest::newRow("text, both") << "string" << true << true << "B" << "B";
    QTest::newRow("int, source without") << "int" << false << true << "50" << "";
    QTest::newRow("float, source without") << "float" << false << true << "50" << "";
    QTest::newRow("text, source without") << "string" << false << true << "B" << "";
    QTest::newRow("int, target without") << "int" << true << false << "" << "";
    QTest::newRow("float, target without") << "float" << true << false << "" << "";
    QTest::newRow("text, target without") << "string" << true << false << "" << "";
}

void TestValidatedProperty::copyFromCopiesARuleOnlyBetweenMatchingValidators()
{
    QFETCH(QString, kind);
    QFETCH(bool, sourceHasValidator);
    QFETCH(bool, targetHasValidator);
    QFETCH(QString, refusedBefore);
    QFETCH(QString, acceptedAfter);

    // Target rule: 0..9 or "A"; source rule: 0..99 or "[AB]".
    const auto makeRule = [&kind](bool wide) -> QValidator* {
        if (kind == "int")
            return new QIntValidator(0, wide ? 99 : 9, nullptr);
        if (kind == "float")
            return new QDoubleValidator(0, wide ? 99 : 9, 1000, nullptr);
        return new QRegularExpressionValidator(QRegularExpression(wide ? "[AB]" : "A"), nullptr);
    };
    FieldConfig sourceConfig{kind, 0, 0, true, 0, 0, 1, sourceHasValidator ? makeRule(true) : nullptr};
    FieldConfig targetConfig{kind, 0, 0, true, 0, 0, 1, targetHasValidator ? makeRule(false) : nullptr};
    ValidatedProperty* source = makeValue(&owner, sourceConfig);
    ValidatedProperty* target = makeValue(&owner, targetConfig);
    // Shows first that the narrow rule refuses the text, so a later acceptance can only come from
    // the copied rule.
    if (!refusedBefore.isEmpty())
        QCOMPARE(target->fromString(refusedBefore), int(ValidatedProperty::InvalidValue));

    target->copyFrom(source);
    if (!acceptedAfter.isEmpty())
        QCOMPARE(target->fromString(acceptedAfter), int(ValidatedProperty::Accepted));
    else if (!refusedBefore.isEmpty())
        QCOMPARE(target->fromString(refusedBefore), int(ValidatedProperty::InvalidValue));  // its own rule is kept
    // The copy changes the limits or pattern inside the target's own validator. It neither adds a
    // second one nor gives one to a target that had none.
    QCOMPARE(target->findChildren<QValidator*>().size(), targetHasValidator ? 1 : 0);
    delete source;
    delete target;
}

// With limit 0 all three values are due on the same tick, so the list of values changes while that
// tick is still walking through it.
void TestValidatedProperty::valuesDeletedOrBuiltDuringATick()
{
    auto* first = new ValidatedIntProperty(nullptr, nullptr, 0, 0, true, 0);
    auto* second = new ValidatedIntProperty(nullptr, nullptr, 0, 0, true, 0);
    ValidatedIntProperty third(nullptr, nullptr, 0, 0, true, 0);
    first->setValue(1);
    second->setValue(2);
    third.setValue(3);
    QScopedPointer<ValidatedIntProperty> builtMeanwhile;
    // The first value's lapse deletes the second and builds another; the tick goes on with the rest.
    connect(first, &ValidatedProperty::valueChanged, this, [&] {
        // Connected after the values were set, so the first notice to arrive here is the lapse.
        // The pointer is cleared after the delete, which makes a repeated call harmless.
        delete second;
        second = nullptr;
        builtMeanwhile.reset(new ValidatedIntProperty(nullptr, nullptr, 0, 0, true, 0));
        builtMeanwhile->setValue(4);
    });
    tick();
    QVERIFY(!first->isValid());
    QVERIFY(!third.isValid());
    QVERIFY(builtMeanwhile);
    delete first;
    // Slots of deleted values are taken again; every value still lapses once per tick.
    ValidatedIntProperty reused(nullptr, nullptr, 0, 0, true, 1);
    // With limit 1 the value must survive one tick and lapse on the second. If it were registered
    // twice, it would count two steps per tick and be invalid after the first.
    reused.setValue(5);
    tick();
    QVERIFY(reused.isValid());
    QVERIFY(!builtMeanwhile->isValid());
    tick();
    QVERIFY(!reused.isValid());
}

// The target's validator is not its child here, so other values may be using it too. A copy must
// then leave it alone: its top stays 9 and "50" is still refused, although source and target both
// have a validator of the same type.
void TestValidatedProperty::sharedValidatorIsNotChangedByACopy()
{
    QIntValidator shared(0, 9, nullptr);
    ValidatedIntProperty target(nullptr, &shared, 0, 0, true, 10);
    auto* wide = new QIntValidator(0, 99, nullptr);
    ValidatedIntProperty source(nullptr, wide, 0, 0, true, 10);
    // Ties this validator to the source, so it is destroyed with it; the shared one lives on the
    // stack and is declared first, so it outlives the target.
    wide->setParent(&source);
    target.copyFrom(&source);
    QCOMPARE(shared.top(), 9);
    QCOMPARE(target.fromString("50"), int(ValidatedProperty::InvalidValue));
}

// Mixes plain numbers with the forms where a quick reader could differ from Qt: lone or doubled
// signs, spaces, points without digits, exponents, numbers at and beyond the int limits, more
// digits than a double holds, a non-Latin digit and the Unicode minus sign.
void TestValidatedProperty::numbersAreReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("text");
    const QStringList texts{"0", "7", "90", "359", "360", "-1", "-0", "+5", "+0", "007", "-007", "123456789",
                            "1234567890", "-2147483648", "2147483648", "-", "+", "", "5-", "--5", "+-5", "1 ",
                            " 1", "1,000", "12.5", "-12.5", ".5", "-.5", "5.", "-5.", ".", "-.", "1.2.3",
                            "0012.30", "4807.038", "0.1", "1e5", "1E5", "nan", "inf", "0x10", "\u0661",
                            "\u22125", "99999999999999999999.5", "0.000000000000000000001",
                            "1.7976931348623157", "123456789012345678901234"};
    for (const QString& text : texts)
        QTest::newRow(qPrintable(text.isEmpty() ? QStringLiteral("empty") : text)) << text;
}

// Received numbers are read without the string and validator machinery where their form is plain; the
// verdicts and values must be those of that machinery for every text.
void TestValidatedProperty::numbersAreReadAsQtReadsThem()
{
    QFETCH(QString, text);
    // Only refers to the characters of text, which therefore has to stay alive and unchanged; the
    // validator below works on a copy.
    const QStringRef ref(&text);
    bool expectedOk = false;
    const int expectedInt = text.toInt(&expectedOk, 10);
    int integer = -99;
    QCOMPARE(ValidatedProperty::convertText(ref, integer), expectedOk);
    // The number is compared only where the conversion succeeds; for a refused text the verdict
    // alone counts.
    if (expectedOk)
        QCOMPARE(integer, expectedInt);
    const double expectedDouble = text.toDouble(&expectedOk);
    double number = -99.0;
    QCOMPARE(ValidatedProperty::convertText(ref, number), expectedOk);
    if (expectedOk)
        QCOMPARE(bitsOf(number), bitsOf(expectedDouble));

    // Ranges from zero up, across zero, wholly negative, without zero and with a single member,
    // since signs and partly typed numbers are judged differently in each.
    const QList<QPair<int, int>> ranges{{0, 359}, {-5, 5}, {-900, -10}, {0, 99}, {1, 8}, {0, 0}};
    for (const auto& range : ranges) {
        QIntValidator validator(range.first, range.second);
        validator.setLocale(QLocale(QLocale::English));
        // validate takes its text and position by reference and may change them, so each range
        // starts from a new copy.
        QString input = text;
        int position = 0;
        // Intermediate counts as refused: "-" could still become a number within -5..5 while
        // typing, but as a received field it is incomplete.
        const bool accepted = validator.validate(input, position) == QValidator::Acceptable;
        QCOMPARE(ValidatedProperty::checkText(ref, 0, 0, &validator) == ValidatedProperty::Accepted, accepted);
    }
}

// Creates a QCoreApplication without a GUI, so the tests run without a display; the setup step
// needs that instance to check the timer's thread.
QTEST_GUILESS_MAIN(TestValidatedProperty)
#include "tst_validatedproperty.moc"
