/*
 * Checks how the voltage monitor starts up, publishes the three supply readings and raises or
 * clears its power failure alert. Each test builds a reader, a runtime and a monitor, with an
 * evaluator except where its absence is the point, then drives the monitor by hand: by emitting
 * its timers' timeout signals or by invoking its measuring slot by name. No test waits in an event
 * loop, so twelve seconds of monitor time pass at once. Results are read back from the runtime's
 * properties and signals, the evaluator's signals and the monitor's own supply state.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QTimer>

#include "NamedChild.h"
#include "alerts/engine/SimpleConditionEvaluator.h"
#include "unconstructed/NavboxVoltageMonitor.h"
#include "unconstructed/VoltageMonitor.h"
#include "core/SupplyVoltageReader.h"
#include "data/ESRuntime.h"

namespace {
// Gives the 24 V readings of a script, one per measurement; the other rails read 5.0 and 3.3.
class ScriptedReader : public SupplyVoltageReader
{
public:
    // An exhausted script goes on with 24 V, which counts as a good supply, so a test with no
    // script sees a healthy rail.
    float read24V() override { return script.isEmpty() ? 24.0f : script.takeFirst(); }
    float read5V() override { return 5.0f; }
    float read3V3() override { return 3.3f; }
    QList<float> script;
};

// The base monitor, or the NAVBOX products' one, which must measure, publish and alert alike.
std::unique_ptr<VoltageMonitor> makeMonitor(bool navbox, SupplyVoltageReader* reader, ESRuntime* runtime,
                                            SimpleConditionEvaluator* evaluator)
{
    if (navbox)
        return std::make_unique<NavboxVoltageMonitor>(reader, runtime, evaluator);
    return std::make_unique<VoltageMonitor>(reader, runtime, evaluator);
}
}

// The monitor's timers are expired by hand: a start delay of 10 s, then a measurement every 2 s.
class TestVoltageMonitor : public QObject
{
    Q_OBJECT
private slots:
    void firstPublicationAfterTwelveSeconds();
    void zeroVoltsRaiseTheAlertAtTheThirdMeasurement();
    void hysteresis_data();
    void hysteresis();
    void publishesWithoutEvaluator();

private:
    static void measure(VoltageMonitor& monitor, int times = 1);
};

void TestVoltageMonitor::measure(VoltageMonitor& monitor, int times)
{
    // The slot is invoked by its name, so renaming it still compiles and fails only here. A
    // failing check leaves this helper, not the calling test function.
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(&monitor, "measureReportAndCheck"));
}

void TestVoltageMonitor::firstPublicationAfterTwelveSeconds()
{
    // The monitor is declared after the objects it is given, so it is destroyed before them.
    ScriptedReader reader;
    ESRuntime runtime(nullptr, "Runtime");
    SimpleConditionEvaluator evaluator("AlertPowerFailure", "KX70");
    VoltageMonitor monitor(&reader, &runtime, &evaluator);
    auto* delay = NAMED_CHILD(QTimer, &monitor, "voltageMonitorStartDelay");
    auto* timer = NAMED_CHILD(QTimer, &monitor, "voltageMonitorTimer");
    QVERIFY(delay->isActive());
    QVERIFY(delay->isSingleShot());
    QCOMPARE(delay->interval(), 10000);
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    QVERIFY(!timer->isSingleShot());

    QStringList published;
    // Validity is asked while the signal is being delivered. The text expected below has no "
    // valid", so the first change must be announced before the property becomes valid.
    connect(&runtime, &ESRuntime::Cu3V3Changed, this, [&](double v) {
        published << "Cu3V3=" + QString::number(v, 'f', 1) + (runtime.isPropertyValid("Cu3V3") ? " valid" : "");
    });
    connect(&runtime, &ESRuntime::Cu5VChanged, this, [&](double v) { published << "Cu5V=" + QString::number(v, 'f', 1); });
    connect(&runtime, &ESRuntime::Cu24VChanged, this, [&](double v) { published << "Cu24V=" + QString::number(v, 'f', 1); });
    // The delay's end only starts the repeating timer. The first values come one interval later:
    // 10 s + 2 s = 12 s.
    QVERIFY(QMetaObject::invokeMethod(delay, "timeout"));
    QVERIFY(timer->isActive());
    QCOMPARE(published, QStringList());
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(published, QStringList({"Cu3V3=3.3", "Cu5V=5.0", "Cu24V=24.0"}));
    for (const QString& name : QStringList{"Cu3V3", "Cu5V", "Cu24V"})
        QVERIFY(runtime.isPropertyValid(name));
    QCOMPARE(runtime.getCu24V(), 24.0);
}

void TestVoltageMonitor::zeroVoltsRaiseTheAlertAtTheThirdMeasurement()
{
    SupplyVoltageReader reader; // this build reads 0 V
    ESRuntime runtime(nullptr, "Runtime");
    SimpleConditionEvaluator evaluator("AlertPowerFailure", "KX70");
    QSignalSpy texts(&evaluator, &AlertConditionEvaluator::setAlertText);
    QSignalSpy raised(&evaluator, &AlertConditionEvaluator::raiseAlert);
    QSignalSpy cleared(&evaluator, &AlertConditionEvaluator::clearAlert);
    VoltageMonitor monitor(&reader, &runtime, &evaluator);
    measure(monitor, 2); // 12 s, 14 s
    QCOMPARE(texts.count() + raised.count(), 0);
    measure(monitor); // 16 s
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.at(0).at(0).toString(), QString("KX70 Voltage"));
    QCOMPARE(raised.count(), 1);
    QVERIFY(!monitor.isSupplyOk());
    // Six low readings in all still give one text and one alert: it is raised on the change to
    // bad, not at each measurement.
    measure(monitor, 3);
    QCOMPARE(texts.count(), 1);
    QCOMPARE(raised.count(), 1);
    QCOMPARE(cleared.count(), 0);
}

void TestVoltageMonitor::hysteresis_data()
{
    QTest::addColumn<bool>("navbox");
    QTest::addColumn<QList<float>>("readings");
    QTest::addColumn<QList<bool>>("supplyOk");
    // Every row is made for both monitors; the prefix keeps the row names apart. Entry i of
    // supplyOk is the state expected after reading i.
    for (bool navbox : {false, true}) {
        const char* kind = navbox ? "NAVBOX: " : "";
        // The low count goes 1, 2, stays 2 at 11.8, then reaches 3 at the fourth reading.
        QTest::addRow("%sband readings neither count nor reset", kind)
            << navbox << QList<float>{11.0f, 11.0f, 11.8f, 11.0f} << QList<bool>{true, true, true, false};
        // The count goes 1, 0, 1, 2, so the supply stays good.
        QTest::addRow("%sa high reading resets the low count", kind)
            << navbox << QList<float>{11.0f, 12.5f, 11.0f, 11.0f} << QList<bool>{true, true, true, true};
        // Once bad, the high count goes 1, 2, stays 2 at 11.8, then reaches 3 and the supply is
        // good again.
        QTest::addRow("%sthree high readings make it good again", kind)
            << navbox << QList<float>{11.0f, 11.0f, 11.0f, 12.5f, 12.5f, 11.8f, 12.5f}
            << QList<bool>{true, true, false, false, false, false, true};
        // Three readings of exactly 11.5 leave the supply good, so only values below it count as
        // low.
        QTest::addRow("%slimits themselves are in the band", kind)
            << navbox << QList<float>{11.5f, 11.5f, 11.5f, 12.0f} << QList<bool>{true, true, true, true};
        // A low reading also resets the high count: after the sixth reading it goes 1, 0, 1, 2, 3.
        QTest::addRow("%sa high reading between low ones, then three high", kind)
            << navbox << QList<float>{11.0f, 11.0f, 12.5f, 11.0f, 11.0f, 11.0f, 12.5f, 11.0f, 12.5f, 12.5f, 12.5f}
            << QList<bool>{true, true, true, true, true, false, false, false, false, false, true};
    }
}

void TestVoltageMonitor::hysteresis()
{
    QFETCH(bool, navbox);
    QFETCH(QList<float>, readings);
    QFETCH(QList<bool>, supplyOk);
    ScriptedReader reader;
    reader.script = readings;
    ESRuntime runtime(nullptr, "Runtime");
    SimpleConditionEvaluator evaluator("AlertPowerFailure", "KX70");
    QSignalSpy texts(&evaluator, &AlertConditionEvaluator::setAlertText);
    QSignalSpy raised(&evaluator, &AlertConditionEvaluator::raiseAlert);
    QSignalSpy cleared(&evaluator, &AlertConditionEvaluator::clearAlert);
    const std::unique_ptr<VoltageMonitor> monitor = makeMonitor(navbox, &reader, &runtime, &evaluator);
    auto* navboxMonitor = qobject_cast<NavboxVoltageMonitor*>(monitor.get());
    // Makes sure the row really runs against the kind of monitor it names.
    QCOMPARE(navboxMonitor != nullptr, navbox);
    if (navboxMonitor)
        QVERIFY(!navboxMonitor->getNavboxFlag());
    QList<bool> seen;
    QList<float> published;
    for (int i = 0; i < readings.size(); ++i) {
        measure(*monitor);
        seen << monitor->isSupplyOk();
        published << float(runtime.getCu24V());
        QCOMPARE(runtime.getCu5V(), double(5.0f));
        // The float is widened before comparing: 3.3f as a double differs from the literal 3.3 by
        // more than QCOMPARE's tolerance.
        QCOMPARE(runtime.getCu3V3(), double(3.3f));
        for (const QString& name : QStringList{"Cu3V3", "Cu5V", "Cu24V"})
            QVERIFY(runtime.isPropertyValid(name));
    }
    QCOMPARE(published, readings);
    QCOMPARE(seen, supplyOk);
    // No row turns bad twice, so one alert at most is expected, and one clearing only if the row
    // ends good again.
    QCOMPARE(raised.count(), supplyOk.contains(false) ? 1 : 0);
    QCOMPARE(cleared.count(), supplyOk.contains(false) && supplyOk.last() ? 1 : 0);
    if (supplyOk.contains(false))
        QCOMPARE(texts.at(0).at(0).toString(), QString("KX70 Voltage"));
}

void TestVoltageMonitor::publishesWithoutEvaluator()
{
    ScriptedReader reader;
    reader.script = {0.0f, 0.0f, 0.0f, 0.0f};
    ESRuntime runtime(nullptr, "Runtime");
    VoltageMonitor monitor(&reader, &runtime, nullptr);
    QSignalSpy published(&runtime, &ESRuntime::Cu24VChanged);
    QVERIFY(QMetaObject::invokeMethod(NAMED_CHILD(QTimer, &monitor, "voltageMonitorStartDelay"), "timeout"));
    QCOMPARE(NAMED_CHILD(QTimer, &monitor, "voltageMonitorTimer")->interval(), 2000);
    measure(monitor, 4);
    // The change signal is expected at each measurement, although the reading stays at 0 V.
    QCOMPARE(published.count(), 4);
    // Without an evaluator the supply state stays good, even after four readings that would
    // otherwise count as low.
    QVERIFY(monitor.isSupplyOk());
    QCOMPARE(monitor.getLast24V(), 0.0f);
}

QTEST_GUILESS_MAIN(TestVoltageMonitor)
#include "tst_voltagemonitor.moc"
