/*
 * Calls the functions of HdxSettingConstraints directly and checks how a change to one echosounder
 * setting narrows the options, validator limits or values of others. Setting values come from the
 * ESDataClass singleton, while option limits and validators come from the descriptors of
 * ESDataInfoClass. Both outlive a single test, so state carries over between rows, and many tests
 * first set a start value that differs from the expected result. Signal spies are created after
 * that preparation, so that they record only the rule's own effects. The last test feeds extreme
 * values to the rules and checks that the narrowed lists stay within their options.
 */
#include <QtTest>

#include <climits>

#include "app/HdxSettingConstraints.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/FloatValidator.h"
#include "data/IntValidator.h"
#include "data/SerializableClass.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"

namespace {

SetupDataInfo* descriptors()
{
    return ESDataInfoClass::instance()->getSetupDataInfo();
}

// Stops the whole program when the descriptor is missing, so callers can use the result without a
// null check. A misspelt property or group therefore ends the run with its name in the message.
EnumPropertyInfo* enumInfo(const QString& property, const QString& group)
{
    EnumPropertyInfo* info = descriptors()->getEnumPropertyInfo(property, group);
    if (!info)
        qFatal("no enumerated descriptor %s of %s", qPrintable(property), qPrintable(group));
    return info;
}

// A missing descriptor and a validator of another type both end in a null pointer here, and so in
// the same fatal message. The returned validator is the descriptor's own, so a limit changed by a
// rule is visible through a pointer fetched earlier.
template <typename ValidatorType>
ValidatorType* validatorOf(const QString& property, const QString& group)
{
    ValuePropertyInfo* info = descriptors()->getValuePropertyInfo(property, group);
    auto* validator = info ? dynamic_cast<ValidatorType*>(info->getValidator()) : nullptr;
    if (!validator)
        qFatal("no validator of the expected kind on %s of %s", qPrintable(property), qPrintable(group));
    return validator;
}

// Names the descriptor group of one transducer: channel 2 gives "TransducerSetup2".
QString group(int channel)
{
    return QStringLiteral("TransducerSetup%1").arg(channel);
}

ESAlertSetup* alertSetup()
{
    return ESDataClass::instance()->getSetup()->getAlertSetup();
}

ESOptionsSetup* options()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

// The single-property records that leave for the junction box.
QStringList sentRecords(const QSignalSpy& spy)
{
    // Each entry of the spy is the argument list of one emission, and the record text is its first
    // argument.
    QStringList records;
    for (const QList<QVariant>& arguments : spy)
        records << arguments.at(0).toString();
    return records;
}

// The values each signal carried, in order.
QList<int> values(const QSignalSpy& spy)
{
    // Keeps repeated values, so comparing the result with a list checks the number of emissions
    // and their order as well as the values.
    QList<int> result;
    for (const QList<QVariant>& arguments : spy)
        result << arguments.at(0).toInt();
    return result;
}

} // namespace

// The echosounder's rules that narrow the choices of one setting when another changes.
class TestHdxSettingConstraints : public QObject
{
    Q_OBJECT

private slots:
    // Asks for the descriptor singleton before the first test, so that it already exists when the
    // rules and helpers use it.
    void initTestCase() { ESDataInfoClass::instance(); }

    void partNumberSetsTheTransducerModel_data();
    void partNumberSetsTheTransducerModel();
    void samePartNumberWritesAndSignalsAgain();
    void frequenciesLimitTheSensorFrequency_data();
    void frequenciesLimitTheSensorFrequency();
    void maxPowerLimitsThePowerValidator();
    void maxRangeLimitsRange_data();
    void maxRangeLimitsRange();
    void samplingResolutionLimitsTheBlankingDistance();
    void switchingRangesLimitEachOther();
    void alertDeepShowsOffAtZero_data();
    void alertDeepShowsOffAtZero();
    void alarmShallowRaisesTheDeepAlertMinimum();
    void alertIdFollowsTheAlertType_data();
    void alertIdFollowsTheAlertType();
    void fontSizeIsSharedByPagesAToC();
    void simulationStateThreeExcludesAutoFunctions_data();
    void simulationStateThreeExcludesAutoFunctions();
    void unitChangeAnnouncesBothRanges();
    void valuesOutsideTheOptionsKeepTheChoicesWithinThem_data();
    void valuesOutsideTheOptionsKeepTheChoicesWithinThem();
};

