/*
 * Checks the text validators: how the factory turns a semicolon-separated specification into a
 * validator, what each kind accepts and which message it gives after a refusal. The factory tests
 * are driven by data tables, while the IP, float and integer tests further down build their
 * validators directly to follow their state from call to call. That state is the last message, the
 * approval flag, and float bounds kept both in a base unit and in the unit shown. The SFI test
 * also fills a list reached through a shared instance, and empties it again at its end.
 */
#include <functional>
#include <memory>

#include <QtTest>

#include "DataClassChecks.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "data/FloatValidator.h"
#include "data/IntValidator.h"
#include "data/IpValidator.h"
#include "data/RegexValidator.h"
#include "data/SfiValidator.h"
#include "data/UintValidator.h"
#include "data/UnitConversion.h"
#include "data/ValidatorFactory.h"

namespace {

// The casts are tried in turn and the first that succeeds decides. A class that derives from
// another one in this chain has to be tried before its base, or it would be reported as the base.
// Null gives "none", which the table expects for a specification of unknown kind.
QString kindOf(const Validator* validator)
{
    if (!validator)
        return "none";
    if (dynamic_cast<const FloatValidator*>(validator))
        return "float";
    if (dynamic_cast<const UintValidator*>(validator))
        return "uint";
    if (dynamic_cast<const IntValidator*>(validator))
        return "int";
    if (dynamic_cast<const RegexValidator*>(validator))
        return "regex";
    if (dynamic_cast<const IpValidator*>(validator))
        return "ip";
    if (dynamic_cast<const SfiValidator*>(validator))
        return "sfi";
    return "base";
}

} // namespace

using DataClassChecks::thrownText;
using DataClassChecks::ThrownText;

// Qt Test runs the private slots in the order they are declared and feeds a slot from the one of
// the same name ending in _data. The class has no fields, so each test builds its own validators.
class TestValidators : public QObject
{
    Q_OBJECT
private slots:
    void factoryBuildsTheNamedKind_data();
    void factoryBuildsTheNamedKind();
    void malformedSpecificationsThrow_data();
    void malformedSpecificationsThrow();
    void ipAddresses_data();
    void ipAddresses();
    void unconvertibleIpPartLeavesApproval();
    void sfiValidatorReadsTheLiveNetworkList();
    void floatBoundsFollowTheShownUnit_data();
    void floatBoundsFollowTheShownUnit();
    void floatBoundsComeBackAndIgnoreForeignUnits();
    void movingAFloatBoundKeepsTheShownUnit();
    void movingAZeroFloatBound();
    void floatWithoutSpecialValue();
    void integerBoundsCanMove();
};

