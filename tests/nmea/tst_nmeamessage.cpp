/*
 * Checks how an NmeaMessage turns the class info text of each property into a field with its own
 * rules, and how it then parses, prints and ages those fields. The metadata is parsed first, a
 * validator is made from its type and validator text, and the built field applies length, pattern
 * and range to each piece of a comma-separated sentence. One sample sentence exists in two forms,
 * with fields built at once and with fields built at first use, and both must behave alike. Errors
 * in metadata are thrown as C strings after a debug line. All fields age by one shared timer,
 * which is stopped at the start and then ticked by hand.
 */
#include <functional>

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QtTest>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaFieldMetadata.h"
#include "nmea/NmeaMessage.h"
#include "nmea/NmeaPatternValidator.h"

namespace {
using ErrorText = const char*;

// Catches C strings only; another kind of exception would reach the test framework. An empty
// result means that nothing was thrown, which works because the expected texts are not empty.
QString thrownText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const char* text) {
        return QString::fromUtf8(text);
    }
    return QString();
}

// Fires the shared timer's signal by name, as QTimer does not let outside code emit it directly.
// The direct call needs neither an event loop nor real time. A failed QVERIFY leaves this helper
// but not the test that called it.
void tick(int count)
{
    for (int i = 0; i < count; ++i)
        QVERIFY(QMetaObject::invokeMethod(ValidatedProperty::validityTimer(), "timeout", Qt::DirectConnection));
}
} // namespace

// The class info entries stand in the order of the properties, and that order is also the order of
// the fields in the sentence. Between them the five fields cover a fixed digit count, a range, a
// mandatory value, a maximum length and a default.
class SampleSentence : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Depth MEMBER Depth)
    Q_PROPERTY(ValidatedIntProperty* Heading MEMBER Heading)
    Q_PROPERTY(ValidatedStringProperty* Status MEMBER Status)
    Q_PROPERTY(ValidatedStringProperty* Name MEMBER Name)
    Q_PROPERTY(ValidatedFloatProperty* Speed MEMBER Speed)
    Q_CLASSINFO("Depth", "type=float fixedDigitsBeforePoint=4")
    Q_CLASSINFO("Heading", "type=int validator=0;359 validityLimit=-1")
    Q_CLASSINFO("Status", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("Name", "type=text maxFieldLength=4")
    Q_CLASSINFO("Speed", "type=float validator=0;50.5 sendDecimals=2 defaultValue=1.5 validityLimit=60")
public:
    // Builds no fields: the pointers stay null until a test calls initializeProperties() on the
    // object.
    SampleSentence() : NmeaMessage(QStringLiteral("SD"), QStringLiteral("SMP")) {}
    ValidatedFloatProperty* Depth = nullptr;
    // A validityLimit of -1 means that an accepted heading does not lapse with time.
    ValidatedIntProperty* Heading = nullptr;
    // May not be empty, and is valid from the start through its default V.
    ValidatedStringProperty* Status = nullptr;
    ValidatedStringProperty* Name = nullptr;
    ValidatedFloatProperty* Speed = nullptr;
};

// The same fields, each built at its first use.
class LinkedSampleSentence : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Depth MEMBER Depth)
    Q_PROPERTY(ValidatedIntProperty* Heading MEMBER Heading)
    Q_PROPERTY(ValidatedStringProperty* Status MEMBER Status)
    Q_PROPERTY(ValidatedStringProperty* Name MEMBER Name)
    Q_PROPERTY(ValidatedFloatProperty* Speed MEMBER Speed)
    Q_CLASSINFO("Depth", "type=float fixedDigitsBeforePoint=4")
    Q_CLASSINFO("Heading", "type=int validator=0;359 validityLimit=-1")
    Q_CLASSINFO("Status", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("Name", "type=text maxFieldLength=4")
    Q_CLASSINFO("Speed", "type=float validator=0;50.5 sendDecimals=2 defaultValue=1.5 validityLimit=60")
public:
    // Initialized in the constructor, yet this only prepares the fields: the message has no child
    // objects until one of them is used.
    LinkedSampleSentence() : NmeaMessage(QStringLiteral("SD"), QStringLiteral("SMP")) { initializeProperties(this); }
    // Converts to the field pointer wherever one is expected, and that first conversion creates
    // the field with whatever was parsed before.
    NmeaField<ValidatedFloatProperty> Depth;
    NmeaField<ValidatedIntProperty> Heading;
    NmeaField<ValidatedStringProperty> Status;
    NmeaField<ValidatedStringProperty> Name;
    NmeaField<ValidatedFloatProperty> Speed;
};

