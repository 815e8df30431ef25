/*
 * Checks BasicAlert on its own: its state machine, the signals it emits, its counters and its
 * escalation. The main test is driven by a table: transitions_data() gives a start state, an event
 * and the expected outcome, reach() sets up the start, and apply() triggers the event while signal
 * spies count. The remaining tests follow alerts through longer sequences. A ManualAlertClock
 * created anew for each run of a test starts at 0, which the absolute time in apply() relies on.
 */
#include <QtTest>

#include <memory>

#include "ManualAlertClock.h"
#include "data/AlertEnumerations.h"
#include "alerts/engine/BasicAlert.h"

namespace {

const qint64 minute = 60000;

// Brings a new alert (escalation time 60 min) into the named state at time 0 of the clock.
void reach(BasicAlert& alert, const QString& state, ManualAlertClock& clock)
{
    // A newly built alert is Normal already.
    if (state == "Normal")
        return;
    // Every other state is reached from ActiveUnacknowledged, and a name not handled below stays
    // there. The setters used further down bypass the rules of the commands: clearing a Caution
    // would end in Normal, yet one row needs a rectified Caution.
    alert.testAlert();
    if (state == "ActiveSilenced")
        alert.silenceAlert();
    else if (state == "ActiveSilenced shortly before escalation") {
        // With 10 s left of the period, the 30 s silence is still running when the escalation
        // falls due.
        clock.advance(60 * minute - 10000);
        alert.silenceAlert();
    } else if (state == "ActiveAcknowledged")
        alert.setStateActiveAcknowledged();
    else if (state == "ActiveResponsibilityTransferred")
        alert.setStateResponsibilityTransferred();
    else if (state == "RectifiedUnacknowledged")
        alert.setStateRectifiedUnacknowledged();
}

// "escalation expiry" moves the clock to 60 min after its start, not by 60 min: from the state
// silenced shortly before escalation this is a step of 10 s. An unknown word does nothing, so
// events in the table have to be spelled as here.
void apply(BasicAlert& alert, const QString& event, ManualAlertClock& clock)
{
    if (event == "raise")
        alert.raiseAlert();
    else if (event == "test")
        alert.testAlert();
    else if (event == "clear")
        alert.clearAlert();
    else if (event == "acknowledge")
        alert.acknowledgeAlert();
    else if (event == "silence")
        alert.silenceAlert();
    else if (event == "transfer")
        alert.transferResponsibility();
    else if (event == "30 s")
        clock.advance(30000);
    else if (event == "escalation expiry")
        clock.advance(60 * minute - clock.elapsed());
    else if (event == "identifier 0")
        alert.setAlertIdentifier(0);
    else if (event == "deactivate")
        alert.setAlertDeactivated(true);
}

} // namespace

class TestBasicAlert : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void transitions_data();
    void transitions();
    void raiseOfAnActiveAlertKeepsItsEscalationTimer();
    void deactivatedAlertIgnoresRaisesUntilActivatedAgain();
    void freshActivationStartsTheCountersAgain();
    void revisionCounterWrapsTo1();
    void escalationCounterWrapsTo1();
    void lastBuiltAlertSetsTheEscalationTimeForAll();

private:
    std::unique_ptr<ManualAlertClock> clock;
};

void TestBasicAlert::init()
{
    clock.reset(new ManualAlertClock);
}

void TestBasicAlert::cleanup()
{
    // The clock goes before init() makes the next one, so two never exist side by side.
    clock.reset();
}

