/*
 * Checks single descriptors, each built on the spot from a metadata text and a source object,
 * without the descriptor tree. The cases cover reading the metadata, building validators from
 * their text, the displayed name, unit conversion and the binding to the source property. Expected
 * failures are compared by the text of the thrown error, with an empty text for no error. Most
 * descriptors sit on the shared TestBox, a few on the alert setup, and the cases that switch the
 * auto functions leave the option at 1.
 */
#include <QtTest>

#include <memory>

#include "DescriptorFixtures.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/FloatValidator.h"
#include "data/IpValidator.h"
#include "data/UintValidator.h"
#include "propertyinfo/EnumPropertyInfo.h"

using namespace DescriptorFixtures;

class TestPropertyInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsMetadata_data();
    void readsMetadata();
    void alarmShallowValidator();
    void refusesMetadata_data();
    void refusesMetadata();
    void validatorTextFailures_data();
    void validatorTextFailures();
    void validatorTextsBuilt();
    void displayedNameAndAutoMark_data();
    void displayedNameAndAutoMark();
    void autoModeFalseConnectsNothing();
    void integrityReportsChanges();
    void unitConversion_data();
    void unitConversion();
    void bindsToSourceProperty_data();
    void bindsToSourceProperty();

private:
    ESAlertSetup* alertSetup() const { return ESDataClass::instance()->getSetup()->getAlertSetup(); }
    // Source object for most descriptors. As a member it outlives them, since they are locals of
    // the single cases, but values written to it stay for later rows.
    TestBox box;
};

void TestPropertyInfo::initTestCase()
{
    // The data model must exist before the first row is built, because readsMetadata_data already
    // reads the metadata of the alert setup.
    ESDataClass::instance();
}

void TestPropertyInfo::readsMetadata_data()
{
    QTest::addColumn<bool>("overAlertSetup");
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("displayedName");
    QTest::addColumn<QString>("longPress");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("protectedSetting");
    QTest::addColumn<bool>("localSetting");

    // This row takes the text from the real class and not from a literal, so it also fails when
    // the metadata of AlarmShallow changes. The displayed name ends in a blank because the suffix
    // that would follow is empty.
    QTest::newRow("AlarmShallow") << true << metadataOf(*alertSetup(), "AlarmShallow") << "AlarmShallow"
                                  << "Alarm Shallow (Keel) " << "Change;Default:10" << "m" << false << false;
    // Tag names are read without regard to case. Without nameToDisplay the name itself is
    // displayed.
    QTest::newRow("tag in capitals") << false << "NAME=Depth" << "Depth" << "Depth " << "" << "" << false << false;
    QTest::newRow("onlyLongPress is also a long press")
        << false << "name=Choice onlyLongPress=true" << "Choice" << "Choice " << "true" << "" << false << false;
    // The item is split at each "=", and only the part after the first one is kept:
    // "longPress=a=b" gives "a".
    QTest::newRow("a second = ends the value")
        << false << "name=Choice longPress=a=b" << "Choice" << "Choice " << "a" << "" << false << false;
    // The item "stray" has no "=" and is ignored, the second unit replaces the first, and the
    // underscores of the displayed name become blanks.
    QTest::newRow("items without = passed over, later items win")
        << false << "name=Count stray unit=kn unit=m/s nameToDisplay=Number_of_pings" << "Count"
        << "Number of pings " << "" << "m/s" << false << false;
    // Flag values are compared without case, so TRUE sets the flag, and False in the next row is a
    // valid value, not an error.
    QTest::newRow("isProtected=TRUE") << false << "name=Choice isProtected=TRUE" << "Choice" << "Choice " << ""
                                      << "" << true << false;
    QTest::newRow("flags false") << false << "name=Choice isProtected=false isLocal=False" << "Choice"
                                 << "Choice " << "" << "" << false << false;
    QTest::newRow("isLocal=true") << false << "name=Choice isLocal=true" << "Choice" << "Choice " << "" << ""
                                  << false << true;
}

void TestPropertyInfo::readsMetadata()
{
    QFETCH(bool, overAlertSetup);
    QFETCH(QString, metadata);
    // The cast gives both branches the common type QObject*, which the compiler does not find by
    // itself for two unrelated classes.
    QObject* source = overAlertSetup ? static_cast<QObject*>(alertSetup()) : &box;
    EnumPropertyInfo info(metadata, source);
    QTEST(info.getName(), "name");
    QTEST(info.getDisplayedName(), "displayedName");
    QTEST(info.getLongPress(), "longPress");
    QTEST(info.getUnit(), "unit");
    QTEST(info.isProtected(), "protectedSetting");
    QTEST(info.isLocal(), "localSetting");
    QCOMPARE(info.getSourceObject(), source);
}