// Keys are case-sensitive, so "Type" is unknown. The constructor leaves initialization to the
// test, which lets the error be caught there and not while the object is being made.
class MisspelledKey : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Depth MEMBER Depth)
    Q_CLASSINFO("Depth", "Type=float")
public:
    MisspelledKey() : NmeaMessage(QStringLiteral("SD"), QStringLiteral("SMP")) {}
    ValidatedFloatProperty* Depth = nullptr;
};

// Both properties have an entry but in swapped order. Entries are matched by position, so the very
// first comparison fails.
class EntriesOutOfOrder : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Depth MEMBER Depth)
    Q_PROPERTY(ValidatedIntProperty* Heading MEMBER Heading)
    Q_CLASSINFO("Heading", "type=int")
    Q_CLASSINFO("Depth", "type=float")
public:
    EntriesOutOfOrder() : NmeaMessage(QStringLiteral("SD"), QStringLiteral("SMP")) {}
    ValidatedFloatProperty* Depth = nullptr;
    ValidatedIntProperty* Heading = nullptr;
};

// The second property has no entry, so the error comes only after the first field was built.
class MissingEntry : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Depth MEMBER Depth)
    Q_PROPERTY(ValidatedIntProperty* Heading MEMBER Heading)
    Q_CLASSINFO("Depth", "type=float")
public:
    MissingEntry() : NmeaMessage(QStringLiteral("SD"), QStringLiteral("SMP")) {}
    ValidatedFloatProperty* Depth = nullptr;
    ValidatedIntProperty* Heading = nullptr;
};

// Qt Test runs these slots in the order of declaration. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class TestNmeaMessage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fieldsAreBuiltFromTheirMetadata();
    void statusFieldWithDefault();
    void fieldRulesComeFromTheMetadata();
    void fieldForm_data();
    void fieldForm();
    void badFieldFormThrows_data();
    void badFieldFormThrows();
    void sentenceMetadataErrorsThrow();
    void createValidator_data();
    void createValidator();
    void createValidatorErrors_data();
    void createValidatorErrors();
    void patternValidatorAcceptsWhatItsPatternAccepts_data();
    void patternValidatorAcceptsWhatItsPatternAccepts();
    void deserializeParamaters();
    void deserializeStopsAtABadField_data();
    void deserializeStopsAtABadField();
    void linkedFieldsReadAsBuiltFields_data();
    void linkedFieldsReadAsBuiltFields();
    void linkedFieldsAgeBeforeAndAfterTheirFirstUse();
    void linkedFieldsAreTheMessagesChildren();
};

void TestNmeaMessage::initTestCase()
{
    // A property is created before the shared timer is stopped, so that later only tick() ages the
    // fields.
    ValidatedIntProperty first(nullptr, nullptr, 0, 0, true, 0);
    ValidatedProperty::validityTimer()->stop();
}

void TestNmeaMessage::fieldsAreBuiltFromTheirMetadata()
{
    SampleSentence sentence;
    NmeaMessage::initializeProperties(&sentence);
    const QList<ValidatedProperty*> fields{sentence.Depth, sentence.Heading, sentence.Status, sentence.Name,
                                           sentence.Speed};
    for (ValidatedProperty* field : fields) {
        QVERIFY(field);
        // The sentence owns its fields as QObject children, so no test deletes them.
        QCOMPARE(field->parent(), &sentence);
    }
    // No default value in the metadata means that a field starts invalid.
    QVERIFY(!sentence.Depth->isValid());
    QVERIFY(!sentence.Heading->isValid());
    // Each field checks with the validator its metadata names; the validators are the class's.
    QCOMPARE(sentence.Heading->fromString("360"), int(ValidatedProperty::InvalidValue));
    QCOMPARE(sentence.Status->fromString("X"), int(ValidatedProperty::InvalidValue));
    QCOMPARE(sentence.Speed->fromString("50.6"), int(ValidatedProperty::InvalidValue));
    // The minus sign is not counted among the four digits required before the point.
    QCOMPARE(sentence.Depth->fromString("-1234.5"), int(ValidatedProperty::Accepted));
    QCOMPARE(sentence.Name->fromString("ZZ"), int(ValidatedProperty::Accepted));
    // A second object of the same class must get the same checks, although the validators are
    // shared and not made for it.
    SampleSentence second;
    NmeaMessage::initializeProperties(&second);
    QCOMPARE(second.Heading->fromString("360"), int(ValidatedProperty::InvalidValue));
    QCOMPARE(second.Heading->fromString("359"), int(ValidatedProperty::Accepted));
}

