/*
 * Sends single pings through a HubFixture under a LINUX configuration and compares the fixture's
 * event list with what the hub should pass on. The settings sit in the shared ESDataClass and
 * outlast a test, so each raw ping row writes both of them before it builds its fixture.
 */
#include <QtTest>

#include "HubFixture.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESHistorySetup.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"

using namespace EchoTestData;

// The Linux junction box logs raw pings by its RawDataLogging setting and has no echo scope.
class TestHubLinuxJunctionBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rawPings_data();
    void rawPings();
    void filteredPingsGoNowhere();
};

void TestHubLinuxJunctionBox::initTestCase()
{
    // Installed ahead of the first ESDataClass::instance() call, so that the Linux configuration
    // is already in place when the data object is created.
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("JB", "JB", "LINUX", "HDX200", "SD", "161")));
    ESDataClass::instance();
}

void TestHubLinuxJunctionBox::rawPings_data()
{
    QTest::addColumn<int>("rawDataLogging");
    QTest::addColumn<int>("loggingToDisk");
    QTest::addColumn<bool>("logged");
    QTest::newRow("Loop") << 0 << 1 << true;
    QTest::newRow("Stop") << 1 << 0 << false;
}

void TestHubLinuxJunctionBox::rawPings()
{
    QFETCH(int, rawDataLogging);
    QFETCH(int, loggingToDisk);
    QFETCH(bool, logged);
    ESSetup* setup = ESDataClass::instance()->getSetup();
    setup->getHistorySetup()->setRawDataLogging(rawDataLogging);
    setup->getTestScreenSetup()->setLoggingToDisk(loggingToDisk);
    HubFixture f;
    // The stamp ends in the row's own setting, 01-00-00-000 for Loop, so the logged text can only
    // come from this row's ping.
    const QString text = record(QString("01-00-00-00%1").arg(rawDataLogging));
    f.ping("Raw", 0, text);
    QCOMPARE(f.events, logged ? QStringList{"logger(500 bytes of 1," + text + ",0)"} : QStringList{});
}

void TestHubLinuxJunctionBox::filteredPingsGoNowhere()
{
    HubFixture f;
    f.ping("Fil", 0);
    QVERIFY(f.events.isEmpty());
}

QTEST_GUILESS_MAIN(TestHubLinuxJunctionBox)
#include "tst_hublinuxjunctionbox.moc"