void TestHdxSettingConstraints::partNumberSetsTheTransducerModel_data()
{
    // The last two columns are the highest index that may still be chosen, not a distance. A
    // maxRangeLimit of 3, for example, leaves the MaxRange options 0 to 3.
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("partNo");
    QTest::addColumn<QList<int>>("frequencies"); // SensorFrequency, SensorFrequencyLow, SensorFrequencyHigh
    QTest::addColumn<int>("maxPower");
    QTest::addColumn<int>("maxRangeLimit");
    QTest::addColumn<int>("lowFrequencySwitchLimit");

    QTest::newRow("TRA200") << 1 << 0 << QList<int>{0, 0, 0} << 100 << 2 << 22;
    QTest::newRow("Other_200") << 2 << 9 << QList<int>{0, 0, 0} << 100 << 2 << 22;
    QTest::newRow("TRA050") << 1 << 3 << QList<int>{1, 1, 1} << 100 << 3 << 22;
    QTest::newRow("Other_50") << 2 << 10 << QList<int>{1, 1, 1} << 100 << 3 << 22;
    // The only row whose low and high frequencies differ: low is index 1 and high is index 0, and
    // the sensor frequency takes the high one. It is also the only row with a switching limit of
    // 8.
    QTest::newRow("TRB50200 dual frequency") << 1 << 5 << QList<int>{0, 1, 0} << 100 << 3 << 8;
    QTest::newRow("TRA038") << 2 << 6 << QList<int>{2, 2, 2} << 100 << 4 << 22;
    QTest::newRow("TRA024") << 1 << 7 << QList<int>{7, 7, 7} << 100 << 6 << 22;
    // The only row that limits the power to 50 percent; the others expect 100.
    QTest::newRow("TRK5018 half power") << 2 << 8 << QList<int>{1, 1, 1} << 50 << 3 << 22;
    QTest::newRow("Other") << 1 << 11 << QList<int>{0, 0, 0} << 100 << 7 << 22;
    // Part numbers without an entry of their own, above or below the known ones, get the same
    // results as 11.
    QTest::newRow("12 acts as Other") << 2 << 12 << QList<int>{0, 0, 0} << 100 << 7 << 22;
    QTest::newRow("100 acts as Other") << 1 << 100 << QList<int>{0, 0, 0} << 100 << 7 << 22;
    QTest::newRow("-1 acts as Other") << 2 << -1 << QList<int>{0, 0, 0} << 100 << 7 << 22;
}

void TestHdxSettingConstraints::partNumberSetsTheTransducerModel()
{
    QFETCH(int, channel);
    QFETCH(int, partNo);
    QFETCH(QList<int>, frequencies);
    QFETCH(int, maxPower);
    QFETCH(int, maxRangeLimit);
    QFETCH(int, lowFrequencySwitchLimit);

    EsTransducerSetup* transducer = HdxSettingConstraints::transducer(channel);
    // The channels are 1 and 2, so 3 - channel is the other one: 3 - 1 = 2 and 3 - 2 = 1.
    EsTransducerSetup* other = HdxSettingConstraints::transducer(3 - channel);
    // Start from values that no row sets, so every write shows.
    transducer->setSensorFrequency(5);
    transducer->setSensorFrequencyLow(5);
    transducer->setSensorFrequencyHigh(5);
    transducer->setMaxPowerPercentage(10);
    // No row expects 5 for either limit, so a rule that wrote to the wrong channel would be
    // noticed in the last two checks.
    enumInfo("MaxRange", group(3 - channel))->setMaxIndex(5, false);
    enumInfo("SwitchToLowFreqBelowRange", group(3 - channel))->setMaxIndex(5, false);
    const int currentMaxRange = transducer->MaxRange();

    QSignalSpy frequency(transducer, &EsTransducerSetup::SensorFrequencyChanged);
    QSignalSpy low(transducer, &EsTransducerSetup::SensorFrequencyLowChanged);
    QSignalSpy high(transducer, &EsTransducerSetup::SensorFrequencyHighChanged);
    QSignalSpy power(transducer, &EsTransducerSetup::MaxPowerPercentageChanged);
    QSignalSpy otherFrequency(other, &EsTransducerSetup::SensorFrequencyChanged);

    HdxSettingConstraints::transducerPartNoChanged(partNo, channel);

    // Comparing whole lists demands exactly one signal for each property. An intermediate value or
    // a second emission would fail even if the final value were right.
    QCOMPARE(values(frequency), QList<int>{frequencies.at(0)});
    QCOMPARE(values(low), QList<int>{frequencies.at(1)});
    QCOMPARE(values(high), QList<int>{frequencies.at(2)});
    QCOMPARE(values(power), QList<int>{maxPower});
    QCOMPARE(transducer->SensorFrequency(), frequencies.at(0));
    QCOMPARE(transducer->SensorFrequencyLow(), frequencies.at(1));
    QCOMPARE(transducer->SensorFrequencyHigh(), frequencies.at(2));
    QCOMPARE(transducer->MaxPowerPercentage(), maxPower);
    QCOMPARE(enumInfo("MaxRange", group(channel))->getMaxIndex(), maxRangeLimit);
    QCOMPARE(enumInfo("SwitchToLowFreqBelowRange", group(channel))->getMaxIndex(), lowFrequencySwitchLimit);
    // Only the choices change: the stored maximum range stays, and the other channel is untouched.
    QCOMPARE(transducer->MaxRange(), currentMaxRange);
    QCOMPARE(otherFrequency.count(), 0);
    QCOMPARE(enumInfo("MaxRange", group(3 - channel))->getMaxIndex(), 5);
    QCOMPARE(enumInfo("SwitchToLowFreqBelowRange", group(3 - channel))->getMaxIndex(), 5);
}