void TestNmeaMessage::statusFieldWithDefault()
{
    SampleSentence sentence;
    NmeaMessage::initializeProperties(&sentence);
    ValidatedStringProperty* status = sentence.Status;
    QVERIFY(status->isValid());
    QCOMPARE(status->value(), QString("V"));
    QCOMPARE(status->fromString("A"), int(ValidatedProperty::Accepted));
    QCOMPARE(status->value(), QString("A"));
    // An empty text is reported as an invalid value here, since the metadata forbids a null field.
    QCOMPARE(status->fromString(""), int(ValidatedProperty::InvalidValue));
    QCOMPARE(status->fromString("X"), int(ValidatedProperty::InvalidValue));
    // The pattern would refuse two letters as well; the answer WrongLength shows that the length
    // is tested before the validator.
    QCOMPARE(status->fromString("AA"), int(ValidatedProperty::WrongLength));
    // Refused texts leave the last accepted value in place.
    QCOMPARE(status->value(), QString("A"));
    // A mandatory field that is invalid prints its default V, neither the stored A nor an empty
    // text.
    status->setValid(false);
    QCOMPARE(status->toString(), QString("V"));

    QVERIFY(sentence.Speed->isValid());
    QCOMPARE(sentence.Speed->value(), 1.5);
    // Two decimals come from sendDecimals=2, so 1.5 is padded.
    QCOMPARE(sentence.Speed->toString(), QString("1.50"));
}

void TestNmeaMessage::fieldRulesComeFromTheMetadata()
{
    SampleSentence sentence;
    NmeaMessage::initializeProperties(&sentence);
    // Three digits before the point where exactly four are required.
    QCOMPARE(sentence.Depth->fromString("807.5"), int(ValidatedProperty::WrongLength));
    QCOMPARE(sentence.Depth->fromString("4807.54"), int(ValidatedProperty::Accepted));
    QCOMPARE(sentence.Depth->toString(), QString("4807.5"));  // one decimal unless told otherwise
    // Empty is a result of its own, distinct from Accepted, for fields that may be null.
    QCOMPARE(sentence.Depth->fromString(""), int(ValidatedProperty::EmptyAllowed));
    QCOMPARE(sentence.Heading->fromString("360"), int(ValidatedProperty::InvalidValue));
    QCOMPARE(sentence.Heading->fromString("359"), int(ValidatedProperty::Accepted));
    // Five characters against a maximum of four; unlike a fixed length, a shorter text such as ZZ
    // passes.
    QCOMPARE(sentence.Name->fromString("ABCDE"), int(ValidatedProperty::WrongLength));
    QCOMPARE(sentence.Name->fromString("ABCD"), int(ValidatedProperty::Accepted));
    QCOMPARE(sentence.Speed->fromString("50.6"), int(ValidatedProperty::InvalidValue));
    QCOMPARE(sentence.Speed->fromString("5e1"), int(ValidatedProperty::InvalidValue));  // standard notation only
    QCOMPARE(sentence.Speed->fromString("50.5"), int(ValidatedProperty::Accepted));

    // Depth lapses after 10 ticks, Speed after 60, Heading never.
    tick(11);
    QVERIFY(!sentence.Depth->isValid());
    QVERIFY(sentence.Speed->isValid());
    // Speed has now aged 11 + 50 = 61 ticks, one more than its limit of 60.
    tick(50);
    QVERIFY(!sentence.Speed->isValid());
    QVERIFY(sentence.Heading->isValid());
}