void TestBasicAlert::transitions_data()
{
    // The values of a row are streamed in exactly this order, so a new column needs a value at the
    // same place in the row helper and in the rows written out in full.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("escalation");
    QTest::addColumn<int>("identifier");
    QTest::addColumn<bool>("rectifiedNeedsAck");
    QTest::addColumn<bool>("flagsCleared");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("stateChanges");
    QTest::addColumn<int>("alrChanges");
    QTest::addColumn<int>("priorityAfter");
    QTest::addColumn<int>("escalationsAfter");
    QTest::addColumn<int>("alarmEscalations");

    // The columns hold int, so the enum values are converted here and turned back when
    // transitions() builds the alert.
    const int alarm = int(AlertPriority::Alarm);
    const int alert = int(AlertPriority::Alert);
    const int caution = int(AlertPriority::Caution);
    const int emergency = int(AlertPriority::EmergencyAlarm);
    const int catA = int(AlertCategory::CatA);
    const int catB = int(AlertCategory::CatB);
    const int catC = int(AlertCategory::CatC);
    const int none = int(AlertEscalation::None);
    const int ww = int(AlertEscalation::WarningToWarning);
    const int wa = int(AlertEscalation::WarningToAlarm);
    const int aa = int(AlertEscalation::AlarmToAlarm);
    const QString N = "Normal", AU = "ActiveUnacknowledged", AS = "ActiveSilenced", AA = "ActiveAcknowledged",
                  ART = "ActiveResponsibilityTransferred", RU = "RectifiedUnacknowledged";

    // Fills in the usual case: identifier 10456, acknowledgement needed after a clear, flags
    // cleared, priority unchanged and no escalation. Rows that differ in one of these are written
    // out below with all their values.
    auto row = [&](const char* name, const QString& from, const QString& event, int priority, int category,
                   int escalation, const QString& to, int stateChanges, int alrChanges) {
        QTest::newRow(name) << from << event << priority << category << escalation << 10456 << true << true << to
                            << stateChanges << alrChanges << priority << 0 << 0;
    };
    row("Normal, raise", N, "raise", alert, catB, ww, AU, 1, 1);
    row("Normal, test", N, "test", caution, catC, none, AU, 1, 1);
    row("Rectified, raise", RU, "raise", alert, catB, ww, AU, 1, 1);
    row("Rectified, test", RU, "test", alarm, catA, aa, AU, 1, 1);
    // Silencing and the end of a silence change the state but not the ALR status, hence 1 and 0.
    row("unacknowledged, silence", AU, "silence", alert, catB, ww, AS, 1, 0);
    row("silenced, 30 s", AS, "30 s", alert, catB, ww, AU, 1, 0);
    row("unacknowledged, acknowledge", AU, "acknowledge", alarm, catA, aa, AA, 1, 1);
    row("silenced, acknowledge", AS, "acknowledge", alert, catB, ww, AA, 1, 1);
    row("unacknowledged, transfer CatB", AU, "transfer", alert, catB, ww, ART, 1, 0);
    row("silenced, transfer CatC", AS, "transfer", alarm, catC, aa, ART, 1, 0);
    row("acknowledged, transfer CatB", AA, "transfer", alert, catB, ww, ART, 1, 0);
    // A CatA alert refuses the transfer: it keeps its state and emits nothing.
    row("unacknowledged, transfer CatA", AU, "transfer", alarm, catA, aa, AU, 0, 0);
    // Raising a transferred alert makes it unacknowledged again, whereas the same event leaves an
    // acknowledged or silenced one as it is.
    row("transferred, raise", ART, "raise", alert, catB, ww, AU, 1, 0);
    row("transferred, test", ART, "test", alert, catB, ww, AU, 1, 0);
    row("unacknowledged, escalation None", AU, "escalation expiry", alert, catB, none, AU, 0, 0);
    // The start state carries extra words for reach(); the test compares its first word with the
    // state.
    row("silenced, escalation expiry postponed", "ActiveSilenced shortly before escalation", "escalation expiry",
        alert, catB, ww, AS, 0, 0);
    // An Alarm or Alert that is cleared before acknowledgement has to wait in
    // RectifiedUnacknowledged.
    row("unacknowledged Alarm, clear", AU, "clear", alarm, catA, aa, RU, 1, 1);
    row("silenced, clear", AS, "clear", alert, catB, ww, RU, 1, 1);
    // Caution and EmergencyAlarm skip the rectified state and return to Normal at once.
    row("unacknowledged Caution, clear", AU, "clear", caution, catB, ww, N, 1, 1);
    row("unacknowledged EmergencyAlarm, clear", AU, "clear", emergency, catA, aa, N, 1, 1);
    row("acknowledged, clear", AA, "clear", alert, catB, ww, N, 1, 1);
    row("transferred, clear", ART, "clear", alert, catB, ww, N, 1, 1);
    row("rectified, clear", RU, "clear", alert, catB, ww, RU, 0, 0);
    row("Normal, clear", N, "clear", alert, catB, ww, N, 0, 0);
    row("rectified, acknowledge", RU, "acknowledge", alarm, catA, aa, N, 1, 1);
    row("rectified, transfer CatB", RU, "transfer", alert, catB, ww, N, 1, 1);
    row("rectified, transfer CatA", RU, "transfer", alarm, catA, aa, RU, 0, 0);
    // A rectified Caution, which reach() can produce through the setter, cannot be acknowledged.
    row("rectified Caution, acknowledge", RU, "acknowledge", caution, catB, ww, RU, 0, 0);
    row("unacknowledged, raise", AU, "raise", alert, catB, ww, AU, 0, 0);
    row("silenced, raise", AS, "raise", alert, catB, ww, AS, 0, 0);
    row("acknowledged, raise", AA, "raise", alert, catB, ww, AA, 0, 0);
    row("unacknowledged Caution, silence", AU, "silence", caution, catB, ww, AU, 0, 0);
    row("acknowledged, silence", AA, "silence", alert, catB, ww, AA, 0, 0);
    // An EmergencyAlarm takes none of the three commands acknowledge, silence and transfer;
    // clearing it does end it, as a row above shows.
    row("unacknowledged EmergencyAlarm, acknowledge", AU, "acknowledge", emergency, catB, ww, AU, 0, 0);
    row("unacknowledged EmergencyAlarm, silence", AU, "silence", emergency, catB, ww, AU, 0, 0);
    row("unacknowledged EmergencyAlarm, transfer", AU, "transfer", emergency, catB, ww, AU, 0, 0);
    // Two changes of each kind, as many as a clear followed by an acknowledgement would give. An
    // alert that is Normal already emits nothing, as the last of these rows shows.
    row("unacknowledged Alarm, identifier 0", AU, "identifier 0", alarm, catA, aa, N, 2, 2);
    row("unacknowledged Alert, deactivate", AU, "deactivate", alert, catB, ww, N, 2, 2);
    row("Normal, deactivate", N, "deactivate", alert, catB, ww, N, 0, 0);

    // With identifier 0 a raise is ignored, but a test still activates the alert.
    QTest::newRow("identifier 0, raise") << N << "raise" << alert << catB << ww << 0 << true << true << N << 0 << 0
                                         << alert << 0 << 0;
    QTest::newRow("identifier 0, test") << N << "test" << alert << catB << ww << 0 << true << true << AU << 1 << 1
                                        << alert << 0 << 0;
    // When rectified alerts need no acknowledgement, a clear leads straight to Normal.
    QTest::newRow("no acknowledgement of rectified, clear") << AU << "clear" << alert << catB << ww << 10456 << false
                                                            << true << N << 1 << 1 << alert << 0 << 0;
    // The ALR change of the activation is still unreported because its flag was not cleared.
    // Silencing, which by itself does not touch the ALR status, therefore emits the ALR signal
    // here.
    QTest::newRow("silence with an unreported ALR change") << AU << "silence" << alert << catB << ww << 10456 << true
                                                           << false << AS << 1 << 1 << alert << 0 << 0;
    // An escalation counts as a state change although the state stays ActiveUnacknowledged.
    QTest::newRow("WarningToWarning expiry") << AU << "escalation expiry" << alert << catB << ww << 10456 << true
                                             << true << AU << 1 << 0 << alert << 1 << 0;
    // The priority rises to Alarm, but alarmEscalated stays silent because the alert was not an
    // Alarm before. The following row starts as an Alarm and does emit it.
    QTest::newRow("WarningToAlarm expiry") << AU << "escalation expiry" << alert << catB << wa << 10456 << true
                                           << true << AU << 1 << 0 << alarm << 1 << 0;
    QTest::newRow("AlarmToAlarm expiry") << AU << "escalation expiry" << alarm << catA << aa << 10456 << true << true
                                         << AU << 1 << 0 << alarm << 1 << 1;
    // The silence starts at 0 and its end at 30 s is the one change counted. At 60 min the
    // escalation has not come yet.
    QTest::newRow("silenced, escalation period later") << AS << "escalation expiry" << alert << catB << wa << 10456
                                                       << true << true << AU << 1 << 0 << alert << 0 << 0;
    // An acknowledged alert does not escalate, even when the full period has passed.
    QTest::newRow("acknowledged, expiry") << AA << "escalation expiry" << alert << catB << wa << 10456 << true << true
                                          << AA << 0 << 0 << alert << 0 << 0;
}