void TestHdxSettingConstraints::samePartNumberWritesAndSignalsAgain()
{
    EsTransducerSetup* transducer = HdxSettingConstraints::transducer(1);
    // Brings the channel to the state of part number 5 before the spies exist, so the second call
    // finds nothing left to change.
    HdxSettingConstraints::transducerPartNoChanged(5, 1);
    QSignalSpy frequency(transducer, &EsTransducerSetup::SensorFrequencyChanged);
    QSignalSpy low(transducer, &EsTransducerSetup::SensorFrequencyLowChanged);
    QSignalSpy high(transducer, &EsTransducerSetup::SensorFrequencyHighChanged);
    QSignalSpy power(transducer, &EsTransducerSetup::MaxPowerPercentageChanged);

    HdxSettingConstraints::transducerPartNoChanged(5, 1);

    // The values are the same as before, yet each of the four signals is emitted once more.
    // Listeners can rely on being told on every call.
    QCOMPARE(values(frequency), QList<int>{0});
    QCOMPARE(values(low), QList<int>{1});
    QCOMPARE(values(high), QList<int>{0});
    QCOMPARE(values(power), QList<int>{100});
}

void TestHdxSettingConstraints::frequenciesLimitTheSensorFrequency_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QList<int>>("skipped");

    // Going by the row names, index 0 stands for 200 kHz and index 1 for 50 kHz. Only these two
    // remain of the eight options.
    QTest::newRow("50 to 200 kHz") << 1 << 1 << 0 << QList<int>{2, 3, 4, 5, 6, 7};
    // With low and high equal, a single option remains: index 2.
    QTest::newRow("one frequency") << 2 << 2 << 2 << QList<int>{0, 1, 3, 4, 5, 6, 7};
    // Indexes do not follow the frequencies: the low one is 7 and the high one is 2. The rule has
    // to leave exactly these two ends, and not treat 7 and 2 as an index range.
    QTest::newRow("24 to 38 kHz") << 2 << 7 << 2 << QList<int>{0, 1, 3, 4, 5, 6};
}

void TestHdxSettingConstraints::frequenciesLimitTheSensorFrequency()
{
    QFETCH(int, channel);
    QFETCH(int, low);
    QFETCH(int, high);
    EsTransducerSetup* transducer = HdxSettingConstraints::transducer(channel);
    transducer->setSensorFrequencyLow(low);
    transducer->setSensorFrequencyHigh(high);
    // Puts the current value among the options that stay allowed, so the check at the end can
    // expect it unchanged.
    transducer->setSensorFrequency(high);

    HdxSettingConstraints::lowOrHighFrequencyChanged(channel);

    // QTEST compares with the column of that name in the current row, which is why "skipped" is
    // not fetched above.
    QTEST(enumInfo("SensorFrequency", group(channel))->getExcludedIndexes(), "skipped");
    // Only the choices change.
    QCOMPARE(transducer->SensorFrequency(), high);
}