void TestNmeaMessage::fieldForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<int>>("numbers");  // fixedLength, maxFieldLength, digits, decimals, sendDecimals, limit
    QTest::addColumn<QString>("validator");
    QTest::addColumn<bool>("canBeNullField");
    QTest::addColumn<QString>("defaultValue");

    // Keys left out get these defaults: no length rules, one decimal when sending, a validity
    // limit of 10 and empty fields allowed.
    QTest::newRow("defaults") << "type=float" << "float" << QList<int>{0, 0, 0, 0, 1, 10} << "" << true << "";
    QTest::newRow("all keys")
        << "type=float fixedLength=6 maxFieldLength=7 fixedDigitsBeforePoint=4 leastDecimalsReceived=2 sendDecimals=3 "
           "validator=-1;9999.5 validityLimit=-1 canBeNullField=false defaultValue=12.5"
        << "float" << QList<int>{6, 7, 4, 2, 3, -1} << "-1;9999.5" << false << "12.5";
    // The comma, braces and brackets of a pattern pass through unchanged, as tokens are separated
    // by spaces only.
    QTest::newRow("pattern") << "type=string validator=[AV]{1,1} fixedLength=1 defaultValue=V" << "string"
                             << QList<int>{1, 0, 0, 0, 1, 10} << "[AV]{1,1}" << true << "V";
    // The text after a second = is dropped, so "5=6" gives 5. A value can therefore hold neither =
    // nor a space.
    QTest::newRow("value ends at the next =") << "type=int defaultValue=5=6 validityLimit=60" << "int"
                                              << QList<int>{0, 0, 0, 0, 1, 60} << "" << true << "5";
    // A missing type is no error at this stage; it stays empty.
    QTest::newRow("no type") << "maxFieldLength=3" << "" << QList<int>{0, 3, 0, 0, 1, 10} << "" << true << "";
}

void TestNmeaMessage::fieldForm()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, validator);
    QFETCH(bool, canBeNullField);
    QFETCH(QString, defaultValue);
    // The field name is optional; it serves the debug line when parsing fails.
    const NmeaFieldMetadata field = NmeaFieldMetadata::parse(text);
    QCOMPARE(field.type, type);
    // The members are listed in the order of the numbers column, and a change there must be made
    // in both places.
    QCOMPARE((QList<int>{field.fixedLength, field.maxFieldLength, field.fixedDigitsBeforePoint,
                         field.leastDecimalsReceived, field.sendDecimals, field.validityLimit}),
             numbers);
    QCOMPARE(field.validator, validator);
    QCOMPARE(field.canBeNullField, canBeNullField);
    QCOMPARE(field.defaultValue, defaultValue);
}

void TestNmeaMessage::badFieldFormThrows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("debugLine");
    QTest::addColumn<QString>("error");
    // Two kinds of error are told apart: this text for a token that is not recognized, the one
    // below for a known key with a bad number. The debug line adds the field name and the culprit,
    // while the thrown text only adds an exclamation mark.
    const QString field = "void NmeaMessage::initializeProperties(): classinfo field error";
    const QString number = "void NmeaMessage::initializeProperties(): classinfo error";
    QTest::newRow("key in the wrong case") << "Type=float" << field + ": Depth Type=float" << field + "!";
    QTest::newRow("unknown key") << "type=float unit=m" << field + ": Depth unit=m" << field + "!";
    // Only false may be written out for this key; allowing null is the default and is refused when
    // spelled out.
    QTest::newRow("null fields allowed explicitly") << "type=int canBeNullField=true"
                                                    << field + ": Depth canBeNullField=true" << field + "!";
    // Splitting at single spaces leaves an empty token between the two, and an empty token has no
    // known key. The empty text further down fails the same way.
    QTest::newRow("double space") << "type=int  validityLimit=5" << field + ": Depth " << field + "!";
    QTest::newRow("token without =") << "type=int fixedLength" << field + ": Depth fixedLength" << field + "!";
    QTest::newRow("empty text") << "" << field + ": Depth " << field + "!";
    // For a bad number the debug line names the key and not the value.
    QTest::newRow("whole number that is none") << "type=int fixedLength=two" << number + ": Depth fixedLength"
                                               << number + "!";
    // A fraction is refused, not cut, unlike the bounds of an integer validator.
    QTest::newRow("fraction for a whole number") << "type=float sendDecimals=1.5" << number + ": Depth sendDecimals"
                                                 << number + "!";
}

void TestNmeaMessage::badFieldFormThrows()
{
    QFETCH(QString, text);
    QFETCH(QString, debugLine);
    QFETCH(QString, error);
    // Announced before the call, since Qt Test fails the test when an expected message does not
    // arrive.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    QCOMPARE(thrownText([&] { NmeaFieldMetadata::parse(text, "Depth"); }), error);
}

