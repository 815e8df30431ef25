/*
 * Checks that an alert handed over to another system comes back when that system's heartbeats stop
 * for 120 seconds. TransferFixture raises the alert and hands it over with an ACN, which puts a
 * monitor in the engine's list; heartbeats then enter through the shared HeartbeatReceiver while
 * the manual clock moves time. A matching heartbeat restarts the count, whereas a timeout or a
 * clear takes the monitor off the list. Removed monitors are deleted later, so tests run the
 * deferred deletions themselves before they check that the object is gone.
 */
#include <QtTest>

#include <memory>

#include "AlertEngineFixture.h"
#include "ManualAlertClock.h"
#include "alerts/engine/BasicAlert.h"
#include "alerts/engine/HeartbeatMonitorsList.h"
#include "alerts/HeartbeatReceiver.h"
#include "alerts/engine/ResponsibilityOwnerHeartbeatMonitor.h"

namespace {

// The clock counts in milliseconds.
const qint64 second = 1000;

// AlertDeep raised and handed over by an ACN from "CA0001" (talker "CA"), on a manual clock.
class TransferFixture : public AlertEngineFixture
{
public:
    TransferFixture()
        : AlertEngineFixture({alarmShallowRow, alertDeepRow})
    {
        engine.setAcceptedCommandSources({"CA0001"});
        engine.setAlfMode(true);
        type("AlarmShallow")->raiseAlert("Sounder");
        type("AlertDeep")->raiseAlert("Sounder");
        transfer();
        // Drops the sentences sent during the setup, so that a test sees just those it causes.
        takeSentences();
    }

    // 10456 is the identifier of AlertDeep. The 44 is the XOR of the characters between $ and *,
    // so it must be computed again if the sentence is edited.
    void transfer() { engine.getAlfController()->handleAcm("$CAACN,,,10456,0,O,C*44", "CA0001"); }
    static void heartbeat(const QString& talker, const QString& sfi)
    {
        HeartbeatReceiver::instance()->heartbeatReceived(talker, sfi);
    }
    AlertState deepState() const { return type("AlertDeep")->getAlert()->getState(); }
    HeartbeatMonitorsList* monitors() const { return engine.getAlertsController()->getHeartbeatMonitors(); }
};

// Deferred deletions wait for an event loop, which these tests do not run, so they are delivered
// here by hand. The null receiver means they are carried out for all objects.
void releaseRemovedObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestHeartbeatWatch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void heartbeatsKeepTheTransferUntilOneIsMissing();
    void onlyTheWatchedSystemsHeartbeatsCount_data();
    void onlyTheWatchedSystemsHeartbeatsCount();
    void secondTransferStartsTheCountAgain();
    void clearEndsTheWatch();
    void withoutMonitorsHeartbeatsAreOnlyPassedOn();

private:
    // Set up before a test builds its fixture and destroyed after the fixture has gone out of
    // scope.
    std::unique_ptr<ManualAlertClock> clock;
};

void TestHeartbeatWatch::init()
{
    clock.reset(new ManualAlertClock);
}

void TestHeartbeatWatch::cleanup()
{
    clock.reset();
}

void TestHeartbeatWatch::heartbeatsKeepTheTransferUntilOneIsMissing()
{
    TransferFixture fixture;
    QCOMPARE(fixture.deepState(), AlertState::ActiveResponsibilityTransferred);
    // A QPointer turns null when its object is deleted, which lets the test prove the deletion
    // later without a dangling pointer.
    QPointer<ResponsibilityOwnerHeartbeatMonitor> monitor = fixture.monitors()->monitorFor("AlertDeep");
    QVERIFY(monitor);
    // Six rounds make 714 seconds, far beyond 120, so the transfer survives only because each
    // heartbeat restarts the count.
    for (int i = 0; i < 6; ++i) {
        clock->advance(119 * second);
        TransferFixture::heartbeat("CA", "CA0001");
        QCOMPARE(fixture.deepState(), AlertState::ActiveResponsibilityTransferred);
    }
    QCOMPARE(fixture.takeAlf(), QStringList());

    clock->advance(119 * second);
    QCOMPARE(fixture.deepState(), AlertState::ActiveResponsibilityTransferred);
    // This is second 120 since the last heartbeat. The alert returns to unacknowledged, with the
    // missing heartbeat recorded as the source.
    clock->advance(1 * second);
    QCOMPARE(fixture.deepState(), AlertState::ActiveUnacknowledged);
    QCOMPARE(fixture.type("AlertDeep")->getLastSource(), QString("HeartbeatMissing"));
    const QString instance = QString::number(fixture.type("AlertDeep")->getAlert()->getInstanceNumber());
    QCOMPARE(fixture.alf.count(), 1);
    // The raises and the transfer of the setup used sentence numbers 0 to 2, so this one is 3. The
    // later 3 is the revision: raise 1, transfer 2, return 3. The instance number is read from the
    // alert, not assumed.
    QCOMPARE(fixture.alf.at(0).at(0).toString(), ",1,1,3,,B,W,V,,10456," + instance + ",3,0,Deep Water");
    QCOMPARE(fixture.monitors()->count(), 0);
    // The list is emptied at once, but the monitor object lives until this call.
    releaseRemovedObjects();
    QVERIFY(!monitor);

    // Once the watch has ended, heartbeats from the same system neither restore the transfer nor
    // cause another sentence.
    TransferFixture::heartbeat("CA", "CA0001");
    clock->advance(300 * second);
    TransferFixture::heartbeat("CA", "CA0001");
    QCOMPARE(fixture.deepState(), AlertState::ActiveUnacknowledged);
    QCOMPARE(fixture.alf.count(), 1);
}

