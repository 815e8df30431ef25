#include <QtTest>

#include "../support/UnitFrames.h"
#include "DescriptorFixtures.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"

using namespace DescriptorFixtures;

namespace {

ESDataInfoClass* root()
{
    return ESDataInfoClass::instance();
}

ESOptionsSetup* options()
{
    return PropertyInfo::optionsSetup();
}

ESOtherLocalSettings* localSettings()
{
    return ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
}

PropertyInfo* depth()
{
    return root()->getRuntimePropertyInfo("DepthSurface");
}

PropertyInfo* speed()
{
    return root()->getRuntimePropertyInfo("SpeedGPS");
}

ValuePropertyInfo* alarm()
{
    return root()->getSetupDataInfo()->getValuePropertyInfo("AlarmShallow", "AlertSetup");
}

EnumPropertyInfo* range()
{
    return root()->getSetupDataInfo()->getEnumPropertyInfo("Range", "TransducerSetup1");
}

EnumPropertyInfo* historyRange()
{
    return root()->getLocalSettingsDataInfo()->getEnumPropertyInfo("HistoryRange", "OtherLocalSettings");
}

void receiveRuntime(const QString& assignment)
{
    ESRuntime* runtime = ESDataClass::instance()->getRuntime();
    QVERIFY(runtime->deserializeSingleProperty(runtime->getTypeName() + ",SingleProperty,"
                                               + runtime->objectName() + ',' + assignment));
}

// A scale setting as the junction box sends it.
void receiveScale(const QString& scale, int index)
{
    QVERIFY(options()->deserializeSingleProperty(options()->topLevelAncestor()->getTypeName()
                                                 + ",SingleProperty,ESSetup,SetupSetup,OptionsSetup," + scale + '='
                                                 + QString::number(index)));
}

} // namespace

// The depth descriptors take a received scale's unit together, once a frame: a flood of units costs a
// refresh of each descriptor a frame, and within a frame each one reads, converts and shows one unit.
class TestScaleUnitFollowers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void floodShownOnceAFrame_data();
    void floodShownOnceAFrame();
    void sameScaleRefreshesNothing();
    void withinAFrameOneUnit();
    void storedRangeOfTheLastUnit();
    void followerGoneWithinAFrame();
    void receivedScaleNotSentBack_data();
    void receivedScaleNotSentBack();
};

void TestScaleUnitFollowers::initTestCase()
{
    QVERIFY(depth() && alarm() && range() && historyRange());
    receiveRuntime("DepthSurface=12.3");
    UnitFrames::holdOpen();
}

// Metres and knots, and no frame open.
void TestScaleUnitFollowers::init()
{
    options()->setScalesDepth(0);
    options()->setScalesSpeed(0);
    UnitFrames::settle();
    QCOMPARE(depth()->getUnit(), QString("m"));
}

void TestScaleUnitFollowers::floodShownOnceAFrame_data()
{
    QTest::addColumn<QList<int>>("scales");
    QTest::addColumn<QString>("unitAtOnce");
    QTest::addColumn<QString>("unitAtEnd");
    QTest::addColumn<int>("refreshesAtEnd");

    QList<int> alternating;
    for (int i = 0; i <= 100; ++i)
        alternating << (i % 2 == 0 ? 1 : 0);
    QTest::newRow("alternating, last feet") << alternating << "ft" << "ft" << 1;
    QTest::newRow("alternating, last metres") << (alternating << 0) << "ft" << "m" << 2;
    QTest::newRow("changed and back") << QList<int>{1, 0} << "ft" << "m" << 2;
    QTest::newRow("first change after quiet") << QList<int>{2} << "fm" << "fm" << 1;
}

// A burst is shown at once with its first unit and once more when the frame ends, with the last one.
void TestScaleUnitFollowers::floodShownOnceAFrame()
{
    QFETCH(QList<int>, scales);
    QFETCH(QString, unitAtOnce);
    QFETCH(QString, unitAtEnd);
    QFETCH(int, refreshesAtEnd);

    QSignalSpy depthValues(depth(), &PropertyInfo::valueChanged);
    QSignalSpy alarmTexts(alarm(), &PropertyInfo::textChanged);
    QSignalSpy rangeTexts(range(), &PropertyInfo::textChanged);
    for (int scale : scales)
        options()->setScalesDepth(scale);
    for (QSignalSpy* spy : {&depthValues, &alarmTexts, &rangeTexts})
        QCOMPARE(spy->count(), 1);
    QCOMPARE(depth()->getUnit(), unitAtOnce);

    UnitFrames::end();
    for (QSignalSpy* spy : {&depthValues, &alarmTexts, &rangeTexts})
        QCOMPARE(spy->count(), refreshesAtEnd);
    for (PropertyInfo* info : {depth(), static_cast<PropertyInfo*>(alarm()), static_cast<PropertyInfo*>(range())}) {
        QCOMPARE(info->getUnit(), unitAtEnd);
        QVERIFY2(info->getText().endsWith(' ' + unitAtEnd), qPrintable(info->getText()));
    }
    QCOMPARE(depthValues.last().at(0).toString(), depth()->convertToDisplayUnit("12.3"));
}

