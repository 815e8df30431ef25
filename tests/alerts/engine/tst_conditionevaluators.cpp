/*
 * Feeds samples, seconds or good and bad events to condition evaluators and compares what they
 * signal with an expected string, normally one character per step. A Reports object gathers the
 * signals of a step and endSample closes it, so silence and timing are checked as well as the
 * reports themselves. The timeout cases take their seconds from a ManualAlertClock that is built
 * and destroyed around each run. The last two tests use the shared SignalExtender registry, where
 * evaluators are found by name and connected ones file the requests that later join them to an
 * alert type.
 */
#include <QtTest>

#include <memory>

#include "ManualAlertClock.h"
#include "alerts/engine/BasicAlert.h"
#include "alerts/engine/ExceedingConditionEvaluator.h"
#include "alerts/SignalExtender.h"
#include "alerts/engine/SimpleConditionEvaluator.h"
#include "alerts/engine/SingleAlertTypeController.h"
#include "alerts/engine/TimeoutConditionEvaluator.h"
#include "alerts/engine/ValueWithinRangeConditionEvaluator.h"

namespace {

// What an evaluator reported after each sample: "R" raise, "C" clear, "T"/"F" reportState(true/false),
// "W" internal warning, "-" nothing; more than one report of a sample stand side by side.
class Reports
{
public:
    // The lambdas hold this object's address and have no context object, so they run inside the
    // emitting call, before evaluateCondition returns. Nothing disconnects them, so the evaluator
    // must not signal after this object is gone. The tests declare it after the evaluator and feed
    // no sample once it is destroyed.
    explicit Reports(AlertConditionEvaluator* evaluator)
    {
        QObject::connect(evaluator, &AlertConditionEvaluator::raiseAlert, [this] { current += "R"; });
        QObject::connect(evaluator, &AlertConditionEvaluator::clearAlert, [this] { current += "C"; });
        QObject::connect(evaluator, &AlertConditionEvaluator::reportState,
                         [this](bool abnormal) { current += abnormal ? "T" : "F"; });
        // The internal warning is a signal of the timeout evaluator alone; for other evaluators
        // the cast gives null and "W" cannot appear.
        if (auto* timeout = qobject_cast<TimeoutConditionEvaluator*>(evaluator))
            QObject::connect(timeout, &TimeoutConditionEvaluator::timeoutInternalWarning, [this] { current += "W"; });
    }
    // Must be called once after each sample. A silent sample still adds "-", which keeps a
    // character's position equal to the sample's index as long as no sample reports twice.
    void endSample()
    {
        text += current.isEmpty() ? QString("-") : current;
        current.clear();
    }
    QString text;

private:
    QString current;
};

// Splits at single spaces, so a doubled space or an empty list would yield an extra 0, because
// toFloat returns 0 for text that is not a number.
QList<float> values(const QString& list)
{
    QList<float> result;
    for (const QString& value : list.split(' '))
        result << value.toFloat();
    return result;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and pairs a slot with the one of the
// same name ending in _data, so both names must change together.
class TestConditionEvaluators : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exceeding_data();
    void exceeding();
    void zeroLimitSwitchesTheAlertOff();
    void range_data();
    void range();
    void timeout_data();
    void timeout();
    void goodEventClearsUnlessClearsAreSuppressed_data();
    void goodEventClearsUnlessClearsAreSuppressed();
    void registryNames();
    void connectedEvaluatorReachesItsAlertType();

private:
    // Replaced before every data row, so no row inherits the elapsed time of the one before.
    // Evaluators are locals of the test function and are gone when cleanup destroys the clock,
    // even after a failed comparison.
    std::unique_ptr<ManualAlertClock> clock;
};

void TestConditionEvaluators::init()
{
    clock.reset(new ManualAlertClock);
}

void TestConditionEvaluators::cleanup()
{
    clock.reset();
}

void TestConditionEvaluators::exceeding_data()
{
    QTest::addColumn<bool>("upward");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("delayCount");
    QTest::addColumn<bool>("zeroLimitDeactivates");
    QTest::addColumn<float>("limit");
    QTest::addColumn<QString>("samples");
    QTest::addColumn<QString>("reports");
    // The limit itself is still normal. 10.5 raises, 9 lies in the hysteresis band from 8 to 10
    // and changes nothing, 7.9 clears, and 10.1 raises again.
    QTest::newRow("upward") << true << true << 0 << false << 10.0f << "10 10.5 9 7.9 8 10.1" << "-R-C-R";
    // Mirrored: 9.9 raises, and the value must pass 10 + 2 to clear, so 11.9 is silent and 12.1
    // clears.
    QTest::newRow("downward") << false << true << 0 << false << 10.0f << "10 9.9 11.9 12.1" << "-R-C";
    // A delay count of 2 needs three samples in a row. The 9 breaks the first run after two, so
    // the raise comes with the sixth sample; the clear likewise waits for the third 7.
    QTest::newRow("three samples needed") << true << true << 2 << false << 10.0f << "11 11 9 11 11 11 7 7 7"
                                          << "-----R--C";
    // Neither run of 11 gets beyond two samples, because the 5 starts the count afresh and the 9
    // ends the second run.
    QTest::newRow("one sample back resets") << true << true << 2 << false << 10.0f << "7 11 11 5 11 11 9 9"
                                            << "--------";
    // With deactivation on, a limit of 0 clears on each sample whatever its value, even when the
    // condition is already normal.
    QTest::newRow("zero limit clears every sample") << true << true << 0 << true << 0.0f << "5 -5 100" << "CCC";
    // Here 0 is an ordinary limit: 5 raises, -5 is below 0 - 2 and clears, and -3 finds the
    // condition normal already.
    QTest::newRow("zero limit without deactivation") << true << true << 0 << false << 0.0f << "5 -5 -3" << "RC-";
    // An unconnected evaluator gives its changes through reportState instead of raiseAlert and
    // clearAlert, still once per change.
    QTest::newRow("unconnected") << true << false << 0 << false << 10.0f << "11 12 7" << "T-F";
}

void TestConditionEvaluators::exceeding()
{
    QFETCH(bool, upward);
    QFETCH(bool, connected);
    QFETCH(int, delayCount);
    QFETCH(bool, zeroLimitDeactivates);
    QFETCH(float, limit);
    QFETCH(QString, samples);
    QFETCH(QString, reports);
    ExceedingConditionEvaluator evaluator("AlertDeep", "Sounder", upward, connected);
    QCOMPARE(evaluator.getConditionHysteresis(), 2.0f);
    evaluator.setDelayCount(delayCount);
    evaluator.setZeroLimitDeactivates(zeroLimitDeactivates);
    evaluator.setConditionLimit(limit);
    // Attached after the setters, so the expected strings cover the samples alone.
    Reports seen(&evaluator);
    for (float value : values(samples)) {
        evaluator.evaluateCondition(value);
        seen.endSample();
    }
    QCOMPARE(seen.text, reports);
}

void TestConditionEvaluators::zeroLimitSwitchesTheAlertOff()
{
    ExceedingConditionEvaluator evaluator("AlertDeep", "Sounder", true, true);
    QSignalSpy switched(&evaluator, &AlertConditionEvaluator::setAlertDeactivated);
    // While deactivation is off, moving the limit to and from 0 sends no setAlertDeactivated.
    evaluator.setConditionLimit(5.0f);
    evaluator.setConditionLimit(0.0f);
    QCOMPARE(switched.count(), 0);

    evaluator.setZeroLimitDeactivates(true);
    evaluator.setConditionLimit(5.0f);
    evaluator.evaluateCondition(6.0f);
    QVERIFY(!evaluator.isConditionNormal());
    // Going to 0 also returns an abnormal condition to normal at once, without waiting for a
    // sample.
    evaluator.setConditionLimit(0.0f);
    QVERIFY(evaluator.isConditionNormal());
    // The signal marks a change between zero and nonzero, not each call. The second 0 and the step
    // from 5 to 7 are silent, leaving three signals: false for the first 5, true for 0, false for
    // 5.
    evaluator.setConditionLimit(0.0f);
    evaluator.setConditionLimit(5.0f);
    evaluator.setConditionLimit(7.0f);
    QCOMPARE(switched.count(), 3);
    QCOMPARE(switched.at(0).at(0).toBool(), false);
    QCOMPARE(switched.at(1).at(0).toBool(), true);
    QCOMPARE(switched.at(2).at(0).toBool(), false);
    QCOMPARE(evaluator.getConditionLimit(), 7.0f);
}

void TestConditionEvaluators::range_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("normalInside");
    QTest::addColumn<int>("delayCount");
    QTest::addColumn<QString>("samples");
    QTest::addColumn<QString>("reports");
    QTest::newRow("lower bound is outside") << true << true << 0 << "0" << "R";
    // Unlike the exceeding evaluator, this one raises through raiseAlert even when it is
    // unconnected.
    QTest::newRow("upper bound is outside, unconnected") << false << true << 0 << "5" << "R";
    QTest::newRow("in and out") << true << true << 0 << "2.5 5.1 4.9 -0.1 -1" << "-RCR-";
    // With the normal side outside, 2 raises but 0 does not clear: a value on the lower bound is
    // not normal in this mode either. It takes -0.1 to clear.
    QTest::newRow("normal outside") << true << false << 0 << "6 2 0 -0.1" << "-R-C";
    // A delay count of 1 needs two samples in a row: the first 6 is undone by 2, the next two
    // raise, and two samples of 1 clear.
    QTest::newRow("two samples needed") << false << true << 1 << "6 2 6 6 6 1 1" << "---R--C";
}