void TestPropertyInfo::alarmShallowValidator()
{
    PlainPropertyInfo info(metadataOf(*alertSetup(), "AlarmShallow"), alertSetup());
    auto* validator = dynamic_cast<FloatValidator*>(info.getValidator());
    QVERIFY(validator);
    // The range runs from 1.0 to 100.0 with both ends included. 0.0 is accepted as a single extra
    // value outside it, which 0.5 shows: it lies between the two and is refused.
    for (const QString& accepted : QStringList{"0.0", "1.0", "100.0"})
        QVERIFY2(validator->validate(accepted), qPrintable(accepted));
    for (const QString& refused : QStringList{"0.5", "100.1"})
        QVERIFY2(!validator->validate(refused), qPrintable(refused));
}

void TestPropertyInfo::refusesMetadata_data()
{
    // Each row has one fault. An empty name counts as a missing one, and a flag takes nothing but
    // true or false. The last row shows that an error in the validator text comes out of the
    // descriptor's constructor unchanged.
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<QString>("error");
    QTest::newRow("no name") << "nameToDisplay=Depth unit=m" << "wrong property info parameters";
    QTest::newRow("empty name") << "name= unit=m" << "wrong property info parameters";
    QTest::newRow("isProtected=yes") << "name=Choice isProtected=yes" << "wrong isProtected parameter";
    QTest::newRow("isLocal=maybe") << "name=Choice isLocal=maybe" << "wrong isLocal parameter";
    QTest::newRow("validator fault") << "name=Choice validator=float;1" << "wrong max parameter";
}

void TestPropertyInfo::refusesMetadata()
{
    QFETCH(QString, metadata);
    QFETCH(QString, error);
    // The descriptor is built inside the lambda because it is the constructor that throws.
    QCOMPARE(thrownText([&] { EnumPropertyInfo info(metadata, &box); }), error);
}

void TestPropertyInfo::validatorTextFailures_data()
{
    QTest::addColumn<QString>("validatorText");
    QTest::addColumn<QString>("error");
    QTest::newRow("float") << "float" << "wrong min parameter";
    // The minimum is present here and the maximum is not, so the error names the first parameter
    // that cannot be read.
    QTest::newRow("float;1") << "float;1" << "wrong max parameter";
    // This text has two faults, a minimum that is no number and too many parameters. The minimum
    // is reported, so the limits are read before the parameters are counted; with a good minimum
    // the next row reports the count.
    QTest::newRow("bad min before bad count") << "int;x;5;a;b;c" << "wrong min parameter";
    QTest::newRow("int count") << "int;0;5;a;b;c" << "wrong int validator parameters";
    QTest::newRow("uint count") << "uint;0;1;a;b" << "wrong uint validator parameters";
    QTest::newRow("special value") << "float;1;2;m;x" << "wrong additional value parameter";
    QTest::newRow("regex") << "regex" << "wrong regex validator parameters";
    // Too many parameters are refused with the same text as too few in the row above.
    QTest::newRow("regex;a;b;c") << "regex;a;b;c" << "wrong regex validator parameters";
    QTest::newRow("ip;a;b") << "ip;a;b" << "wrong ip validator parameters";
    QTest::newRow("sfi") << "sfi" << "wrong sfi validator parameters";
}

void TestPropertyInfo::validatorTextFailures()
{
    QFETCH(QString, validatorText);
    QTEST(thrownText([&] { PropertyInfo::createValidator(validatorText); }), "error");
}

void TestPropertyInfo::validatorTextsBuilt()
{
    std::unique_ptr<Validator> unknown;
    // An unknown kind is no error: nothing is thrown and the result is null, so a caller has to
    // check the pointer.
    QCOMPARE(thrownText([&] { unknown = PropertyInfo::createValidator("bogus;1;2"); }), QString());
    QVERIFY(!unknown);

    // The kind is read without regard to case, and this one needs no parameters. The error message
    // is there before anything has been validated.
    const std::unique_ptr<Validator> ip = PropertyInfo::createValidator("IP");
    QVERIFY(dynamic_cast<IpValidator*>(ip.get()));
    QCOMPARE(ip->errorMessage(), QString("- Invalid value!"));

    // The upper limit is the largest 32-bit unsigned number, which would not fit a signed int, so
    // limit and input must both be read as unsigned.
    const std::unique_ptr<Validator> fullRange = PropertyInfo::createValidator("uint;0;4294967295");
    QVERIFY(dynamic_cast<UintValidator*>(fullRange.get()));
    QVERIFY(fullRange->validate("4294967295"));
}

