/*
 * Checks how descriptors translate between what a user types and sees and what the settings object
 * stores. Typed text is converted from the shown unit to the source unit, rounded and written; a
 * change of the source comes back and is shown in the descriptor's decimals. Option lists keep
 * their index and swap texts with the unit, and a value connected to such a list follows it. Some
 * tests use the application's shared settings and set the start values they depend on, others use
 * the box, whose Choice is reset by init.
 */
#include <QtTest>

#include <QPushButton>

#include "DescriptorFixtures.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/Validator.h"
#include "propertyinfo/EnumWithDifferentUnitsPropertyInfo.h"
#include "propertyinfo/ValueFromEnumPropertyInfo.h"

using namespace DescriptorFixtures;

class TestValuePropertyInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void typedInShownUnit();
    void validatorBoundsInShownUnit();
    void typedInSourceUnit();
    void numbersByValidatorKind_data();
    void numbersByValidatorKind();
    void textKeepsUnderscores();
    void sourceChangesShown();
    void sourceNumberInShownDecimals_data();
    void sourceNumberInShownDecimals();
    void refusedMetadata();
    void optionsFollowShownUnit();
    void unitListOfAnotherLength();
    void valueFollowsOptionList();

private:
    // These helpers reach into application-wide objects, so a number written through them is still
    // there in the following tests.
    ESAlertSetup* alertSetup() const { return ESDataClass::instance()->getSetup()->getAlertSetup(); }
    EsTransducerSetup* transducerSetup() const
    {
        return ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()->TransducerSetup1();
    }
    ESOtherLocalSettings* otherLocalSettings() const
    {
        return ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
    }
    TestBox box;
};

void TestValuePropertyInfo::init()
{
    // sourceChangesShown leaves Choice invalid, so validity has to be restored and not just the
    // number.
    box.setPropertyValid("Choice", true);
    box.setChoice(0);
}

void TestValuePropertyInfo::typedInShownUnit()
{
    alertSetup()->setAlarmShallow(10.0);
    ValuePropertyInfo info(metadataOf(*alertSetup(), "AlarmShallow"), alertSetup());
    QPushButton button;
    info.setButton(&button);
    info.setUnit("ft");
    RecordLog records;
    QSignalSpy values(&info, &PropertyInfo::valueChanged);
    // 10 ft are 3.048 m, which one decimal turns into 3.0 for the source. Converted back, 3.0 m
    // would read 9.8 ft, but the user must keep seeing the 10.0 that was typed, so the echo of the
    // write may not replace the shown number.
    info.setValue("10");
    QCOMPARE(alertSetup()->AlarmShallow(), 3.0);
    QCOMPARE(records.records(), QStringList{"Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=3.0"});
    QCOMPARE(emitted(values), (QList<QList<QVariant>>{{"10.0"}}));
    QCOMPARE(info.getValue(), QString("10.0"));
    QCOMPARE(button.text(), QString("10.0 ft"));

    ValuePropertyInfo sameUnits(metadataOf(*alertSetup(), "AlarmShallow"), alertSetup());
    QSignalSpy sameUnitValues(&sameUnits, &PropertyInfo::valueChanged);
    sameUnits.setValue("2.5");
    QCOMPARE(alertSetup()->AlarmShallow(), 2.5);
    QCOMPARE(emitted(sameUnitValues), (QList<QList<QVariant>>{{"2.5"}}));
    info.setButton(nullptr);
}

void TestValuePropertyInfo::validatorBoundsInShownUnit()
{
    ValuePropertyInfo info(metadataOf(*alertSetup(), "AlarmShallow"), alertSetup());
    info.setUnit("ft");
    info.updateGUI();
    // The upper bound of 100 m is 328.08 ft, so 328 is inside and 329 outside.
    QVERIFY(info.getValidator()->validate("328"));
    QVERIFY(!info.getValidator()->validate("329"));
    // The way back must give exactly 100 again, with no rounding left over from the feet.
    info.setUnit("m");
    info.updateGUI();
    QVERIFY(info.getValidator()->validate("100"));
    QVERIFY(!info.getValidator()->validate("101"));
}

void TestValuePropertyInfo::typedInSourceUnit()
{
    ValuePropertyInfo info(metadataOf(*alertSetup(), "AlarmShallow"), alertSetup());
    info.setUnit("ft");
    RecordLog records;
    // This text is in metres whatever unit is shown, so 3 is stored as it is. It then shows as 3.0
    // / 0.3048 = 9.84, rounded to 9.8, whereas the same 3.0 m reads 10.0 after being typed in
    // feet.
    info.setValueInSourceUnit("3");
    QCOMPARE(alertSetup()->AlarmShallow(), 3.0);
    QCOMPARE(records.records(), QStringList{"Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=3.0"});
    QCOMPARE(info.getValue(), QString("9.8"));
}