void TestNmeaMessage::sentenceMetadataErrorsThrow()
{
    MisspelledKey misspelled;
    QTest::ignoreMessage(QtDebugMsg, "void NmeaMessage::initializeProperties(): classinfo field error: Depth Type=float");
    QCOMPARE(thrownText([&] { NmeaMessage::initializeProperties(&misspelled); }),
             QString("void NmeaMessage::initializeProperties(): classinfo field error!"));

    const QString mismatch = "void NmeaMessage::initializeProperties(): classinfo name and property name don't match!";
    EntriesOutOfOrder outOfOrder;
    // The debug line names the property at the failing position, Depth, and not the entry found
    // there.
    QTest::ignoreMessage(QtDebugMsg, "void NmeaMessage::initializeProperties(): classinfo name and property name "
                                     "don't match: Depth");
    QCOMPARE(thrownText([&] { NmeaMessage::initializeProperties(&outOfOrder); }), mismatch);
    MissingEntry missing;
    QTest::ignoreMessage(QtDebugMsg, "void NmeaMessage::initializeProperties(): classinfo name and property name "
                                     "don't match: Heading");
    QCOMPARE(thrownText([&] { NmeaMessage::initializeProperties(&missing); }), mismatch);
    // An error does not undo the work done so far: the earlier field stays with the message, the
    // later pointer stays null.
    QVERIFY(missing.Depth);  // fields before the error are built
    QVERIFY(!missing.Heading);
}

void TestNmeaMessage::createValidator_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::newRow("real range") << "float" << "-1.5;9999.25" << "QDoubleValidator" << -1.5 << 9999.25;
    // -0.6 becomes 0 and 359.6 becomes 359: the fraction is cut off, not rounded, which would give
    // -1 and 360.
    QTest::newRow("integer range cut toward zero") << "int" << "-0.6;359.6" << "QIntValidator" << 0.0 << 359.0;
    // A pattern has no bounds; the zeros only fill the columns.
    QTest::newRow("pattern") << "string" << "[AV]{1,1}" << "NmeaPatternValidator" << 0.0 << 0.0;
    QTest::newRow("no validator text") << "float" << "" << "" << 0.0 << 0.0;
    // An unknown type passes when there is no validator text, so the text is looked at before the
    // type. With a text the same type throws.
    QTest::newRow("no validator text, any type") << "char" << "" << "" << 0.0 << 0.0;
}

void TestNmeaMessage::createValidator()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, className);
    QFETCH(double, bottom);
    QFETCH(double, top);
    // The validator is created without a parent here, so the scoped pointer has to delete it.
    QScopedPointer<QValidator> validator(NmeaMessage::createValidator(type, text));
    if (className.isEmpty()) {
        QVERIFY(!validator);
        return;
    }
    QVERIFY(validator);
    QCOMPARE(QString(validator->metaObject()->className()), className);
    // A fixed locale keeps the point as decimal separator on systems that use a comma.
    QCOMPARE(validator->locale(), QLocale(QLocale::English));
    if (auto* real = qobject_cast<QDoubleValidator*>(validator.data())) {
        QCOMPARE(real->bottom(), bottom);
        QCOMPARE(real->top(), top);
        QCOMPARE(real->decimals(), 1000);
        // Standard notation excludes exponents; this is why 5e1 is refused as a speed although 50
        // is in range.
        QCOMPARE(real->notation(), QDoubleValidator::StandardNotation);
    } else if (auto* integer = qobject_cast<QIntValidator*>(validator.data())) {
        QCOMPARE(double(integer->bottom()), bottom);
        QCOMPARE(double(integer->top()), top);
    } else {
        // What remains is the pattern validator, reached through its Qt base class, which must
        // still report the text it was made from.
        QCOMPARE(qobject_cast<QRegularExpressionValidator*>(validator.data())->regularExpression().pattern(), text);
    }
}