// Each specification is the kind followed by its parameters. The message column holds what
// errorMessage returns after all the refused texts have been tried, be it the default text or one
// given in the specification.
void TestValidators::factoryBuildsTheNamedKind_data()
{
    QTest::addColumn<QString>("validatorText");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QString>("message");

    // Both bounds are inclusive: 0 and 20000 pass, -1 and 20001 do not. Text that is not wholly a
    // number, the empty text included, is refused with the same message as a number out of range.
    QTest::newRow("int") << "int;0;20000" << "int" << QStringList{"0", "20000"} << QStringList{"-1", "20001", "12a", ""}
                         << "value must be an integer between 0 and 20000!";
    QTest::newRow("int with message") << "INT;-5;5;Out_of_range" << "int" << QStringList{"-5", "5"}
                                      << QStringList{"6", "1.5"} << "Out_of_range";
    // The empty fourth field keeps the default message, so that the fifth can give the special
    // value. 0.0 lies outside 120 to 6000 and passes only as that value, also when written as "0".
    QTest::newRow("float with special value") << "float;120.0;6000.0;;0.0" << "float"
                                              << QStringList{"0.0", "0", "120", "6000", "5999.5"}
                                              << QStringList{"100", "6000.1", "x"}
                                              << "value must be a real number between 120 and 6000!";
    // The message shows the bounds as whole numbers with the fraction cut off, so 0.05 and 0.95
    // both read 0, while the comparison still uses the fractions: 0.05 passes and 0.01 does not.
    QTest::newRow("float bounds truncated in the message") << "float;0.05;0.95" << "float" << QStringList{"0.05", "0.5"}
                                                           << QStringList{"0.01", "1"}
                                                           << "value must be a real number between 0 and 0!";
    QTest::newRow("float with message") << "float;0;10;Too_deep" << "float" << QStringList{"10"} << QStringList{"11"}
                                        << "Too_deep";
    QTest::newRow("float with message and special") << "float;1;2;Nope;-1" << "float" << QStringList{"-1", "1.5"}
                                                    << QStringList{"0"} << "Nope";
    QTest::newRow("uint") << "uint;0;10" << "uint" << QStringList{"0", "10"} << QStringList{"-1", "11"}
                          << "value must be an integer between 0 and 10!";
    // 4000000000 is beyond 2147483647, the largest 32-bit signed value, so this row also fails if
    // the bounds go through a signed int.
    QTest::newRow("uint before int, any case") << "UInt;4000000000;4000000001" << "uint" << QStringList{"4000000000"}
                                               << QStringList{"3999999999"}
                                               << "value must be an integer between 4000000000 and 4000000001!";
    // The whole text has to match, and a line break before or after it counts as part of the text.
    // "Setup_1" passes because the range A-z also spans the characters between Z and a, among them
    // the underscore.
    QTest::newRow("regex") << "regex;[A-z0-9]{2,20}" << "regex" << QStringList{"ab", "Setup_1"}
                           << QStringList{"a", "a b", "abc!", "ab\n", "\nab"} << "- Invalid input!";
    QTest::newRow("regex with message") << "regex;[0-9]+;Digits_only" << "regex" << QStringList{"123"}
                                        << QStringList{"12a"} << "Digits_only";
    // A pattern that does not compile is no error for the factory: it still returns a validator,
    // which then refuses every text tried here, even the empty one and the pattern itself.
    QTest::newRow("bad regex accepts nothing") << "regex;[a-" << "regex" << QStringList{}
                                               << QStringList{"a", "[a-", ""} << "- Invalid input!";
    QTest::newRow("IP upper case") << "IP" << "ip" << QStringList{"192.168.1.10"} << QStringList{"1.2.3"}
                                   << "- Invalid value!";
    // The ip kind has no bounds or pattern, so its message is already the second field.
    QTest::newRow("ip with message") << "ip;Wrong_message" << "ip" << QStringList{"10.0.0.1"}
                                     << QStringList{"10.0.0.0"} << "Wrong_message";
    QTest::newRow("sfi") << "sfi;[a-zA-Z]{2}\\d{4}" << "sfi" << QStringList{"II0001"} << QStringList{"I0001", "II0001\n"}
                         << "- Invalid input!";
    // An unknown or empty kind gives a null pointer and no exception; exceptions are for a known
    // kind with bad parameters.
    QTest::newRow("unknown kind") << "x" << "none" << QStringList{} << QStringList{} << "";
    QTest::newRow("empty") << "" << "none" << QStringList{} << QStringList{} << "";
}

// The refused texts come after the accepted ones because the message is compared last and has to
// be the one left by a refusal. A null validator ends the test once its kind has been compared,
// since there is nothing to call.
void TestValidators::factoryBuildsTheNamedKind()
{
    QFETCH(QString, validatorText);
    QFETCH(QString, kind);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, refused);
    QFETCH(QString, message);

    const std::unique_ptr<Validator> validator = ValidatorFactory::createValidator(validatorText);
    QCOMPARE(kindOf(validator.get()), kind);
    if (!validator)
        return;
    for (const QString& text : accepted)
        QVERIFY2(validator->validate(text), qPrintable(text));
    for (const QString& text : refused)
        QVERIFY2(!validator->validate(text), qPrintable(text));
    QCOMPARE(validator->errorMessage(), message);
    QCOMPARE(validator->getFormat(), QString());
}