void TestPropertyInfo::displayedNameAndAutoMark_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("withSuffix");
    QTest::addColumn<QString>("autoOn");
    // The name is followed by a blank and the suffix, then by a blank and the mark. With an empty
    // suffix both blanks remain, hence the two before "(A)".
    QTest::newRow("suffix Ch1") << "Ch1" << "Gain Ch1" << "Gain Ch1 (A)";
    QTest::newRow("no suffix") << "" << "Gain " << "Gain  (A)";
}

// Every auto-functions write announces the name, also a repeated one.
void TestPropertyInfo::displayedNameAndAutoMark()
{
    QFETCH(QString, suffix);
    QFETCH(QString, withSuffix);
    QFETCH(QString, autoOn);
    ESOptionsSetup* options = PropertyInfo::optionsSetup();
    // The option is set before the descriptor is built so that the name starts without the mark.
    // The value 1 means unmarked and 0 means marked.
    options->setAutoFunctions(1);
    PlainPropertyInfo info("name=Choice nameToDisplay=Gain autoMode=true", &box);
    QVERIFY(info.isAutoMode());
    QCOMPARE(info.getDisplayedName(), QString("Gain "));
    QSignalSpy names(&info, &PropertyInfo::displayedNameChanged);

    info.setNameSuffix(suffix);
    options->setAutoFunctions(0);
    options->setAutoFunctions(0);
    options->setAutoFunctions(1);
    // Four signals are expected: one for the suffix, one for each write of 0 although the second
    // changes nothing, and one for the return to 1.
    QCOMPARE(emitted(names), (QList<QList<QVariant>>{{withSuffix}, {autoOn}, {autoOn}, {withSuffix}}));
    QCOMPARE(info.getNameSuffix(), suffix);
}

void TestPropertyInfo::autoModeFalseConnectsNothing()
{
    // With autoMode=false neither write of the option may reach the name, so the count stays at
    // zero for a change in both directions.
    PlainPropertyInfo info("name=Choice nameToDisplay=Gain autoMode=false", &box);
    QSignalSpy names(&info, &PropertyInfo::displayedNameChanged);
    PropertyInfo::optionsSetup()->setAutoFunctions(0);
    PropertyInfo::optionsSetup()->setAutoFunctions(1);
    QVERIFY(!info.isAutoMode());
    QCOMPARE(names.count(), 0);
}

void TestPropertyInfo::integrityReportsChanges()
{
    PlainPropertyInfo info("name=Choice", &box);
    QSignalSpy integrity(&info, &PropertyInfo::integrityChanged);
    info.setIntegrity(true);
    info.setIntegrity(false);
    info.setIntegrity(false);
    info.setIntegrity(true);
    // Integrity starts as true, so the first call is silent, and the repeated false is silent too.
    // Only the two real changes are announced.
    QCOMPARE(emitted(integrity), (QList<QList<QVariant>>{{false}, {true}}));
    // The value check is kept apart from integrity and holds for a descriptor that has no check of
    // its own in its metadata.
    QVERIFY(info.isValueOk());
}