void TestNmeaMessage::createValidatorErrors_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("debugLine");
    QTest::addColumn<QString>("error");
    const QString prefix = "QValidator *NmeaMessage::createValidator: ";
    const QString bounds = prefix + "classinfo error!";
    const QString kind = prefix + "classinfo type error!";
    // The float text has a space before the colon and the int text has none; the expected lines
    // must match to the character.
    QTest::newRow("float minimum") << "float" << "a;5" << prefix + "classinfo error : a;5" << bounds;
    QTest::newRow("int maximum") << "int" << "0;x" << prefix + "classinfo error: 0;x" << bounds;
    // Two bounds separated by a semicolon are required; a single number is not taken as a minimum
    // or a maximum.
    QTest::newRow("one bound") << "int" << "5" << prefix + "classinfo error: 5" << bounds;
    QTest::newRow("other type") << "char" << "[A-Z]" << prefix + "classinfo type error: [A-Z]" << kind;
    QTest::newRow("no type") << "" << "0;5" << prefix + "classinfo type error: 0;5" << kind;
}

void TestNmeaMessage::createValidatorErrors()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, debugLine);
    QFETCH(QString, error);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    // The returned pointer is ignored because the call throws before it returns one.
    QCOMPARE(thrownText([&] { NmeaMessage::createValidator(type, text); }), error);
}

void TestNmeaMessage::patternValidatorAcceptsWhatItsPatternAccepts_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("characters");  // of the character test; empty: the regular expression
    QTest::newRow("one letter") << "M{1,1}" << "M";
    // Patterns that accept exactly one character out of a plain list are reduced to that list, and
    // a membership test can replace the regular expression.
    QTest::newRow("two letters") << "[NS]{1,1}" << "NS";
    QTest::newRow("five letters") << "[AEMSV]{1,1}" << "AEMSV";
    QTest::newRow("digit, short quantifier") << "7{1}" << "7";
    QTest::newRow("set without quantifier") << "[AV]" << "AV";
    QTest::newRow("bare letter") << "T" << "T";
    // Ranges, negated sets, wildcards and longer texts are not reduced; they give an empty list
    // and stay with the regular expression.
    QTest::newRow("range") << "[A-Z]{1,1}" << "";
    QTest::newRow("negated set") << "[^A]{1,1}" << "";
    QTest::newRow("two characters") << "[0-9]{2}" << "";
    QTest::newRow("wildcard") << ".{1,1}" << "";
    QTest::newRow("word") << "ABC" << "";
}

void TestNmeaMessage::patternValidatorAcceptsWhatItsPatternAccepts()
{
    QFETCH(QString, pattern);
    QFETCH(QString, characters);
    QCOMPARE(NmeaPatternValidator::oneCharacterSet(pattern), characters);
    QScopedPointer<QValidator> validator(NmeaMessage::createValidator("string", pattern));
    // The stock Qt validator is the yardstick: whether by list or by expression, the same texts
    // must be acceptable.
    const QRegularExpressionValidator reference{QRegularExpression(pattern)};
    // Covers the edges of a one-character test: no character, two listed characters in a row, the
    // wrong case, the signs of the pattern itself and a letter outside ASCII.
    const QStringList inputs{"", "M", "N", "S", "A", "E", "V", "T", "7", "m", "n", "MM", "NS", "AV", "[", "]",
                             "{", "1", "Z", "12", " ", "ABC", "^", "-", "\u00c4"};
    // validate() takes its text by non-const reference and may change it, so each validator gets a
    // copy of its own.
    for (QString input : inputs) {
        int position = 0;
        QString copy = input;
        const bool accepted = validator->validate(input, position) == QValidator::Acceptable;
        // Only acceptance is compared; the two may differ on whether a refused text is
        // intermediate or invalid.
        QCOMPARE(accepted, reference.validate(copy, position) == QValidator::Acceptable);
    }
}

void TestNmeaMessage::deserializeParamaters()
{
    SampleSentence sentence;
    NmeaMessage::initializeProperties(&sentence);
    QCOMPARE(sentence.deserializeParamaters("4807.5,,A,AB,12.25"), 0);
    QCOMPARE(sentence.Depth->value(), 4807.5);
    QVERIFY(!sentence.Heading->isValid());  // an empty field allowed to be empty
    QCOMPARE(sentence.Status->value(), QString("A"));
    QCOMPARE(sentence.Name->value(), QString("AB"));
    QCOMPARE(sentence.Speed->value(), 12.25);

    // Depth and Heading get new values, while Name still holds AB from the first sentence.
    QCOMPARE(sentence.deserializeParamaters("1234.5,90"), 0);  // fewer fields: the rest are left alone
    QCOMPARE(sentence.Heading->value(), 90);
    QCOMPARE(sentence.Name->value(), QString("AB"));
}