// Here the kind is known but its parameters are not usable. For int and float a missing maximum is
// reported as a wrong maximum, not as a wrong count, whereas regex and sfi without a pattern
// report the count.
void TestValidators::malformedSpecificationsThrow_data()
{
    QTest::addColumn<QString>("validatorText");
    QTest::addColumn<QString>("error");
    QTest::newRow("int min") << "int;a;5" << "wrong min parameter";
    QTest::newRow("int max") << "int;0;5b" << "wrong max parameter";
    // An empty bound is an error and does not default to zero, unlike an empty message field,
    // which is allowed.
    QTest::newRow("float empty min") << "float;;5" << "wrong min parameter";
    QTest::newRow("float max") << "float;0;x" << "wrong max parameter";
    QTest::newRow("negative uint min") << "uint;-1;5" << "wrong min parameter";
    QTest::newRow("float special value") << "float;0;1;Message;zz" << "wrong additional value parameter";
    QTest::newRow("float too few") << "float;1" << "wrong max parameter";
    // The highest count differs by kind: after its name float takes four fields, int, uint and sfi
    // three, regex two and ip one. Each "too many" row goes one beyond that.
    QTest::newRow("float too many") << "float;1;2;3;4;5" << "wrong float validator parameters";
    QTest::newRow("int too few") << "int;1" << "wrong max parameter";
    QTest::newRow("int too many") << "int;1;2;m;x" << "wrong int validator parameters";
    QTest::newRow("uint too many") << "uint;1;2;3;4" << "wrong uint validator parameters";
    QTest::newRow("regex without pattern") << "regex" << "wrong regex validator parameters";
    QTest::newRow("regex too many") << "regex;a;b;c" << "wrong regex validator parameters";
    QTest::newRow("ip too many") << "ip;a;b" << "wrong ip validator parameters";
    QTest::newRow("sfi without pattern") << "sfi" << "wrong sfi validator parameters";
    QTest::newRow("sfi too many") << "sfi;a;b;c;d" << "wrong sfi validator parameters";
}

// The factory runs twice for each row: the first check proves the type of the exception, the
// second compares its text.
void TestValidators::malformedSpecificationsThrow()
{
    QFETCH(QString, validatorText);
    QFETCH(QString, error);
    QVERIFY_EXCEPTION_THROWN(ValidatorFactory::createValidator(validatorText), ThrownText);
    QCOMPARE(thrownText([&] { ValidatorFactory::createValidator(validatorText); }), error);
}

void TestValidators::ipAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("approved");
    QTest::newRow("private 192.168") << "192.168.1.10" << true << true;
    QTest::newRow("private 10") << "10.1.2.3" << true << true;
    QTest::newRow("private 172.16") << "172.16.0.1" << true << true;
    QTest::newRow("private 172.31") << "172.31.255.254" << true << true;
    QTest::newRow("172.32 is public") << "172.32.0.1" << true << false;
    QTest::newRow("public") << "100.20.30.40" << true << false;
    QTest::newRow("multicast above the reserved groups") << "239.192.0.65" << true << false;
    QTest::newRow("reserved multicast group") << "239.192.0.12" << false << false;
    QTest::newRow("reserved multicast, last") << "239.192.0.64" << false << false;
    QTest::newRow("host 255") << "10.0.0.255" << false << false;
    QTest::newRow("host 0") << "10.0.0.0" << false << false;
    QTest::newRow("part above 255") << "10.256.0.1" << false << false;
    QTest::newRow("three parts") << "1.2.3" << false << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false << false;
    QTest::newRow("negative part") << "-1.2.3.4" << false << false;
}