void TestValuePropertyInfo::numbersByValidatorKind_data()
{
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    // Text that is not a whole number becomes 0; it is neither cut to 12 nor rounded to 13.
    QTest::newRow("int, no integer") << "name=Choice validator=int;0;100" << "12.9" << QVariant(0) << "0";
    QTest::newRow("int") << "name=Choice validator=int;0;100" << "12" << QVariant(12) << "12";
    // The largest 32-bit unsigned number, which a detour through a signed int would lose.
    QTest::newRow("uint") << "name=Count validator=uint;0;4294967295" << "4294967295" << QVariant(4294967295u)
                          << "4294967295";
    // The rounding applies to the stored number as well as to the shown one.
    QTest::newRow("real with set decimals") << "name=Depth validator=float;0;10 numberOfDecimals=2" << "1.256"
                                            << QVariant(1.26) << "1.26";
    QTest::newRow("real, no number") << "name=Depth validator=float;0;10" << "abc" << QVariant(0.0) << "0.0";
    // 10 ft are 3.048 m, stored as the whole number 3. Back in feet that is 9.84, which without
    // decimals reads 10 again.
    QTest::newRow("int in feet, whole metres stored")
        << "name=Choice validator=int;0;100 unit=m measurement=depth changeable=true" << "10" << QVariant(3) << "10";
}

void TestValuePropertyInfo::numbersByValidatorKind()
{
    QFETCH(QString, metadata);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    ValuePropertyInfo info(metadata, &box);
    if (metadata.contains("measurement=depth"))
        info.setUnit("ft");
    info.setValue(typed);
    // The name in the metadata selects the property to read back: Choice, Count or Depth.
    QCOMPARE(box.property(info.getName().toLatin1().constData()), stored);
    QTEST(info.getValue(), "shown");
}

void TestValuePropertyInfo::textKeepsUnderscores()
{
    ValuePropertyInfo info("name=Label isNumeric=false validator=regex;[A-Za-z_]+", &box);
    QVERIFY(!info.isNumeric());
    QVERIFY(!info.isIp());
    // Underscores turn into blanks only in the text for display. The stored value and getValue
    // keep them, so what is read can be written again unchanged.
    info.setValue("Not_Tested");
    QCOMPARE(box.getLabel(), QString("Not_Tested"));
    QCOMPARE(info.getValue(), QString("Not_Tested"));
    QCOMPARE(info.getText(), QString("Not Tested "));

    // The flag is also understood in capitals, while a word such as maybe makes the constructor
    // throw, as refusedMetadata shows.
    ValuePropertyInfo address("name=Label isNumeric=FALSE isIp=true validator=ip", &box);
    QVERIFY(address.isIp());
}

void TestValuePropertyInfo::sourceChangesShown()
{
    box.setChoice(5);
    ValuePropertyInfo info("name=Choice validator=int;0;100", &box);
    QSignalSpy values(&info, &PropertyInfo::valueChanged);
    QSignalSpy texts(&info, &PropertyInfo::textChanged);
    box.setChoice(5);
    QCOMPARE(values.count(), 0);
    QCOMPARE(texts.count(), 0);

    box.setChoice(7);
    QCOMPARE(emitted(values), (QList<QList<QVariant>>{{"7"}}));
    QCOMPARE(emitted(texts), (QList<QList<QVariant>>{{"7 "}}));

    box.setPropertyValid("Choice", false);
    // The number is the same as before, but the setting has become invalid in between, so the text
    // changes to -/-. Just the display is affected: the box still holds 7.
    box.setChoice(7);
    QCOMPARE(emitted(texts).last(), QList<QVariant>{"-/-"});
    QCOMPARE(info.getText(), QString("-/-"));
    QCOMPARE(box.getChoice(), 7);
}

void TestValuePropertyInfo::sourceNumberInShownDecimals_data()
{
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<double>("source");
    QTest::addColumn<QString>("value");
    const QString real = "name=Depth validator=float;-100000;100000";
    QTest::newRow("one decimal by default") << real << 12.26 << "12.3";
    // In a double this sum is slightly more than 0.3, and the extra digits must not show.
    QTest::newRow("a sum that is not exact") << real << 0.1 + 0.2 << "0.3";
    QTest::newRow("a whole number") << real << 488.0 << "488.0";
    // Six significant digits, the default of QString::number, would give 123457 here. The number
    // also lies outside the validator's bounds, which are not applied to what the source holds.
    QTest::newRow("large, many digits") << real << 123456.789 << "123456.8";
    // A plain conversion would show this in exponent form.
    QTest::newRow("tiny") << real << 1e-7 << "0.0";
    QTest::newRow("negative") << real << -3.96 << "-4.0";
    QTest::newRow("set decimals") << real + " numberOfDecimals=3" << 2.0 / 3.0 << "0.667";
    QTest::newRow("no decimals") << real + " numberOfDecimals=0" << 7.6 << "8";
    QTest::newRow("int kind reads a whole number") << "name=Depth validator=int;0;100" << 42.0 << "42";
}

// A number the setting holds (received, or the echo of one the descriptor wrote) is shown in the descriptor's
// decimals.
void TestValuePropertyInfo::sourceNumberInShownDecimals()
{
    QFETCH(QString, metadata);
    QFETCH(double, source);
    // Another number when the descriptor is made: the source's number is a change it shows.
    box.setDepth(99999.0);
    ValuePropertyInfo info(metadata, &box);
    box.setDepth(source);
    QTEST(info.getValue(), "value");
}