// The scale received again as it is: nothing is refreshed, now or when the frame ends.
void TestScaleUnitFollowers::sameScaleRefreshesNothing()
{
    QSignalSpy depthValues(depth(), &PropertyInfo::valueChanged);
    QSignalSpy rangeTexts(range(), &PropertyInfo::textChanged);
    for (int i = 0; i < 50; ++i)
        options()->setScalesDepth(0);
    UnitFrames::end();
    QCOMPARE(depthValues.count(), 0);
    QCOMPARE(rangeTexts.count(), 0);
}

// Until the frame ends the descriptors stay in the unit they show: their texts and option lists agree with
// it, and a value entered in what is shown is stored in metres as it was meant.
void TestScaleUnitFollowers::withinAFrameOneUnit()
{
    options()->setScalesDepth(1);
    options()->setScalesDepth(0);
    QCOMPARE(alarm()->getUnit(), QString("ft"));
    QVERIFY2(range()->getText().endsWith(" ft"), qPrintable(range()->getText()));
    QCOMPARE(range()->getAllowedValuesToDisplay().first(), QString("15"));

    RecordLog records;
    alarm()->setValue("32.8");
    QVERIFY2(qAbs(ESDataClass::instance()->getSetup()->getAlertSetup()->AlarmShallow() - 10.0) < 0.01,
             qPrintable(QString::number(ESDataClass::instance()->getSetup()->getAlertSetup()->AlarmShallow())));
    QCOMPARE(records.count(), 1);

    UnitFrames::end();
    QCOMPARE(alarm()->getUnit(), QString("m"));
    QCOMPARE(alarm()->getText(), QString("10.0 m"));
    QCOMPARE(range()->getAllowedValuesToDisplay().first(), QString("5"));
}

// The history range value follows the range option of the unit: stored at once with each unit, also within
// a frame, it is the one a single change to the last unit stores.
void TestScaleUnitFollowers::storedRangeOfTheLastUnit()
{
    historyRange()->setCurrentIndex(1);
    options()->setScalesDepth(1);
    const double feetRange = localSettings()->getHistoryRangeValue();
    UnitFrames::settle();
    options()->setScalesDepth(0);
    const double metresRange = localSettings()->getHistoryRangeValue();
    QVERIFY(feetRange != metresRange);
    UnitFrames::settle();

    for (int i = 0; i < 21; ++i) {
        options()->setScalesDepth(i % 2 == 0 ? 1 : 0);
        QCOMPARE(localSettings()->getHistoryRangeValue(), i % 2 == 0 ? feetRange : metresRange);
    }
    UnitFrames::end();
    QCOMPARE(localSettings()->getHistoryRangeValue(), feetRange);
}

// A descriptor removed while a frame holds a unit back is not refreshed when the frame ends.
void TestScaleUnitFollowers::followerGoneWithinAFrame()
{
    auto* follower =
        new ValuePropertyInfo("name=Gone unit=m measurement=depth changeable=true validator=float;0;100", nullptr);
    options()->setScalesDepth(1);
    QCOMPARE(follower->getUnit(), QString("ft"));
    options()->setScalesDepth(0);
    delete follower;
    UnitFrames::end();
    QCOMPARE(depth()->getUnit(), QString("m"));
}

void TestScaleUnitFollowers::receivedScaleNotSentBack_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QList<int>>("received");
    QTest::addColumn<QString>("lastUnit");

    QTest::newRow("depth, feet") << "ScalesDepth" << QList<int>{1} << "ft";
    QTest::newRow("depth, fathoms") << "ScalesDepth" << QList<int>{2} << "fm";
    QTest::newRow("depth, feet and back within a frame") << "ScalesDepth" << QList<int>{1, 0} << "m";
    QTest::newRow("depth, burst ending in fathoms") << "ScalesDepth" << QList<int>{1, 0, 2, 1, 2} << "fm";
    QTest::newRow("speed, m/s") << "ScalesSpeed" << QList<int>{1} << "m/s";
    QTest::newRow("speed, mi/h and back within a frame") << "ScalesSpeed" << QList<int>{2, 0} << "kn";
}

// A scale the junction box sends is its own: nothing goes back to it, neither with the first change of a
// frame nor with the last. The scale's descriptor holds and shows the last one received, and so do the
// followers once the frame ends.
void TestScaleUnitFollowers::receivedScaleNotSentBack()
{
    QFETCH(QString, scale);
    QFETCH(QList<int>, received);
    QFETCH(QString, lastUnit);

    EnumPropertyInfo* scaleInfo = root()->getSetupDataInfo()->getEnumPropertyInfo(scale, "OptionsSetup");
    QVERIFY(scaleInfo);
    PropertyInfo* follower = scale == "ScalesDepth" ? depth() : speed();
    QSignalSpy shownScales(scaleInfo, &PropertyInfo::valueChanged);
    RecordLog records;
    for (int index : received)
        receiveScale(scale, index);
    UnitFrames::end();

    const QStringList sentBack = records.records().filter(scale);
    QVERIFY2(sentBack.isEmpty(), qPrintable(sentBack.join(" | ")));
    QCOMPARE(options()->property(scale.toLatin1()).toInt(), received.last());
    QCOMPARE(scaleInfo->getCurrentIndex(), received.last());
    QCOMPARE(scaleInfo->getCurrentValue(), lastUnit);
    QVERIFY(!shownScales.isEmpty());
    QCOMPARE(shownScales.last().at(0).toString(), scaleInfo->getCurrentDisplayText());
    QCOMPARE(follower->getUnit(), lastUnit);
}

QTEST_MAIN(TestScaleUnitFollowers)
#include "tst_scaleunitfollowers.moc"