void TestHeartbeatWatch::onlyTheWatchedSystemsHeartbeatsCount_data()
{
    QTest::addColumn<QString>("watchedSfi");
    QTest::addColumn<QString>("talker");
    QTest::addColumn<QString>("sfi");
    QTest::addColumn<bool>("kept");
    QTest::newRow("same talker and SFI") << "CA0001" << "CA" << "CA0001" << true;
    QTest::newRow("other SFI") << "CA0001" << "CA" << "CA0002" << false;
    QTest::newRow("other talker") << "CA0001" << "II" << "CA0001" << false;
    // An empty watched SFI accepts any SFI, but the talker must still match.
    QTest::newRow("any SFI watched, other SFI") << "" << "CA" << "CA0002" << true;
    QTest::newRow("any SFI watched, other talker") << "" << "II" << "CA0002" << false;
}

void TestHeartbeatWatch::onlyTheWatchedSystemsHeartbeatsCount()
{
    QFETCH(QString, watchedSfi);
    QFETCH(QString, talker);
    QFETCH(QString, sfi);
    QFETCH(bool, kept);
    TransferFixture fixture;
    // The transfer in the fixture watches CA0001. Adding a monitor without an SFI replaces that
    // one, so the alert still has a single monitor.
    if (watchedSfi.isEmpty())
        fixture.monitors()->addMonitor("AlertDeep", "CA");
    QCOMPARE(fixture.monitors()->monitorFor("AlertDeep")->getSourceSfi(), watchedSfi);
    // A heartbeat that does not match leaves the count running, so the watch expires one second
    // into the second round.
    for (int i = 0; i < 3; ++i) {
        clock->advance(119 * second);
        TransferFixture::heartbeat(talker, sfi);
    }
    QCOMPARE(fixture.deepState(),
             kept ? AlertState::ActiveResponsibilityTransferred : AlertState::ActiveUnacknowledged);
    QCOMPARE(fixture.monitors()->count(), kept ? 1 : 0);
    releaseRemovedObjects();
}

void TestHeartbeatWatch::secondTransferStartsTheCountAgain()
{
    TransferFixture fixture;
    QPointer<ResponsibilityOwnerHeartbeatMonitor> first = fixture.monitors()->monitorFor("AlertDeep");
    clock->advance(100 * second);
    fixture.transfer();
    QCOMPARE(fixture.monitors()->count(), 1);
    // Compared before the deferred deletion runs: the old object still exists, so the new one
    // cannot have been given its address.
    QVERIFY(fixture.monitors()->monitorFor("AlertDeep") != first);
    releaseRemovedObjects();
    QVERIFY(!first);

    // By now 219 seconds have passed since the first transfer. A count left over from it would
    // have ended 20 seconds after the second.
    clock->advance(119 * second);
    QCOMPARE(fixture.deepState(), AlertState::ActiveResponsibilityTransferred);
    clock->advance(1 * second);
    QCOMPARE(fixture.deepState(), AlertState::ActiveUnacknowledged);
    releaseRemovedObjects();
}

void TestHeartbeatWatch::clearEndsTheWatch()
{
    TransferFixture fixture;
    QPointer<ResponsibilityOwnerHeartbeatMonitor> monitor = fixture.monitors()->monitorFor("AlertDeep");
    fixture.type("AlertDeep")->clearAlert("Sounder");
    QCOMPARE(fixture.monitors()->count(), 0);
    // Had the watch gone on, a missing heartbeat would have raised the alert again and replaced
    // Sounder as the last source.
    clock->advance(300 * second);
    QVERIFY(fixture.type("AlertDeep")->getAlert()->isNormal());
    QCOMPARE(fixture.type("AlertDeep")->getLastSource(), QString("Sounder"));
    releaseRemovedObjects();
    QVERIFY(!monitor);
}

void TestHeartbeatWatch::withoutMonitorsHeartbeatsAreOnlyPassedOn()
{
    // No fixture exists here, so the receiver has to emit its signal without any monitor to serve.
    QSignalSpy passedOn(HeartbeatReceiver::instance(), &HeartbeatReceiver::signalHeartbeatReceived);
    TransferFixture::heartbeat("CA", "CA0001");
    QCOMPARE(passedOn.count(), 1);
    QCOMPARE(passedOn.at(0), QList<QVariant>({"CA", "CA0001"}));
}

QTEST_GUILESS_MAIN(TestHeartbeatWatch)
#include "tst_heartbeatwatch.moc"