void TestBasicAlert::transitions()
{
    QFETCH(QString, from);
    QFETCH(QString, event);
    QFETCH(int, priority);
    QFETCH(int, category);
    QFETCH(int, escalation);
    QFETCH(int, identifier);
    QFETCH(bool, rectifiedNeedsAck);
    QFETCH(bool, flagsCleared);
    QFETCH(QString, to);
    QFETCH(int, stateChanges);
    QFETCH(int, alrChanges);
    QFETCH(int, priorityAfter);
    QFETCH(int, escalationsAfter);
    QFETCH(int, alarmEscalations);

    BasicAlert alert(nullptr, identifier, AlertPriority(priority), AlertCategory(category),
                     AlertEscalation(escalation), rectifiedNeedsAck, 60);
    reach(alert, from, *clock);
    // Makes sure that reach() arrived where the row says before the event is judged.
    QCOMPARE(alertStateToString(int(alert.getState())), from.section(' ', 0, 0));
    // Treats the changes made on the way to the start state as reported, so that they do not add
    // ALR signals to those of the event.
    if (flagsCleared)
        alert.clearNewChangePresentFlags();
    // The spies are attached after the start state is reached, so the counts cover the event
    // alone.
    QSignalSpy changes(&alert, &BasicAlert::stateChanged);
    QSignalSpy alrChangesSpy(&alert, &BasicAlert::alrStateChanged);
    QSignalSpy escalated(&alert, &BasicAlert::alarmEscalated);

    apply(alert, event, *clock);
    QCOMPARE(alertStateToString(int(alert.getState())), to);
    QCOMPARE(changes.count(), stateChanges);
    QCOMPARE(alrChangesSpy.count(), alrChanges);
    // With several changes, as for identifier 0, the last signal has to match what the alert
    // reports once the event is over.
    if (stateChanges > 0) {
        QCOMPARE(changes.last().at(0).toInt(), alert.getAlertIdentifier());
        QCOMPARE(changes.last().at(1).toInt(), alert.getInstanceNumber());
        QCOMPARE(changes.last().at(2).value<AlertState>(), alert.getState());
    }
    if (alrChanges > 0) {
        QCOMPARE(alrChangesSpy.last().at(0).toInt(), alert.getAlertIdentifier());
        QCOMPARE(alrChangesSpy.last().at(1).toInt(), alert.getInstanceNumber());
        QCOMPARE(alrChangesSpy.last().at(2).value<AlertState>(), alert.getState());
    }
    QCOMPARE(int(alert.getPriority()), priorityAfter);
    QCOMPARE(alert.getEscalationCounter(), escalationsAfter);
    QCOMPARE(escalated.count(), alarmEscalations);
    // This signal carries the identifier and the instance number, without a state.
    if (alarmEscalations > 0)
        QCOMPARE(escalated.first(), QList<QVariant>({identifier, alert.getInstanceNumber()}));
}

