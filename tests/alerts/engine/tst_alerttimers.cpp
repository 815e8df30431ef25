/*
 * Checks how the 30 s silence of an alert and its 60 min escalation period interact when they
 * overlap. A silence puts an escalation off, and nothing left over from an earlier activation may
 * act on a later one. Each test gets a new clock from init(), and most give their moments as
 * absolute times through advanceTo(), so the expected times can be read straight from the code.
 */
#include <QtTest>

#include <memory>

#include "AlertEngineFixture.h"
#include "ManualAlertClock.h"
#include "alerts/engine/BasicAlert.h"

namespace {

const qint64 second = 1000;
const qint64 minute = 60 * second;

} // namespace

class TestAlertTimers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // Runs first: its sentences hold the instance number 1 of the first alert of the process.
    void escalationAfterASilenceIsPutOff30s();
    void everySilenceLastsItsFull30s();
    void postponementDoesNotEscalateAFreshActivation();
    void postponementOutlivesTheEndOfItsSilence();

private:
    // Turns a time in milliseconds since the start of the test into a step from the present
    // moment. The times in a test therefore have to ascend.
    void advanceTo(qint64 time) { clock->advance(time - clock->elapsed()); }

    std::unique_ptr<ManualAlertClock> clock;
};

void TestAlertTimers::init()
{
    clock.reset(new ManualAlertClock);
}

// Removing the clock here means that init() never creates a new one while the old one still
// exists. The alerts are local to the tests and are gone by now.
void TestAlertTimers::cleanup()
{
    clock.reset();
}

void TestAlertTimers::escalationAfterASilenceIsPutOff30s()
{
    AlertEngineFixture fixture({alertDeepRow});
    fixture.engine.setAlfMode(true);
    SingleAlertTypeController* deep = fixture.type("AlertDeep");
    QCOMPARE(deep->getAlert()->getInstanceNumber(), 1);
    deep->raiseAlert("Test");
    deep->silenceAlert("Test");
    clock->advance(30 * second);
    QCOMPARE(fixture.takeAlf(), QStringList({"$SDALF,1,1,0,,B,W,V,,10456,1,1,0,Deep Water*44",
                                                   "$SDALF,1,1,1,,B,W,S,,10456,1,2,0,Deep Water*43",
                                                   "$SDALF,1,1,2,,B,W,V,,10456,1,3,0,Deep Water*44"}));
    // This reaches 60 min 30 s after the raise, still without escalation. The next 30 s bring it,
    // with revision 4, escalation 1 and the priority letter changed from W to A.
    clock->advance(60 * minute);
    QCOMPARE(fixture.takeAlf(), QStringList());
    clock->advance(30 * second);
    QCOMPARE(fixture.takeAlf(), QStringList{"$SDALF,1,1,3,,B,A,V,,10456,1,4,1,Deep Water*55"});
}

void TestAlertTimers::everySilenceLastsItsFull30s()
{
    BasicAlert alert(nullptr, 10456, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToWarning,
                     true, 60);
    alert.raiseAlert();
    alert.silenceAlert();
    // Acknowledging at 5 s ends the first silence, which would have run until 30 s. If its timer
    // stayed alive, it would cut the second silence short after 10 s.
    advanceTo(5 * second);
    alert.acknowledgeAlert();
    alert.clearAlert();
    advanceTo(10 * second);
    alert.raiseAlert();
    advanceTo(20 * second);
    alert.silenceAlert();

    // The second silence began at 20 s, so it has to last until exactly 50 s.
    advanceTo(50 * second - 1);
    QCOMPARE(alert.getState(), AlertState::ActiveSilenced);
    advanceTo(50 * second);
    QCOMPARE(alert.getState(), AlertState::ActiveUnacknowledged);
}

void TestAlertTimers::postponementDoesNotEscalateAFreshActivation()
{
    BasicAlert alert(nullptr, 10456, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToAlarm, true,
                     60);
    alert.raiseAlert();
    // The silence begins 10 s before the period ends, so the expiry at 60 min falls into it and is
    // put off instead of escalating.
    advanceTo(60 * minute - 10 * second);
    alert.silenceAlert();
    advanceTo(60 * minute + 5 * second);
    QCOMPARE(alert.getEscalationCounter(), 0);
    // Clearing and raising again starts a fresh activation at 60 min 5 s. The expiry put off to 60
    // min 30 s must lapse, and the new period ends at 120 min 5 s.
    alert.clearAlert();
    QCOMPARE(alert.getState(), AlertState::RectifiedUnacknowledged);
    alert.raiseAlert();

    advanceTo(120 * minute + 5 * second - 1);
    QCOMPARE(alert.getEscalationCounter(), 0);
    QCOMPARE(alert.getPriority(), AlertPriority::Alert);
    advanceTo(120 * minute + 5 * second);
    QCOMPARE(alert.getEscalationCounter(), 1);
    QCOMPARE(alert.getPriority(), AlertPriority::Alarm);
}

void TestAlertTimers::postponementOutlivesTheEndOfItsSilence()
{
    BasicAlert alert(nullptr, 10456, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToWarning,
                     true, 60);
    QSignalSpy changes(&alert, &BasicAlert::stateChanged);
    alert.raiseAlert();
    advanceTo(60 * minute - 10 * second);
    alert.silenceAlert();
    advanceTo(60 * minute + 20 * second);
    QCOMPARE(alert.getState(), AlertState::ActiveUnacknowledged);
    // The three changes are the raise, the silence and its end at 60 min 20 s.
    QCOMPARE(changes.count(), 3);

    // The 30 s count from the expiry at 60 min, not from the end of the silence, so the escalation
    // is due at 60 min 30 s.
    advanceTo(60 * minute + 30 * second - 1);
    QCOMPARE(alert.getEscalationCounter(), 0);
    advanceTo(60 * minute + 30 * second);
    QCOMPARE(alert.getEscalationCounter(), 1);
    QCOMPARE(changes.count(), 4);
    // The next period is counted from the postponed escalation: 60 min 30 s plus 60 min.
    advanceTo(120 * minute + 30 * second);
    QCOMPARE(alert.getEscalationCounter(), 2);
    QCOMPARE(changes.count(), 5);
}

QTEST_GUILESS_MAIN(TestAlertTimers)
#include "tst_alerttimers.moc"