void TestValuePropertyInfo::refusedMetadata()
{
    QCOMPARE(thrownText([&] { ValuePropertyInfo info("name=Choice validator=int;0;5 isNumeric=maybe", &box); }),
             QString("wrong isNumeric parameter"));
    // Announced before the call that logs it. The text has to match letter for letter, and the
    // test fails if the message does not come.
    QTest::ignoreMessage(QtDebugMsg, "Choice validator nulltpr!");
    QCOMPARE(thrownText([&] { ValuePropertyInfo info("name=Choice validator=bogus;1;2", &box); }),
             QString("wrong value property info parameters"));
}

// The index stays; the texts and the values in metres follow the shown unit.
void TestValuePropertyInfo::optionsFollowShownUnit()
{
    transducerSetup()->setRange(6);
    EnumWithDifferentUnitsPropertyInfo range(metadataOf(*transducerSetup(), "Range"), transducerSetup());
    RecordLog records;
    QSignalSpy writes(transducerSetup(), &EsTransducerSetup::RangeChanged);
    QSignalSpy values(&range, &PropertyInfo::valueChanged);
    // Each row holds the unit, the text, the value in metres and the value in the shown unit, for
    // index 6. 650 ft are 198.12 m, given as 198, and 100 fm are 182.88 m, given as 183. The last
    // row returns to metres to show that 200 comes back and not a converted 198.
    const QList<QStringList> table{
        {"m", "200 m", "200", "200"},
        {"ft", "650 ft", "198", "650"},
        {"fm", "100 fm", "183", "100"},
        {"m", "200 m", "200", "200"},
    };
    for (const QStringList& row : table) {
        range.setUnit(row.at(0));
        range.updateGUI();
        QCOMPARE(range.getText(), row.at(1));
        QCOMPARE(range.getCurrentValue(), row.at(2));
        QCOMPARE(range.getCurrentValueToDisplay(), row.at(3));
        QCOMPARE(emitted(values).last(), QList<QVariant>{row.at(3)});
    }
    QCOMPARE(range.getCurrentIndex(), 6);
    // A change of unit is announced to those who show the value, but it is not a change of the
    // setting: nothing is written or recorded.
    QCOMPARE(writes.count(), 0);
    QCOMPARE(records.count(), 0);
}

void TestValuePropertyInfo::unitListOfAnotherLength()
{
    box.setChoice(1);
    EnumWithDifferentUnitsPropertyInfo info(
        "name=Choice unit=m measurement=depth changeable=true enumList=5;10 enumListMeters=5;10 enumListFeet=15",
        &box);
    // A list with one entry has nothing for index 1, so it is not taken over and the options 5 and
    // 10 stay.
    QTest::ignoreMessage(QtDebugMsg, "Choice: the options for \"ft\" are 1, not 2; the shown options stay");
    info.setUnit("ft");
    info.updateGUI();
    QCOMPARE(info.getText(), QString("10 ft"));
    // The option that stayed is read in the new unit: 10 ft are 3.048 m, given as 3.0.
    QCOMPARE(info.getCurrentValue(), QString("3.0"));
}

void TestValuePropertyInfo::valueFollowsOptionList()
{
    ESOtherLocalSettings* local = otherLocalSettings();
    local->setHistoryRange(6);
    EnumWithDifferentUnitsPropertyInfo historyRange(metadataOf(*local, "HistoryRange"), local);
    ValueFromEnumPropertyInfo historyRangeValue(metadataOf(*local, "HistoryRangeValue"), local);
    // Connected before the first updateGUI below, because the list's announcements are what
    // carries its value over to this setting.
    historyRangeValue.connectToEnumPropertyInfo(&historyRange);
    QVERIFY(historyRangeValue.isLocal());

    historyRange.updateGUI();
    QCOMPARE(local->getHistoryRangeValue(), 500.0);
    historyRange.setUnit("ft");
    historyRange.updateGUI();
    // 1600 ft are 487.68 m, stored as whole metres. The index has stayed at 6, which was 500 in
    // metres.
    QCOMPARE(local->getHistoryRangeValue(), 488.0);
    QCOMPARE(historyRangeValue.getText(), QString("1600 ft"));
    // Saved within the second of the last save: written once the writer's held-back saves are.
    CoalescedSetupWriter::instance()->flush();
    QVERIFY(DataClassChecks::fileText("Setup_Files/HDX 200/CU_OtherLocalSettings.txt").contains("HistoryRangeValue=488.00"));

    QSignalSpy writes(local, &ESOtherLocalSettings::HistoryRangeValueChanged);
    // 1600.05 ft are 487.70 m, again 488 in whole metres. That equals the stored number, so there
    // is no write, and the shown value is still 1600.
    historyRangeValue.enumValueChanged("1600.05");
    historyRangeValue.updateGUI();
    QCOMPARE(writes.count(), 0);
    QCOMPARE(historyRangeValue.getValue(), QString("1600"));
}

QTEST_MAIN(TestValuePropertyInfo)
#include "tst_valuepropertyinfo.moc"