void TestBasicAlert::raiseOfAnActiveAlertKeepsItsEscalationTimer()
{
    BasicAlert alert(nullptr, 10456, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToWarning,
                     true, 60);
    alert.raiseAlert();
    // Half the period is over when the alert is raised again. If that restarted the timer, the
    // escalation would come at 90 min and not at the 60 min expected below.
    clock->advance(30 * minute);
    QSignalSpy changes(&alert, &BasicAlert::stateChanged);
    alert.raiseAlert();
    QCOMPARE(changes.count(), 0);
    clock->advance(30 * minute);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(alert.getEscalationCounter(), 1);
}

void TestBasicAlert::deactivatedAlertIgnoresRaisesUntilActivatedAgain()
{
    BasicAlert alert(nullptr, 10456, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToWarning,
                     true, 60);
    alert.raiseAlert();
    // Deactivating also ends the current activation, so the alert is Normal right away.
    alert.setAlertDeactivated(true);
    QVERIFY(alert.isAlertDeactivated());
    QVERIFY(alert.isNormal());
    QSignalSpy changes(&alert, &BasicAlert::stateChanged);
    alert.raiseAlert();
    // Two full periods without a signal show that neither the first raise nor the ignored one left
    // a timer running.
    clock->advance(120 * minute);
    QCOMPARE(changes.count(), 0);

    // Activating again does not bring back the raise that was ignored; a new one is needed.
    alert.setAlertDeactivated(false);
    QCOMPARE(changes.count(), 0);
    alert.raiseAlert();
    QCOMPARE(alert.getState(), AlertState::ActiveUnacknowledged);
}