void TestValidators::ipAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QFETCH(bool, approved);
    IpValidator validator("- Invalid value!");
    // The flag is true before anything has been validated, so a false one afterwards was set by
    // the call to validate.
    QVERIFY(validator.isApprovedAddress());
    QCOMPARE(validator.validate(address), accepted);
    QCOMPARE(validator.isApprovedAddress(), approved);
    QCOMPARE(validator.errorMessage(), QString("- Invalid value!"));
    QCOMPARE(validator.getUnapprovedAddressText(),
             QString("Unapproved IP address, approved ranges are:\n(10.0.0.0 - 10.255.255.255),\n"
                     "(172.16.0.0 - 172.31.255.255),\n(192.168.0.0 - 192.168.255.255)"));
}

void TestValidators::unconvertibleIpPartLeavesApproval()
{
    IpValidator validator("- Invalid value!");
    QVERIFY(validator.validate("100.20.30.40"));
    QVERIFY(!validator.isApprovedAddress());
    QVERIFY(!validator.validate("192.168.x.1"));
    QVERIFY(!validator.isApprovedAddress());
    QVERIFY(validator.validate("192.168.0.1"));
    QVERIFY(!validator.validate("192.168..1"));
    QVERIFY(validator.isApprovedAddress());
}

// The validator looks into the shared list at each call and keeps no copy, so entries added or
// removed after its creation count at once.
void TestValidators::sfiValidatorReadsTheLiveNetworkList()
{
    // The pointer leads to the list itself, which stays the property of the instance: the test
    // changes it in place and must not delete it.
    QStringList* onNetwork = ListOfSfisOnNetwork::instance()->getSfiList();
    QCOMPARE(ListOfSfisOnNetwork::instance()->getSfiList(), onNetwork);
    onNetwork->append("AB1234");
    const std::unique_ptr<Validator> validator = ValidatorFactory::createValidator("sfi;[a-zA-Z]{2}\\d{4}");
    QVERIFY(validator);

    // The text fits the pattern, so only the list can refuse it. The next refusal, for "AB12",
    // brings the other message, so errorMessage follows the latest cause.
    QVERIFY(!validator->validate("AB1234"));
    QCOMPARE(validator->errorMessage(), QString("- SFI is taken by another device on the network!"));
    QVERIFY(!validator->validate("AB12"));
    QCOMPARE(validator->errorMessage(), QString("- Invalid input!"));
    QVERIFY(!validator->validate("ab1234x"));
    QVERIFY(validator->validate("ab1234"));  // the list is compared case-sensitively
    QVERIFY(validator->validate("CD5678"));
    QCOMPARE(validator->errorMessage(), QString("- Invalid input!"));  // an acceptance keeps the last message

    // The same validator accepted this text a moment ago; only the list has changed.
    onNetwork->append("CD5678");
    QVERIFY(!validator->validate("CD5678"));
    QCOMPARE(validator->errorMessage(), QString("- SFI is taken by another device on the network!"));
    onNetwork->clear();
    QVERIFY(validator->validate("CD5678"));

    // The third field is the message for a taken SFI and the fourth the one for a text that does
    // not fit the pattern.
    const std::unique_ptr<Validator> ownTexts = ValidatorFactory::createValidator("sfi;[A-Z]{2}\\d{4};Taken;Malformed");
    onNetwork->append("AB1234");
    QVERIFY(!ownTexts->validate("AB1234"));
    QCOMPARE(ownTexts->errorMessage(), QString("Taken"));
    QVERIFY(!ownTexts->validate("ab1234"));
    QCOMPARE(ownTexts->errorMessage(), QString("Malformed"));
    // The list outlives this test, so an entry left here would be seen by any later user of the
    // instance.
    onNetwork->clear();
}