void TestHdxSettingConstraints::maxPowerLimitsThePowerValidator()
{
    for (int channel : {1, 2}) {
        // Fetched once, before the rule runs: the rule has to change this validator and not put
        // another in its place.
        auto* validator = validatorOf<IntValidator>("PowerPercentage", group(channel));
        HdxSettingConstraints::maxPowerPercentageChanged(50, channel);
        QCOMPARE(validator->getMaximum(), 50);
        QVERIFY(validator->validate("50"));
        QVERIFY(!validator->validate("51"));
        // Raising the limit must work as well as lowering it. It also leaves both channels at 100
        // for the tests that follow.
        HdxSettingConstraints::maxPowerPercentageChanged(100, channel);
        QVERIFY(validator->validate("100"));
    }
}

void TestHdxSettingConstraints::maxRangeLimitsRange_data()
{
    // Both numbers are indexes, into the MaxRange options and into the Range options. Row "200 m"
    // reads: MaxRange option 0 allows the Range options 0 to 6.
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("maxRange");
    QTest::addColumn<int>("rangeLimit");

    QTest::newRow("200 m") << 1 << 0 << 6;
    QTest::newRow("500 m") << 2 << 2 << 12;
    QTest::newRow("1000 m") << 1 << 3 << 22;
    QTest::newRow("5000 m") << 2 << 7 << 26;
    // An index outside the eight MaxRange options, on either side, is treated like index 3.
    QTest::newRow("index 8 gives 1000 m") << 1 << 8 << 22;
    QTest::newRow("index -1 gives 1000 m") << 2 << -1 << 22;
}

void TestHdxSettingConstraints::maxRangeLimitsRange()
{
    QFETCH(int, channel);
    QFETCH(int, maxRange);
    HdxSettingConstraints::transducerMaxRangeChanged(maxRange, channel);
    QTEST(enumInfo("Range", group(channel))->getMaxIndex(), "rangeLimit");
}

void TestHdxSettingConstraints::samplingResolutionLimitsTheBlankingDistance()
{
    EsTransducerSetup* transducer = HdxSettingConstraints::transducer(2);
    // Remembered because the rule moves only the limit; the stored distance must be the same
    // afterwards.
    const int blanking = transducer->BlankingDistanceInCm();
    auto* validator = validatorOf<IntValidator>("BlankingDistanceInCm", group(2));

    HdxSettingConstraints::samplingResolutionChanged(20, 2);

    // The maximum is 700 cm for each unit of resolution: 20 * 700 = 14000. The limit itself is
    // still accepted, and one more is refused.
    QCOMPARE(validator->getMaximum(), 14000);
    QVERIFY(validator->validate("14000"));
    QVERIFY(!validator->validate("14001"));
    QCOMPARE(transducer->BlankingDistanceInCm(), blanking);
}