void TestNmeaMessage::deserializeStopsAtABadField_data()
{
    // A parse is not all or nothing. In the first row Depth itself fails and keeps 1111; in the
    // others it was stored before a later field stopped the parse. The result is 4 for a wrong
    // length and 6 for an invalid value.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("debugLine");
    QTest::addColumn<double>("depthAfter");
    QTest::newRow("wrong length") << "807.5,90,A" << 4 << "wrong field length" << 1111.0;
    QTest::newRow("invalid value") << "4807.5,400,A" << 6 << "invalid value Heading" << 4807.5;
    QTest::newRow("not a number") << "4807.5,9x,A" << 6 << "invalid value Heading" << 4807.5;
    QTest::newRow("empty where not allowed") << "4807.5,1,,AB" << 6 << "invalid value Status" << 4807.5;
}

void TestNmeaMessage::deserializeStopsAtABadField()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, debugLine);
    QFETCH(double, depthAfter);
    SampleSentence sentence;
    NmeaMessage::initializeProperties(&sentence);
    // Known values set beforehand show how far the parse came: Name stands after each failing
    // field and must keep OLD.
    sentence.Depth->setValue(1111.0);
    sentence.Name->setValue("OLD");
    // Two debug lines are expected: the cause first, then the general one with the sentence name.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    QTest::ignoreMessage(QtDebugMsg, "SMP  error in NmeaMessage::deserializeParamaters");
    QCOMPARE(sentence.deserializeParamaters(text), result);
    QCOMPARE(sentence.Depth->value(), depthAfter);
    QCOMPARE(sentence.Name->value(), QString("OLD"));
}

void TestNmeaMessage::linkedFieldsReadAsBuiltFields_data()
{
    QTest::addColumn<QStringList>("texts");  // parsed in turn
    QTest::addColumn<QList<int>>("results");
    QTest::newRow("all fields") << QStringList{"4807.5,,A,AB,12.25"} << QList<int>{0};
    QTest::newRow("fewer fields keep the rest") << QStringList{"4807.5,,A,AB,12.25", "1234.5,90"}
                                                << QList<int>{0, 0};
    // Seven parts for five fields: the last two are ignored and the parse still succeeds.
    QTest::newRow("surplus fields") << QStringList{"0001.0,1,V,A,2,3,4"} << QList<int>{0};
    // An empty text splits into one empty part, which goes to Depth, a field that may be empty.
    QTest::newRow("one empty part") << QStringList{""} << QList<int>{0};
    // The second text fails at its first field, so both forms must still hold the values of the
    // first text.
    QTest::newRow("wrong length") << QStringList{"4807.5,90,A", "807.5,91,A"} << QList<int>{0, 4};
    QTest::newRow("over the range") << QStringList{"4807.5,400,A"} << QList<int>{6};
    QTest::newRow("not a number") << QStringList{"4807.5,9x,A"} << QList<int>{6};
    // In the second text -0 is refused for Heading: with a range starting at 0 no minus sign is
    // allowed, even though the value would fit.
    QTest::newRow("signed numbers") << QStringList{"-0480.5,+90,A,,-1", "-0480.5,-0,A"} << QList<int>{6, 6};
    QTest::newRow("empty where not allowed") << QStringList{"4807.5,1,,AB"} << QList<int>{6};
    QTest::newRow("pattern") << QStringList{"4807.5,1,X"} << QList<int>{6};
    QTest::newRow("too long") << QStringList{"4807.5,1,A,ABCDE"} << QList<int>{4};
    QTest::newRow("standard notation") << QStringList{"4807.5,1,A,AB,5e1"} << QList<int>{6};
    // Digits may be missing on either side of the point, as long as Depth has its four before it.
    QTest::newRow("point forms") << QStringList{"4807.,1,A,AB,.5", "4807.5,1,A,AB,50."} << QList<int>{0, 0};
}