// The bounds are 120 and 6000 in the "from" unit in every row, and the expected ones come from the
// conversion helpers. The unit names are case-sensitive: "Km" and "Mi" are the spellings known to
// the validator.
void TestValidators::floatBoundsFollowTheShownUnit_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("m to ft") << "m" << "ft" << metersToFeet(120) << metersToFeet(6000);
    QTest::newRow("m to fm") << "m" << "fm" << metersToFathoms(120) << metersToFathoms(6000);
    QTest::newRow("ft to fm") << "ft" << "fm" << feetToFathoms(120) << feetToFathoms(6000);
    QTest::newRow("fm to m") << "fm" << "m" << fathomsToMeters(120) << fathomsToMeters(6000);
    QTest::newRow("kn to m/s") << "kn" << "m/s" << knotsToMetersPerSecond(120) << knotsToMetersPerSecond(6000);
    QTest::newRow("m/s to mi/h") << "m/s" << "mi/h" << metersPerSecondToMilesPerHour(120)
                                 << metersPerSecondToMilesPerHour(6000);
    QTest::newRow("mi/h to kn") << "mi/h" << "kn" << milesPerHourToKnots(120) << milesPerHourToKnots(6000);
    QTest::newRow("NM to Km") << "NM" << "Km" << nauticalMilesToKilometers(120) << nauticalMilesToKilometers(6000);
    QTest::newRow("NM to Mi") << "NM" << "Mi" << nauticalMilesToMiles(120) << nauticalMilesToMiles(6000);
    QTest::newRow("Km to Mi") << "Km" << "Mi" << kilometersToMiles(120) << kilometersToMiles(6000);
    QTest::newRow("Mi to NM") << "Mi" << "NM" << milesToNauticalMiles(120) << milesToNauticalMiles(6000);
}

void TestValidators::floatBoundsFollowTheShownUnit()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    // -101 stands for "no special value", as floatWithoutSpecialValue shows, so only the bounds
    // decide here.
    FloatValidator validator(120, 6000, "value must be a real number between %1 and %2!", -101.0f);
    validator.convertUnits(from, to);
    // The helpers return double but the validator keeps float, so the expected value is narrowed
    // the same way before the comparison.
    QCOMPARE(validator.getMinimum(), float(minimum));
    QCOMPARE(validator.getMaximum(), float(maximum));
    // The base bounds stay in the "from" unit; a conversion changes only the shown ones.
    QCOMPARE(validator.getBaseMinimum(), 120.0f);
    QCOMPARE(validator.getBaseMaximum(), 6000.0f);
    QVERIFY(validator.validate(QString::number(double(validator.getMinimum()), 'f', 6)));
    QVERIFY(!validator.validate(QString::number(double(validator.getMinimum()) * 0.99, 'f', 6)));
    QVERIFY(!validator.validate(QString::number(double(validator.getMaximum()) * 1.01, 'f', 6)));
    QCOMPARE(validator.errorMessage(), QString("value must be a real number between %1 and %2!")
                                           .arg(qint64(validator.getMinimum()))
                                           .arg(qint64(validator.getMaximum())));
}

// Every conversion starts from the base bounds, not from those last shown, so going to feet and
// back gives exactly 120 and 6000 with no rounding left over. A pair of units the validator cannot
// convert leaves the shown bounds as they were, here in feet.
void TestValidators::floatBoundsComeBackAndIgnoreForeignUnits()
{
    FloatValidator validator(120, 6000, "value must be a real number between %1 and %2!", 0.0f);
    validator.convertUnits("m", "ft");
    // 120 m is 393.7 ft and 6000 m is 19685.04 ft, both cut to whole numbers. That is why 150 is
    // refused now and accepted again once the bounds are back in metres.
    QCOMPARE(validator.errorMessage(), QString("value must be a real number between 393 and 19685!"));
    QVERIFY(!validator.validate("150"));
    QVERIFY(validator.validate("0"));  // the special value whatever the unit
    validator.convertUnits("m", "kn");
    QCOMPARE(validator.getMinimum(), float(metersToFeet(120)));
    validator.convertUnits("m", "km");  // the converter's spelling is no unit of this validator
    QCOMPARE(validator.getMinimum(), float(metersToFeet(120)));
    validator.convertUnits("m", "m");
    QCOMPARE(validator.getMinimum(), 120.0f);
    QCOMPARE(validator.getMaximum(), 6000.0f);
    QVERIFY(validator.validate("150"));
}

