/*
 * Drives BeepGenerator through its public calls and checks the beepStateChanged signals, the armed
 * timer and isRunning(). A pattern is a list of millisecond durations that alternate between on
 * and off, beginning with on. Each test builds its own generator, starts it and calls the timer's
 * slot by name in place of waiting, so even a ten-second cycle takes no real time. No event loop
 * runs inside the tests, so the timer cannot fire by itself between two steps. A spy created
 * midway records only what follows it.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QTimer>

#include "NamedChild.h"
#include "core/BeepGenerator.h"

// The pattern is followed through the generator's single-shot timer, expired by hand: the time of each
// change is the sum of the durations the timer was armed with before it.
class TestBeepGenerator : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void patternTimeline_data();
    void patternTimeline();
    void secondStartWithoutChangeDoesNothing();
    void equalPatternThenStartDoesNothing();
    void differentPatternThenStartRestarts();
    void stop();
    void shorterPatternMidCycleWraps();
    void emptyPatternActsAsStop();
};

namespace {
// The tests read the interval and the active state from this timer, because they show which
// pattern element the generator is at.
QTimer* timerOf(BeepGenerator& generator)
{
    return namedChild<QTimer>(&generator, "beepTimer");
}

void expire(BeepGenerator& generator)
{
    // The slot is reached through the meta-object, so the call fails if the name no longer
    // matches. QVERIFY only leaves this helper, and the calling test goes on after a failure.
    QVERIFY(QMetaObject::invokeMethod(&generator, "beepTimerTimeout"));
}

QList<bool> states(const QSignalSpy& spy)
{
    QList<bool> result;
    // Reduces each recorded emission to its first argument, the new on or off state, in the order
    // of emission.
    for (const QList<QVariant>& arguments : spy)
        result << arguments.at(0).toBool();
    return result;
}
}

void TestBeepGenerator::defaults()
{
    BeepGenerator generator;
    // The default cycle lasts 10000 ms: three beeps of 1000 ms, two pauses of 1500 ms and a
    // closing pause of 4000 ms.
    QCOMPARE(generator.getPattern(), QList<int>({1000, 1500, 1000, 1500, 1000, 4000}));
    QVERIFY(!generator.isRunning());
    QVERIFY(FOUND(timerOf(generator))->isSingleShot());
    QVERIFY(!FOUND(timerOf(generator))->isActive());
}

void TestBeepGenerator::patternTimeline_data()
{
    QTest::addColumn<QList<int>>("pattern");
    QTest::addColumn<QList<int>>("changeTimes");
    QTest::addColumn<QList<bool>>("changeStates");
    QTest::newRow("three beeps, long pause")
        << QList<int>{400, 400, 400, 8800} << QList<int>{0, 400, 800, 1200, 10000, 10400}
        << QList<bool>{true, false, true, false, true, false};
    // With three elements the second round begins in the off state. The 100 ms element is on from
    // 0 to 100, but off from 600 to 700.
    QTest::newRow("odd length shifts the phase")
        << QList<int>{100, 200, 300} << QList<int>{0, 100, 300, 600, 700, 900}
        << QList<bool>{true, false, true, false, true, false};
}

void TestBeepGenerator::patternTimeline()
{
    QFETCH(QList<int>, pattern);
    QFETCH(QList<int>, changeTimes);
    QFETCH(QList<bool>, changeStates);
    BeepGenerator generator;
    QSignalSpy spy(&generator, &BeepGenerator::beepStateChanged);
    generator.setPattern(pattern);
    generator.startBeepFuction(true);
    // The start itself makes the first change, at time 0, so the loop begins with the second one.
    QList<int> times{0};
    for (int change = 1; change < changeTimes.size(); ++change) {
        QVERIFY(FOUND(timerOf(generator))->isActive());
        // The interval must be read before the expiry, which arms the timer for the next element.
        // For {400, 400, 400, 8800} the sums run 0, 400, 800, 1200, 10000, 10400.
        times << times.last() + FOUND(timerOf(generator))->interval();
        expire(generator);
    }
    QCOMPARE(times, changeTimes);
    QCOMPARE(states(spy), changeStates);
    QVERIFY(generator.isRunning());
}

void TestBeepGenerator::secondStartWithoutChangeDoesNothing()
{
    BeepGenerator generator;
    generator.startBeepFuction(true);
    expire(generator);
    QSignalSpy spy(&generator, &BeepGenerator::beepStateChanged);
    generator.startBeepFuction(true);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(FOUND(timerOf(generator))->interval(), 1500); // still at the second element
}

void TestBeepGenerator::equalPatternThenStartDoesNothing()
{
    BeepGenerator generator;
    generator.setPattern({400, 400, 400, 8800});
    generator.startBeepFuction(true);
    expire(generator);
    QSignalSpy spy(&generator, &BeepGenerator::beepStateChanged);
    generator.setPattern({400, 400, 400, 8800});
    generator.startBeepFuction(true);
    QCOMPARE(spy.count(), 0);
    expire(generator);
    expire(generator);
    // Three expiries in all lead to the fourth element. Had the second start begun the pattern
    // again, the two later expiries would have reached only the third, 400.
    QCOMPARE(FOUND(timerOf(generator))->interval(), 8800);
}

void TestBeepGenerator::differentPatternThenStartRestarts()
{
    BeepGenerator generator;
    generator.startBeepFuction(true);
    expire(generator); // off, second element
    QSignalSpy spy(&generator, &BeepGenerator::beepStateChanged);
    generator.setPattern({300, 700});
    // A new pattern alone is silent. Only the following start begins it from its first element,
    // with the output on.
    QCOMPARE(spy.count(), 0);
    generator.startBeepFuction(true);
    QCOMPARE(states(spy), QList<bool>{true});
    QCOMPARE(FOUND(timerOf(generator))->interval(), 300);
    expire(generator);
    QCOMPARE(FOUND(timerOf(generator))->interval(), 700);
}

void TestBeepGenerator::stop()
{
    BeepGenerator generator;
    QSignalSpy spy(&generator, &BeepGenerator::beepStateChanged);
    generator.stopBeepFuction();
    QCOMPARE(spy.count(), 0);

    generator.startBeepFuction(true);
    expire(generator); // the output is already off
    spy.clear();
    generator.stopBeepFuction();
    // Stopping a running generator reports off even if the last change was already off, so
    // listeners get a final state in either phase.
    QCOMPARE(states(spy), QList<bool>{false});
    QVERIFY(!generator.isRunning());
    QVERIFY(!FOUND(timerOf(generator))->isActive());
    generator.stopBeepFuction();
    // The count stays at the one emission of the first stop, so a repeated stop is silent.
    QCOMPARE(spy.count(), 1);
}

void TestBeepGenerator::shorterPatternMidCycleWraps()
{
    BeepGenerator generator;
    generator.startBeepFuction(true);
    for (int i = 0; i < 4; ++i)
        expire(generator); // at the fifth element of six
    generator.setPattern({250, 750});
    QSignalSpy spy(&generator, &BeepGenerator::beepStateChanged);
    // The position was the fifth element and the new pattern has two, so the next step has to go
    // back to its first element and not read past the end.
    expire(generator);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(FOUND(timerOf(generator))->interval(), 250);
    expire(generator);
    QCOMPARE(FOUND(timerOf(generator))->interval(), 750);
}

void TestBeepGenerator::emptyPatternActsAsStop()
{
    BeepGenerator generator;
    generator.setPattern({});
    QSignalSpy spy(&generator, &BeepGenerator::beepStateChanged);
    generator.startBeepFuction(true);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!FOUND(timerOf(generator))->isActive());
    QVERIFY(!generator.isRunning());

    generator.setPattern({400, 400});
    generator.startBeepFuction(true);
    // The pattern is emptied while the generator runs. In this case the next expiry ends the
    // beeping, and in the last case below a new start does.
    generator.setPattern({});
    spy.clear();
    expire(generator);
    QCOMPARE(states(spy), QList<bool>{false});
    QVERIFY(!FOUND(timerOf(generator))->isActive());

    generator.setPattern({400, 400});
    generator.startBeepFuction(true);
    generator.setPattern({});
    spy.clear();
    generator.startBeepFuction(true);
    QCOMPARE(states(spy), QList<bool>{false});
    QVERIFY(!generator.isRunning());
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBeepGenerator)
#include "tst_beepgenerator.moc"