void TestConditionEvaluators::range()
{
    QFETCH(bool, connected);
    QFETCH(bool, normalInside);
    QFETCH(int, delayCount);
    QFETCH(QString, samples);
    QFETCH(QString, reports);
    ValueWithinRangeConditionEvaluator evaluator("AlertDeep", "Sounder", connected);
    QCOMPARE(evaluator.getRangeLowerLimit(), 0.0f);
    QCOMPARE(evaluator.getRangeUpperLimit(), 5.0f);
    evaluator.setNormalInsideRange(normalInside);
    evaluator.setDelayCount(delayCount);
    Reports seen(&evaluator);
    for (float value : values(samples)) {
        evaluator.evaluateCondition(value);
        seen.endSample();
    }
    QCOMPARE(seen.text, reports);
}

void TestConditionEvaluators::timeout_data()
{
    QTest::addColumn<bool>("sharedTicks");
    QTest::addColumn<int>("warningLimit");
    QTest::addColumn<int>("countLimit");
    QTest::addColumn<bool>("internalWarning");
    QTest::addColumn<QString>("reports"); // one per second of the clock
    // The tenth second reaches the count limit and raises; later seconds do not raise again.
    QTest::newRow("defaults") << true << 5 << 10 << false << "---------R--";
    // When both limits are 10, the tenth second does not raise, and the alert comes one second
    // later.
    QTest::newRow("warning at the count limit") << true << 10 << 10 << false << "----------R-";
    // The warning comes once, at second 5, and does not delay the raise at second 10.
    QTest::newRow("internal warning") << true << 5 << 10 << true << "----W----R--";
    QTest::newRow("ticks not counted") << false << 5 << 10 << true << "------------";
}