void TestBasicAlert::freshActivationStartsTheCountersAgain()
{
    BasicAlert alert(nullptr, 10456, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToAlarm, true,
                     60);
    QCOMPARE(alert.getRevisionCounter(), 1);
    QCOMPARE(alert.getEscalationCounter(), 0);
    alert.raiseAlert();
    // The revision is 1 from construction, and the first raise does not increase it.
    QCOMPARE(alert.getRevisionCounter(), 1);
    // Two expiries add 2 to each counter: the escalation goes from 0 to 2 and the revision from 1
    // to 3. The first expiry already makes the alert an Alarm, and it keeps escalating as one.
    clock->advance(120 * minute);
    QCOMPARE(alert.getEscalationCounter(), 2);
    QCOMPARE(alert.getRevisionCounter(), 3);
    QCOMPARE(alert.getPriority(), AlertPriority::Alarm);
    alert.clearAlert();
    // The clear left the alert rectified, and raising it from there is a fresh activation.
    // Counters start again and the escalated priority falls back to the defined one.
    alert.raiseAlert();
    QCOMPARE(alert.getRevisionCounter(), 1);
    QCOMPARE(alert.getEscalationCounter(), 0);
    QCOMPARE(alert.getPriority(), AlertPriority::Alert);
    QCOMPARE(alert.getDefinedPriority(), AlertPriority::Alert);
}

void TestBasicAlert::revisionCounterWrapsTo1()
{
    BasicAlert alert(nullptr, 10456, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToWarning,
                     true, 60);
    alert.raiseAlert();
    // Each published text change adds 1 to the revision: 1 + 98 = 99, the highest value.
    for (int i = 0; i < 98; ++i)
        alert.publishTextChange();
    QCOMPARE(alert.getRevisionCounter(), 99);
    QSignalSpy changes(&alert, &BasicAlert::stateChanged);
    alert.publishTextChange();
    QCOMPARE(alert.getRevisionCounter(), 1);
    QCOMPARE(alert.getState(), AlertState::ActiveUnacknowledged);
    // A text change counts as a change from the state to itself, so the previous state equals the
    // present one and stateChanged is emitted once.
    QCOMPARE(alert.getPreviousState(), AlertState::ActiveUnacknowledged);
    QCOMPARE(changes.count(), 1);
}

void TestBasicAlert::escalationCounterWrapsTo1()
{
    BasicAlert alert(nullptr, 10456, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToWarning,
                     true, 60);
    alert.raiseAlert();
    QList<int> counters;
    // Ten periods count 1 to 9 and then 1 again. The 0 is left out on the wrap, as it belongs to
    // an alert that has not escalated since its activation.
    for (int i = 0; i < 10; ++i) {
        clock->advance(60 * minute);
        counters << alert.getEscalationCounter();
    }
    QCOMPARE(counters, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
    // With WarningToWarning the priority stays the same however often the alert escalates.
    QCOMPARE(alert.getPriority(), AlertPriority::Alert);
}

void TestBasicAlert::lastBuiltAlertSetsTheEscalationTimeForAll()
{
    BasicAlert first(nullptr, 1, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToWarning, true,
                     5);
    QCOMPARE(BasicAlert::getEscaltionTime(), 5);
    // The constructor writes the static escalation time, so the 2 min of the second alert replace
    // the 5 min of the first, and the first then escalates after 2 min.
    BasicAlert second(nullptr, 2, AlertPriority::Alert, AlertCategory::CatB, AlertEscalation::WarningToWarning, true,
                      2);
    QCOMPARE(BasicAlert::getEscaltionTime(), 2);
    first.raiseAlert();
    clock->advance(2 * minute);
    QCOMPARE(first.getEscalationCounter(), 1);

    // Set through one alert, the new time applies to both. The period already running keeps its 2
    // min and ends at 4 min; the one after it lasts 10 min and ends at 14 min.
    second.setEscaltionTime(10);
    QCOMPARE(BasicAlert::getEscaltionTime(), 10);
    clock->advance(2 * minute);
    QCOMPARE(first.getEscalationCounter(), 2);
    clock->advance(10 * minute - 1);
    QCOMPARE(first.getEscalationCounter(), 2);
    clock->advance(1);
    QCOMPARE(first.getEscalationCounter(), 3);
    // The second alert was never raised, so sharing the time has not activated it.
    QVERIFY(second.isNormal());
}

QTEST_GUILESS_MAIN(TestBasicAlert)
#include "tst_basicalert.moc"