void TestPropertyInfo::unitConversion_data()
{
    QTest::addColumn<QString>("extraItems");
    QTest::addColumn<QString>("shownUnit");
    QTest::addColumn<bool>("toSource");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("converted");
    const QString depthInMetres = QStringLiteral("unit=m measurement=depth changeable=true");
    // From 100 up the decimals are dropped: 200 m is 656.17 ft and gives "656", while 12.5 m is
    // 41.01 ft and gives "41.0".
    QTest::newRow("from 100 up without decimals") << depthInMetres << "ft" << false << "200" << "656";
    QTest::newRow("below 100 one decimal") << depthInMetres << "ft" << false << "12.5" << "41.0";
    // The limit of 100 is not applied to the magnitude, so -164.04 keeps its decimal.
    QTest::newRow("negative keeps a decimal") << depthInMetres << "ft" << false << "-50" << "-164.0";
    QTest::newRow("three decimals, to the source unit")
        << depthInMetres + " numberOfDecimals=3" << "ft" << true << "10" << "3.048";
    // The dropping of decimals wins over numberOfDecimals: 250.5 m is 821.85 ft and gives "822",
    // not "821.850".
    QTest::newRow("three decimals, from 100 up none")
        << depthInMetres + " numberOfDecimals=3" << "ft" << false << "250.5" << "822";
    // A number of decimals that is not an integer, or is negative as in the next row, counts as
    // zero and not as the usual one decimal.
    QTest::newRow("decimals no integer") << depthInMetres + " numberOfDecimals=x" << "ft" << false << "12.5" << "41";
    QTest::newRow("negative decimals") << depthInMetres + " numberOfDecimals=-3" << "ft" << false << "12.5" << "41";
    // A text that is no number passes through unchanged in either direction, so the sign for an
    // invalid value survives the conversion.
    QTest::newRow("invalid value text") << depthInMetres << "ft" << false << "-/-" << "-/-";
    QTest::newRow("no number") << depthInMetres << "ft" << true << "abc" << "abc";
    QTest::newRow("speed") << "unit=kn measurement=speed changeable=true" << "m/s" << false << "10" << "5.1";
    // Of the measurements tried only depth and speed are converted. Distance is not, even when it
    // is marked as changeable and the units differ.
    QTest::newRow("distance never") << "unit=m measurement=distance changeable=true" << "ft" << false << "200" << "200";
    // The value of measurement must match in case, although the tag names need not.
    QTest::newRow("measurement compared with its case")
        << "unit=m measurement=Depth changeable=true" << "ft" << false << "200" << "200";
    QTest::newRow("changeable=false never") << "unit=m measurement=depth changeable=false" << "ft" << false << "200"
                                            << "200";
    // With equal units the text is returned as it is, without rounding.
    QTest::newRow("equal units unchanged") << depthInMetres << "m" << false << "12.34567" << "12.34567";
}

void TestPropertyInfo::unitConversion()
{
    QFETCH(QString, extraItems);
    QFETCH(QString, shownUnit);
    QFETCH(bool, toSource);
    QFETCH(QString, text);
    PlainPropertyInfo info("name=Depth " + extraItems, &box);
    // Only the shown unit changes. The source unit stays the one from the metadata, and the two
    // together give the conversion its direction.
    info.setUnit(shownUnit);
    QCOMPARE(info.getUnit(), shownUnit);
    QTEST(toSource ? info.convertToSourceUnit(text) : info.convertToDisplayUnit(text), "converted");
}

void TestPropertyInfo::bindsToSourceProperty_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("int") << "Choice" << QVariant(int(-3)) << true;
    // The value is above the largest signed int, so it arrives intact only if it is never passed
    // through one.
    QTest::newRow("uint") << "Count" << QVariant(uint(4000000000u)) << true;
    QTest::newRow("double") << "Depth" << QVariant(12.25) << true;
    QTest::newRow("QString") << "Label" << QVariant(QString("Keel")) << true;
    // A bool or a string list is not among the bound types: the descriptor can be built on such a
    // property but gets no values from it.
    QTest::newRow("bool") << "Flag" << QVariant(true) << false;
    QTest::newRow("QStringList") << "Names" << QVariant(QStringList{"a", "b"}) << false;
}

// Each write arrives, also an unchanged one, with the value in its own type.
void TestPropertyInfo::bindsToSourceProperty()
{
    QFETCH(QString, property);
    QFETCH(QVariant, written);
    QFETCH(bool, reaches);
    // The constructor makes the connection, so the descriptor must exist before the writes.
    PlainPropertyInfo info("name=" + property, &box);
    box.setProperty(property.toLatin1().constData(), written);
    box.setProperty(property.toLatin1().constData(), written);
    const QList<QVariant> expected = reaches ? QList<QVariant>{written, written} : QList<QVariant>{};
    QCOMPARE(info.reads, expected);
    // Comparing two QVariants may convert between number types, so an int that arrived as a double
    // could pass the comparison above. The type is therefore checked on its own.
    for (const QVariant& read : info.reads)
        QCOMPARE(read.userType(), written.userType());
}

// Runs with a QCoreApplication alone, so these cases need no display.
QTEST_GUILESS_MAIN(TestPropertyInfo)
#include "tst_propertyinfo.moc"