void TestConditionEvaluators::timeout()
{
    QFETCH(bool, sharedTicks);
    QFETCH(int, warningLimit);
    QFETCH(int, countLimit);
    QFETCH(bool, internalWarning);
    QFETCH(QString, reports);
    TimeoutConditionEvaluator evaluator("AlertSensorComms", "Gyro");
    evaluator.setCountsSharedTicks(sharedTicks);
    evaluator.setTimeoutWarningLimit(warningLimit);
    evaluator.setTimeoutCountLimit(countLimit);
    evaluator.setEnableInternalWarning(internalWarning);
    Reports seen(&evaluator);
    // The length of the expected string also sets how many seconds are played.
    for (int i = 0; i < reports.size(); ++i) {
        clock->advance(1000);
        seen.endSample();
    }
    QCOMPARE(seen.text, reports);
    // The count runs on past the raise, to 12 for a string of twelve seconds, and stays 0 when
    // shared ticks are not counted.
    QCOMPARE(evaluator.getTickCount(), sharedTicks ? reports.size() : 0);
}

void TestConditionEvaluators::goodEventClearsUnlessClearsAreSuppressed_data()
{
    QTest::addColumn<bool>("sharedTicks");
    QTest::addColumn<bool>("clearSuppressed");
    QTest::addColumn<QString>("reports");
    // 10 bad samples or seconds, a good event, 10 more.
    QTest::newRow("bad events") << false << false << "---------R-C---------R";
    // Suppression drops just the clear report. The condition still returns to normal and the count
    // to 0, so ten more bad samples raise again.
    QTest::newRow("bad events, clears suppressed") << false << true << "---------R-----------R";
    QTest::newRow("shared ticks") << true << false << "---------R-C---------R";
}

void TestConditionEvaluators::goodEventClearsUnlessClearsAreSuppressed()
{
    QFETCH(bool, sharedTicks);
    QFETCH(bool, clearSuppressed);
    QFETCH(QString, reports);
    TimeoutConditionEvaluator evaluator("AlertSensorComms", "Gyro");
    evaluator.setCountsSharedTicks(sharedTicks);
    evaluator.setClearSuppressed(clearSuppressed);
    Reports seen(&evaluator);
    // With shared ticks each step holds both a bad event and a second, yet the raise comes at the
    // tenth step, not the fifth: the bad event adds nothing to the count in that mode.
    auto badSample = [&] {
        evaluator.evaluateCondition(false);
        if (sharedTicks)
            clock->advance(1000);
        seen.endSample();
    };
    for (int i = 0; i < 10; ++i)
        badSample();
    QVERIFY(!evaluator.isConditionNormal());
    // The eleventh bad sample shows that a timeout already reported stays silent.
    badSample();
    evaluator.evaluateCondition(true);
    seen.endSample();
    QVERIFY(evaluator.isConditionNormal());
    QCOMPARE(evaluator.getTickCount(), 0);
    for (int i = 0; i < 10; ++i)
        badSample();
    QCOMPARE(seen.text, reports);
}