void TestHdxSettingConstraints::switchingRangesLimitEachOther()
{
    EnumPropertyInfo* shallow = enumInfo("SwitchToShallowWaterTransAtRange", "OptionsSetup");
    EnumPropertyInfo* deep = enumInfo("SwitchToDeepWaterTransAtRange", "OptionsSetup");

    // The shallow-water option must stay below the deep-water one: with deep at index 6, the
    // highest shallow index is 6 - 1 = 5.
    HdxSettingConstraints::deepWaterRangeChanged(6);
    QCOMPARE(shallow->getMaxIndex(), 5);
    // The deep-water switching range at 5 m leaves the shallow-water one unlimited: its last option.
    HdxSettingConstraints::deepWaterRangeChanged(0);
    QCOMPARE(shallow->getMaxIndex(), 12);

    // The same rule from the other side: with shallow at index 3, deep must be at least 4, so 0 to
    // 3 are skipped.
    HdxSettingConstraints::shallowWaterRangeChanged(3);
    QCOMPARE(deep->getExcludedIndexes(), (QList<int>{0, 1, 2, 3}));
    // The last shallow-water option leaves no deep-water option at all; all 13 are skipped.
    HdxSettingConstraints::shallowWaterRangeChanged(12);
    QCOMPARE(deep->getExcludedIndexes(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // A negative index skips nothing, and this also clears the full list left by the call before.
    HdxSettingConstraints::shallowWaterRangeChanged(-1);
    QCOMPARE(deep->getExcludedIndexes(), QList<int>{});

    // Beyond the 13 options the choices are those of the last option: every deep-water option skipped, and
    // every shallow-water option below the deep-water one.
    const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const int beyond : {13, INT_MAX}) {
        HdxSettingConstraints::shallowWaterRangeChanged(beyond);
        QCOMPARE(deep->getExcludedIndexes(), all);
        // Brings the limit down to 5 first. Without this step the expected 12 could simply be left
        // over from an earlier call.
        HdxSettingConstraints::deepWaterRangeChanged(6);
        HdxSettingConstraints::deepWaterRangeChanged(beyond);
        QCOMPARE(shallow->getMaxIndex(), 12);
    }
    HdxSettingConstraints::shallowWaterRangeChanged(INT_MIN);
    QCOMPARE(deep->getExcludedIndexes(), QList<int>{});
    HdxSettingConstraints::deepWaterRangeChanged(6);
    // Like index 0, a negative deep-water index leaves the shallow-water setting unlimited;
    // subtracting one from INT_MIN would overflow.
    HdxSettingConstraints::deepWaterRangeChanged(INT_MIN);
    QCOMPARE(shallow->getMaxIndex(), 12);
}

void TestHdxSettingConstraints::alertDeepShowsOffAtZero_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<bool>("off");

    QTest::newRow("0.0") << 0.0 << true;
    // The boundary lies at 0.001: a smaller limit, such as 0.0009, still counts as zero and shows
    // "off", while 0.001 itself does not.
    QTest::newRow("0.0009") << 0.0009 << true;
    QTest::newRow("0.001") << 0.001 << false;
    QTest::newRow("150.0") << 150.0 << false;
}

void TestHdxSettingConstraints::alertDeepShowsOffAtZero()
{
    QFETCH(double, limit);
    QFETCH(bool, off);
    ValuePropertyInfo* info = descriptors()->getValuePropertyInfo("AlertDeep", "AlertSetup");
    // From the opposite state, so the call has to change it.
    HdxSettingConstraints::alertDeepChanged(off ? 200.0 : 0.0);
    // Makes sure that the opposite state was really reached; otherwise the check after the second
    // call would prove nothing.
    QCOMPARE(info->getText() == "off", !off);

    HdxSettingConstraints::alertDeepChanged(limit);
    QCOMPARE(info->getText() == "off", off);
}

void TestHdxSettingConstraints::alarmShallowRaisesTheDeepAlertMinimum()
{
    auto* validator = validatorOf<FloatValidator>("AlertDeep", "AlertSetup");
    HdxSettingConstraints::alarmShallowChanged(10.0);
    // The minimum is the shallow alarm limit plus 5: 10.0 gives 15.0, and 2.5 below gives 7.5. The
    // second call also shows that the minimum can go down again.
    QCOMPARE(validator->getMinimum(), 15.0f);
    HdxSettingConstraints::alarmShallowChanged(2.5);
    QCOMPARE(validator->getMinimum(), 7.5f);
}

void TestHdxSettingConstraints::alertIdFollowsTheAlertType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("newId");

    // The ending of the type decides. ALR subtracts 10000 from ids above 10000, and ALF adds 10000
    // to ids up to 9999.
    QTest::newRow("ALR takes the ALF id down") << "CAT_A_ALR" << 10456 << 456;
    // 20456 - 10000 = 10456 is still above 10000, so only a further call would bring it down to
    // 456.
    QTest::newRow("ALR subtracts once per call") << "CAT_A_ALR" << 20456 << 10456;
    // 10000 is the one id that both kinds leave alone: it is not above 10000 for ALR and not below
    // it for ALF.
    QTest::newRow("ALR keeps 10000") << "CAT_B_ALR" << 10000 << 10000;
    QTest::newRow("ALR keeps an ALR id") << "CAT_A_ALR" << 456 << 456;
    QTest::newRow("ALF raises an ALR id") << "CAT_B_ALF" << 456 << 10456;
    QTest::newRow("ALF raises 9999") << "CAT_A_ALF" << 9999 << 19999;
    QTest::newRow("ALF keeps 10000") << "CAT_B_ALF" << 10000 << 10000;
    QTest::newRow("ALF keeps an ALF id") << "CAT_A_ALF" << 10456 << 10456;
}