void TestNmeaMessage::linkedFieldsReadAsBuiltFields()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, results);
    SampleSentence built;
    NmeaMessage::initializeProperties(&built);
    LinkedSampleSentence linked;
    // Rows that fail print debug lines; they are swallowed because only results and field states
    // matter here.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(built.deserializeParamaters(texts.at(i)), results.at(i));
        QCOMPARE(linked.deserializeParamaters(texts.at(i)), results.at(i));
    }
    qInstallMessageHandler(previous);
    const QVector<ValidatedProperty*> expected{built.Depth, built.Heading, built.Status, built.Name, built.Speed};
    // Each conversion to a pointer builds the field now, after all texts were parsed, so its state
    // comes from what the message kept for it.
    const QVector<ValidatedProperty*> read{linked.Depth, linked.Heading, linked.Status, linked.Name, linked.Speed};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(read.at(i)->isValid(), expected.at(i)->isValid());
        QCOMPARE(read.at(i)->toVariant(), expected.at(i)->toVariant());
        // An invalid field would print as empty or as its default. Setting both valid makes
        // toString() show the stored values, so these are compared too.
        expected.at(i)->setValid(true);
        read.at(i)->setValid(true);
        QCOMPARE(read.at(i)->toString(), expected.at(i)->toString());
    }
    // Asking for the list must return the fields already built, not a second set.
    QCOMPARE(linked.getFieldValues(), read);
}

void TestNmeaMessage::linkedFieldsAgeBeforeAndAfterTheirFirstUse()
{
    LinkedSampleSentence sentence;
    // Set while no field exists yet. Each field must pick it up when it is built, as checked for
    // Depth soon after and for Name at the very end.
    sentence.setSimulated(false);
    QCOMPARE(sentence.deserializeParamaters("4807.5,90,A,AB,12.25"), 0);
    tick(5);
    // Depth is built halfway through its 10 ticks and lapses at the eleventh all the same.
    ValidatedFloatProperty* depth = sentence.Depth;
    QVERIFY(depth->isValid());
    QVERIFY(!depth->isSimulated());
    // Attached after the field was built, so it counts only what ageing causes: one change when
    // the field lapses.
    QSignalSpy depthChanges(depth, &ValidatedProperty::valueChanged);
    // Five ticks before the first use and five after make 10, still within the limit; the next one
    // exceeds it. Time spent unbuilt must count.
    tick(5);
    QVERIFY(depth->isValid());
    tick(1);
    QVERIFY(!depth->isValid());
    QCOMPARE(depthChanges.count(), 1);
    // Speed (60 ticks) is built only after it lapsed, Heading never lapses.
    tick(49);
    // By now 5 + 5 + 1 + 49 = 60 ticks have passed. This text holds Depth alone, so it renews that
    // field and leaves the age of Speed as it is; the 61st tick then ends Speed.
    QCOMPARE(sentence.deserializeParamaters("4807.5"), 0);
    tick(1);
    QVERIFY(!sentence.Speed->isValid());
    // Lapsing takes away the validity, not the value.
    QCOMPARE(sentence.Speed->value(), 12.25);
    QVERIFY(sentence.Heading->isValid());
    QVERIFY(sentence.Depth->isValid());
    QVERIFY(!sentence.Name->isSimulated());
}

void TestNmeaMessage::linkedFieldsAreTheMessagesChildren()
{
    // A QPointer becomes null when its object is destroyed, which makes the end of the field
    // visible after the block.
    QPointer<ValidatedProperty> status;
    {
        LinkedSampleSentence sentence;
        QCOMPARE(sentence.children().size(), 0);
        // The first use creates this one field; the message had no children until then.
        status = sentence.Status;
        QCOMPARE(status->parent(), &sentence);
        // get(), the conversion and the property system must all lead to the same object.
        QCOMPARE(static_cast<ValidatedProperty*>(sentence.Status.get()), status.data());
        QCOMPARE(sentence.property("Status").value<ValidatedStringProperty*>(), status.data());
        for (ValidatedProperty* field : sentence.getFieldValues())
            QCOMPARE(field->parent(), &sentence);
        // getFieldValues() built the four fields that had not been used, and Status was not built
        // again.
        QCOMPARE(sentence.children().size(), 5);
        // Nothing was parsed, so only the two fields with defaults appear: V for Status and 1.50
        // for Speed.
        QCOMPARE(sentence.serialize(), QString(",,V,,1.50"));
    }
    // The sentence deleted its fields when the block ended.
    QVERIFY(status.isNull());
}

// A QCoreApplication is enough: the validators need no display although they belong to the Qt GUI
// module.
QTEST_GUILESS_MAIN(TestNmeaMessage)
#include "tst_nmeamessage.moc"