void TestConditionEvaluators::registryNames()
{
    SignalExtender* registry = SignalExtender::instance();
    // Connected evaluators for the same alert need distinct registry names, since requests find
    // their owner by name. Both keep the common prefix.
    ExceedingConditionEvaluator first("AlertBottomLost", "Sounder", true, true);
    ExceedingConditionEvaluator second("AlertBottomLost", "Sounder", true, true);
    QVERIFY(first.getRegistryName().startsWith("ConditionEvaluatorAlertBottomLost"));
    QVERIFY(second.getRegistryName().startsWith("ConditionEvaluatorAlertBottomLost"));
    QVERIFY(first.getRegistryName() != second.getRegistryName());
    QCOMPARE(registry->findObject(first.getRegistryName()), &first);
    QCOMPARE(registry->findObject(second.getRegistryName()), &second);

    // The registry is shared by all tests in the process, so requests are measured against the
    // number already there.
    const int filed = registry->getPendingRequests().size();
    ValueWithinRangeConditionEvaluator earlier("AlertBottomLost", "Sounder", false);
    ExceedingConditionEvaluator later("AlertBottomLost", "Sounder", false, false);
    QCOMPARE(earlier.getRegistryName(), QString("ConditionEvaluatorAlertBottomLost"));
    QCOMPARE(later.getRegistryName(), QString("ConditionEvaluatorAlertBottomLost"));
    // Unconnected evaluators use the bare name, so the later one takes the entry of the earlier,
    // and neither files a request.
    QCOMPARE(registry->findObject("ConditionEvaluatorAlertBottomLost"), &later);
    QCOMPARE(registry->getPendingRequests().size(), filed);
}

void TestConditionEvaluators::connectedEvaluatorReachesItsAlertType()
{
    SignalExtender* registry = SignalExtender::instance();
    SingleAlertTypeController type(QString("AlertPowerFailure,Power Fail,10460,Alert,CatB,WarningToAlarm").split(','),
                                   nullptr);
    // Taken after the type is built, so that the requests of its own constructor are not counted
    // among the evaluator's four.
    const int filed = registry->getPendingRequests().size();
    SimpleConditionEvaluator evaluator("AlertPowerFailure", "KX70");
    const QVector<ConnectionRequest>& requests = registry->getPendingRequests();
    QCOMPARE(requests.size(), filed + 4);
    QStringList texts;
    for (int i = filed; i < requests.size(); ++i) {
        const ConnectionRequest& request = requests.at(i);
        QCOMPARE(request.getSignalOwner(), evaluator.getRegistryName());
        QCOMPARE(request.getSlotOwner(), QString("AlertPowerFailure"));
        QCOMPARE(request.getType(), 0);
        texts << request.getSignal() + " " + request.getSlot();
    }
    // The leading 2 and 1 are the codes that Qt's SIGNAL and SLOT macros put before a signature;
    // string-based connections need them.
    QCOMPARE(texts, QStringList({"2raiseAlert(QString) 1raiseAlert(QString)", "2clearAlert(QString) 1clearAlert(QString)",
                                 "2setAlertDeactivated(bool) 1setAlertDeactivated(bool)",
                                 "2setAlertText(QString) 1setAlertText(QString)"}));

    // The requests are still only filed, so this signal reaches nobody and the type keeps the text
    // of its row.
    evaluator.updateAlertText("Not yet connected");
    QCOMPARE(type.getAlertText(), QString("Power Fail"));
    registry->connectPendingRequests();
    evaluator.setConditionStateNormal(false);
    QCOMPARE(type.getAlert()->getState(), AlertState::ActiveUnacknowledged);
    evaluator.updateAlertText("KX70 Voltage");
    // The alert was never acknowledged, so clearing makes it rectified but unacknowledged rather
    // than normal.
    evaluator.setConditionStateNormal(true);
    QCOMPARE(type.getAlert()->getState(), AlertState::RectifiedUnacknowledged);
    QCOMPARE(type.getLastSource(), QString("KX70"));
    QCOMPARE(type.getAlertText(), QString("KX70 Voltage"));
}

// Runs the tests with a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestConditionEvaluators)
#include "tst_conditionevaluators.moc"