void TestHdxSettingConstraints::alertIdFollowsTheAlertType()
{
    QFETCH(QString, type);
    QFETCH(int, id);
    QFETCH(int, newId);
    // Stored before the spies are created, so that a signal or record caused by this preparation
    // is not counted.
    alertSetup()->setAlertDeepID(id);
    QSignalSpy changed(alertSetup(), &ESAlertSetup::AlertDeepIDChanged);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);

    HdxSettingConstraints::alertIdForType(type);

    QCOMPARE(alertSetup()->AlertDeepID(), newId);
    // The property signals only a real change, so the rows that keep their id expect an empty
    // list.
    QCOMPARE(values(changed), newId == id ? QList<int>{} : QList<int>{newId});
    // Sent every time, changed or not.
    QCOMPARE(sent.count(), 1);
    QVERIFY2(sentRecords(sent).at(0).contains(QStringLiteral("AlertDeepID=%1").arg(newId)),
             qPrintable(sentRecords(sent).at(0)));
}

void TestHdxSettingConstraints::fontSizeIsSharedByPagesAToC()
{
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    const QStringList pages{"A", "B", "C", "D"};
    // Only page B differs from the new size 2 among A, B and C. Page D has another size as well,
    // but does not take part in the sharing.
    const QList<int> before{2, 0, 2, 1};
    for (int i = 0; i < pages.size(); ++i)
        local->getRuntimeScreenSetup(pages.at(i))->setDigitalFontSize(before.at(i));
    // Clears page files that may exist already, so that any file found after the call was written
    // by the rule. Removing an absent file just returns false, which is ignored here.
    QDir folder(SerializableClass::settingsFolder());
    for (const QString& page : pages)
        folder.remove("CU_RuntimeScreenSetup" + page + ".txt");
    QList<QSignalSpy*> spies;
    // QSignalSpy cannot be copied, so the list holds pointers, in the order of the pages; they are
    // deleted at the end.
    for (const QString& page : pages)
        spies << new QSignalSpy(local->getRuntimeScreenSetup(page), &ESRuntimeScreenSetup::DigitalFontSizeChanged);

    HdxSettingConstraints::runtimeScreenFontSizeChanged(2);

    // Pages A and C already have size 2 and stay silent, B goes from 0 to 2, and D is left out.
    QCOMPARE(values(*spies.at(0)), QList<int>{});
    QCOMPARE(values(*spies.at(1)), QList<int>{2});
    QCOMPARE(values(*spies.at(2)), QList<int>{});
    QCOMPARE(values(*spies.at(3)), QList<int>{});
    QCOMPARE(local->getRuntimeScreenSetup("D")->getDigitalFontSize(), 1);
    // Only a page that changed is saved: A and C leave no file, although the rule covers them.
    QCOMPARE(folder.entryList({"CU_RuntimeScreenSetup*"}, QDir::Files), QStringList{"CU_RuntimeScreenSetupB.txt"});
    QFile saved(folder.filePath("CU_RuntimeScreenSetupB.txt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY2(saved.readAll().contains("DigitalFontSize=2"), "the saved page holds the new size");
    qDeleteAll(spies);
}

void TestHdxSettingConstraints::simulationStateThreeExcludesAutoFunctions_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("skipped");
    QTest::addColumn<int>("index");

    // State 3 excludes option 0, so the current choice moves on to option 1. In the other rows
    // nothing is excluded and option 0 stays.
    QTest::newRow("state 3") << 3 << QList<int>{0} << 1;
    QTest::newRow("state 2") << 2 << QList<int>{} << 0;
    QTest::newRow("state 0") << 0 << QList<int>{} << 0;
}

void TestHdxSettingConstraints::simulationStateThreeExcludesAutoFunctions()
{
    QFETCH(int, state);
    EnumPropertyInfo* autoFunctions = enumInfo("AutoFunctions", "OptionsSetup");
    // Removes an exclusion left by an earlier row and selects option 0, so each row starts from
    // the same choice.
    autoFunctions->setExcludedIndexes({}, false);
    options()->setAutoFunctions(0);

    HdxSettingConstraints::simulationStateChanged(state);

    QTEST(autoFunctions->getExcludedIndexes(), "skipped");
    // Revalidated at once: "ON" gives way to "off" while it is excluded.
    QTEST(autoFunctions->getCurrentIndex(), "index");
}

void TestHdxSettingConstraints::unitChangeAnnouncesBothRanges()
{
    EsTransducerSetup* first = HdxSettingConstraints::transducer(1);
    EsTransducerSetup* second = HdxSettingConstraints::transducer(2);
    // Set before the connections are made, so these changes do not end up in the announced list.
    first->setRange(4);
    second->setRange(9);
    QList<int> announced;
    // The offset tells the senders apart in one shared list: range 4 of the first transducer is
    // recorded as 104, range 9 of the second as 209. The comparison thus also fixes the order.
    QMetaObject::Connection a = connect(first, &EsTransducerSetup::RangeChanged, [&](int v) { announced << 100 + v; });
    QMetaObject::Connection b = connect(second, &EsTransducerSetup::RangeChanged, [&](int v) { announced << 200 + v; });

    HdxSettingConstraints::announceRangesAgain();

    QCOMPARE(announced, (QList<int>{104, 209}));
    QCOMPARE(first->Range(), 4);
    // Both lambdas hold a reference to the local list, while the transducers live on, so the
    // connections must be cut before the function returns.
    disconnect(a);
    disconnect(b);
}

// Every setting the rules react to, at the ends of an int, at -1 and one past its options (its validator's
// maximum for a value, state 4 for the simulation state): the reaction returns and every narrowed option list
// stays within its options, so that stepping through it and its long-press list end. The received value itself
// is not the rules' to change.
void TestHdxSettingConstraints::valuesOutsideTheOptionsKeepTheChoicesWithinThem_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("value");

    // The two AlertDeepID entries use the boundary of their rule: 10001 is the first id that ALR
    // lowers, and 10000 the first that ALF keeps.
    const QList<QPair<QString, int>> pastTheLast{
        {"PartNumber", 12},
        {"MaxRange", 8},
        {"SensorFrequencyLow", 8},
        {"SensorFrequencyHigh", 8},
        {"MaxPowerPercentage", 101},
        {"SensorSamplingResolution", 1001},
        {"SwitchToDeepWaterTransAtRange", 13},
        {"SwitchToShallowWaterTransAtRange", 13},
        {"DigitalFontSize", 4},
        {"SimulationState", 4},
        {"AlertDeepID, ALR", 10001},
        {"AlertDeepID, ALF", 10000},
        {"AlertDeep", 1},
        {"AlarmShallow", 1},
    };
    for (const auto& setting : pastTheLast) {
        // Four values for each of the 14 settings give 56 rows, named like "MaxRange=8".
        for (const int value : {INT_MAX, INT_MIN, -1, setting.second}) {
            QTest::addRow("%s=%d", qPrintable(setting.first), value) << setting.first << value;
        }
    }
}