// The setters take the bound in the base unit and convert it for display: with feet shown,
// setMinimum(130) means 130 m and getMinimum then returns about 426.5.
void TestValidators::movingAFloatBoundKeepsTheShownUnit()
{
    FloatValidator validator(120, 6000, "", 0.0f);
    validator.setMinimum(130);
    QCOMPARE(validator.getMinimum(), 130.0f);
    validator.setMinimum(120);

    validator.convertUnits("m", "ft");
    const float shownBefore = validator.getMinimum();
    validator.setMinimum(130);
    QCOMPARE(validator.getBaseMinimum(), 130.0f);
    QCOMPARE(validator.getMinimum(), float(metersToFeet(130)));
    // The shown bound has to grow by the same ratio as the base one; the fuzzy comparison allows
    // for float rounding in the multiplication and division.
    QVERIFY(qFuzzyCompare(validator.getMinimum(), shownBefore * 130.0f / 120.0f));
    validator.setMaximum(3000);
    QCOMPARE(validator.getMaximum(), float(metersToFeet(3000)));
    validator.convertUnits("m", "m");
    QCOMPARE(validator.getMinimum(), 130.0f);
    QCOMPARE(validator.getMaximum(), 3000.0f);
}

// Zero is zero in both units, so no conversion factor can be derived from the old bounds, 0
// divided by 0. The moved bound must still come out converted: 10 kn is 5.14 m/s and 20 kn is
// 10.29 m/s, shown as 5 and 10.
void TestValidators::movingAZeroFloatBound()
{
    FloatValidator validator(0, 0, "value must be a real number between %1 and %2!", -101.0f);
    validator.convertUnits("kn", "m/s");
    validator.setMinimum(10);
    validator.setMaximum(20);
    QCOMPARE(validator.getMinimum(), float(knotsToMetersPerSecond(10)));
    QCOMPARE(validator.getMaximum(), float(knotsToMetersPerSecond(20)));
    QCOMPARE(validator.errorMessage(), QString("value must be a real number between 5 and 10!"));
    // The minimum goes back through zero before it turns negative. -4 kn is -2.06 m/s, and cutting
    // the fraction moves towards zero, so the message says -2.
    validator.setMinimum(0);
    validator.setMinimum(-4);
    QCOMPARE(validator.getMinimum(), float(knotsToMetersPerSecond(-4)));
    QCOMPARE(validator.errorMessage(), QString("value must be a real number between -2 and 10!"));
}

// Given -101 as the special value, the validator refuses the text "-101" like any other number
// below the minimum, and an empty message stays empty. With a real special value, an empty message
// is replaced by the default text.
void TestValidators::floatWithoutSpecialValue()
{
    FloatValidator validator(0, 10, "", -101.0f);
    QVERIFY(!validator.validate("-101"));
    QCOMPARE(validator.errorMessage(), QString());
    FloatValidator withSpecial(0, 10, "", -1.0f);
    QVERIFY(withSpecial.validate("-1"));
    QCOMPARE(withSpecial.errorMessage(), QString("value must be a real number between 0 and 10!"));
}

// The message is filled from the bounds in force when it is asked for, so it reads -5 and 50 after
// both have moved. 60 would have passed under the first maximum of 100. A text without
// placeholders comes back unchanged.
void TestValidators::integerBoundsCanMove()
{
    IntValidator integer(0, 100, "value must be an integer between %1 and %2!");
    integer.setMaximum(50);
    integer.setMinimum(-5);
    QVERIFY(!integer.validate("60"));
    QVERIFY(integer.validate("-5"));
    QCOMPARE(integer.errorMessage(), QString("value must be an integer between -5 and 50!"));
    UintValidator unsignedInteger(0, 100, "No_placeholders");
    unsignedInteger.setMaximum(7);
    QCOMPARE(unsignedInteger.getMaximum(), 7u);
    QVERIFY(!unsignedInteger.validate("8"));
    QCOMPARE(unsignedInteger.errorMessage(), QString("No_placeholders"));
}

// This main creates a QCoreApplication, so the tests need no display. The moc file is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestValidators)
#include "tst_validators.moc"