// Runs the one reaction that belongs to the setting and then checks all narrowed lists, whichever
// setting it was. Transducer rules are tried on channel 2 only.
void TestHdxSettingConstraints::valuesOutsideTheOptionsKeepTheChoicesWithinThem()
{
    QFETCH(QString, setting);
    QFETCH(int, value);
    EsTransducerSetup* transducer = HdxSettingConstraints::transducer(2);

    if (setting == "PartNumber") {
        HdxSettingConstraints::transducerPartNoChanged(value, 2);
    } else if (setting == "MaxRange") {
        HdxSettingConstraints::transducerMaxRangeChanged(value, 2);
    } else if (setting == "SensorFrequencyLow" || setting == "SensorFrequencyHigh") {
        // The reaction receives only the channel, not the frequency, so the value must be stored
        // in the transducer first.
        if (setting == "SensorFrequencyLow")
            transducer->setSensorFrequencyLow(value);
        else
            transducer->setSensorFrequencyHigh(value);
        HdxSettingConstraints::lowOrHighFrequencyChanged(2);
    } else if (setting == "MaxPowerPercentage") {
        HdxSettingConstraints::maxPowerPercentageChanged(value, 2);
        // The received value becomes the maximum as it stands, even when it is negative or above
        // 100.
        QCOMPARE(validatorOf<IntValidator>("PowerPercentage", group(2))->getMaximum(), value);
    } else if (setting == "SensorSamplingResolution") {
        // The expected product is calculated in 64 bits, because 700 * INT_MAX does not fit an
        // int. 1001 gives 700700 and -1 gives -700, while the two int ends are held at INT_MAX and
        // INT_MIN.
        HdxSettingConstraints::samplingResolutionChanged(value, 2);
        // 700 cm a step, up to the largest maximum there is.
        QCOMPARE(validatorOf<IntValidator>("BlankingDistanceInCm", group(2))->getMaximum(),
                 int(qBound<qint64>(INT_MIN, 700 * qint64(value), INT_MAX)));
    } else if (setting == "SwitchToDeepWaterTransAtRange") {
        HdxSettingConstraints::deepWaterRangeChanged(value);
    } else if (setting == "SwitchToShallowWaterTransAtRange") {
        HdxSettingConstraints::shallowWaterRangeChanged(value);
    } else if (setting == "DigitalFontSize") {
        HdxSettingConstraints::runtimeScreenFontSizeChanged(value);
        // A size outside the options, such as 4 or -1, still reaches the shared page unchanged.
        QCOMPARE(ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup("B")->getDigitalFontSize(), value);
    } else if (setting == "SimulationState") {
        HdxSettingConstraints::simulationStateChanged(value);
    } else if (setting.startsWith("AlertDeepID")) {
        alertSetup()->setAlertDeepID(value);
        const bool alr = setting.endsWith("ALR");
        HdxSettingConstraints::alertIdForType(alr ? "CAT_A_ALR" : "CAT_B_ALF");
        // Neither sum can overflow, because ALR only lowers large ids and ALF only raises small
        // ones: INT_MAX becomes 2147473647, INT_MIN becomes -2147473648, and -1 with ALF becomes
        // 9999.
        QCOMPARE(alertSetup()->AlertDeepID(), alr ? (value > 10000 ? value - 10000 : value)
                                                  : (value <= 9999 ? value + 10000 : value));
    } else if (setting == "AlertDeep") {
        HdxSettingConstraints::alertDeepChanged(value);
    } else if (setting == "AlarmShallow") {
        HdxSettingConstraints::alarmShallowChanged(value);
    } else {
        // Catches a row added to the table without a branch here, which would otherwise pass
        // without calling any rule.
        QFAIL("a setting without its reaction");
    }

    struct OptionList
    {
        const char* property;
        QString group;
        // The number of options, one more than the highest valid index. These counts are kept by
        // hand, so the table below must follow when a setting gains or loses an option.
        int options;
    };
    const QList<OptionList> narrowed{
        {"MaxRange", group(2), 8},
        {"SwitchToLowFreqBelowRange", group(2), 23},
        {"Range", group(2), 28},
        {"SensorFrequency", group(2), 8},
        {"SwitchToShallowWaterTransAtRange", "OptionsSetup", 13},
        {"SwitchToDeepWaterTransAtRange", "OptionsSetup", 13},
        {"AutoFunctions", "OptionsSetup", 2},
    };
    // Checking every list after every row also covers effects on a setting other than the one the
    // row is about.
    for (const OptionList& list : narrowed) {
        EnumPropertyInfo* info = enumInfo(list.property, list.group);
        const QString where = QStringLiteral("%1 of %2: ").arg(list.property, list.group);
        // An excluded list can have at most one entry for each option: INT_MAX as the
        // shallow-water range must give 13 entries and not one for every smaller number.
        QVERIFY2(info->getExcludedIndexes().size() <= list.options,
                 qPrintable(where + QString::number(info->getExcludedIndexes().size()) + " excluded"));
        // The limit is an index, so it has to be less than the count: with 13 options the highest
        // is 12.
        QVERIFY2(info->getMaxIndex() < list.options, qPrintable(where + "highest " + QString::number(info->getMaxIndex())));
        QVERIFY2(info->getAllowedValuesToDisplay().size() <= list.options, qPrintable(where + "allowed"));
    }
}

// Unlike QTEST_GUILESS_MAIN, this macro creates the kind of application object that suits the Qt
// modules the test is built with.
QTEST_MAIN(TestHdxSettingConstraints)
#include "tst_hdxsettingconstraints.moc"
