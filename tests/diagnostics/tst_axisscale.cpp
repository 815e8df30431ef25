/*
 * Checks the tick step, axis limits and decimal places that an AxisScale derives from a value
 * range and a maximum tick count. A table-driven test fetches its rows from the _data slot of the
 * same name and, where it needs a scale, sets up a fresh one, so no state passes between rows. The
 * rounding to 1, 2, 5 or 10 times a power of ten is also tested by itself through a static
 * function.
 */
#include <QtTest>

#include <cmath>

#include "diagnostics/AxisScale.h"

class TestAxisScale : public QObject
{
    Q_OBJECT
private slots:
    void scaleFromZero_data();
    void scaleFromZero();
    void niceNumberThresholds_data();
    void niceNumberThresholds();
    void stepOfOneTenthNeedsOneDecimal();
    void tickCountAloneRecomputes();
    void degenerateInputStaysFinite_data();
    void degenerateInputStaysFinite();
};

void TestAxisScale::scaleFromZero_data()
{
    QTest::addColumn<float>("upper");
    QTest::addColumn<float>("span");
    QTest::addColumn<float>("step");
    QTest::addColumn<float>("axisMax");
    QTest::addColumn<int>("decimals");
    QTest::newRow("157 mV") << 156.996f << 200.0f << 20.0f << 160.0f << 0;
    QTest::newRow("120 mV") << 119.970f << 200.0f << 20.0f << 120.0f << 0;
    QTest::newRow("80 mV") << 79.928f << 100.0f << 10.0f << 80.0f << 0;
    QTest::newRow("40 mV") << 39.964f << 50.0f << 5.0f << 40.0f << 0;
    QTest::newRow("20 mV") << 19.943f << 20.0f << 2.0f << 20.0f << 0;
    QTest::newRow("10 mV") << 9.972f << 10.0f << 1.0f << 10.0f << 0;
    QTest::newRow("three counts") << 0.2319f << 0.5f << 0.05f << 0.25f << 2;
    QTest::newRow("whole steps stay") << 40.0f << 50.0f << 5.0f << 40.0f << 0;
    // The logarithm of the stored step 0.01 is -2 in single precision (-2.00000001 in double).
    QTest::newRow("one count") << 0.0773f << 0.1f << 0.01f << 0.08f << 2;
}

void TestAxisScale::scaleFromZero()
{
    QFETCH(float, upper);
    QFETCH(float, span);
    QFETCH(float, step);
    QFETCH(float, axisMax);
    QFETCH(int, decimals);
    AxisScale scale;
    scale.setMaxTickCount(10);
    scale.setLimits(0.0f, upper);
    QCOMPARE(scale.axisSpan(), span);
    QCOMPARE(scale.tickStep(), step);
    QCOMPARE(scale.axisMin(), 0.0f);
    QCOMPARE(scale.axisMax(), axisMax);
    QCOMPARE(scale.decimals(), decimals);
}

// The values sit on or next to the limits where the result changes. With nearest, 1.5, 3 and 7
// already go up; without it, the smallest nice number not below the value is expected, so 230 =
// 2.3 * 100 becomes 500.
void TestAxisScale::niceNumberThresholds_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("nearest");
    QTest::addColumn<float>("nice");
    QTest::newRow("nearest 1.5") << 1.5f << true << 2.0f;
    QTest::newRow("nearest 3") << 3.0f << true << 5.0f;
    QTest::newRow("nearest 7") << 7.0f << true << 10.0f;
    QTest::newRow("nearest 1.49") << 1.49f << true << 1.0f;
    QTest::newRow("above 1") << 1.0f << false << 1.0f;
    QTest::newRow("above 2") << 2.0f << false << 2.0f;
    QTest::newRow("above 5") << 5.0f << false << 5.0f;
    QTest::newRow("above 5.01") << 5.01f << false << 10.0f;
    QTest::newRow("above 230") << 230.0f << false << 500.0f;
}

void TestAxisScale::niceNumberThresholds()
{
    QFETCH(float, value);
    QFETCH(bool, nearest);
    QFETCH(float, nice);
    QCOMPARE(AxisScale::roundToNiceNumber(value, nearest), nice);
}

// 0.1f is stored slightly above one tenth, so its exact logarithm is slightly above -1, and
// cutting that toward zero would lose the decimal.
void TestAxisScale::stepOfOneTenthNeedsOneDecimal()
{
    AxisScale scale;
    scale.setLimits(0.0f, 0.9f);
    QCOMPARE(scale.tickStep(), 0.1f);
    QCOMPARE(scale.decimals(), 1);
}

void TestAxisScale::tickCountAloneRecomputes()
{
    AxisScale scale;
    scale.setLimits(0.0f, 19.943f);
    QCOMPARE(scale.tickStep(), 2.0f);
    // Three ticks leave two gaps, and 20 / 2 gives the step 10 without another setLimits() call.
    scale.setMaxTickCount(3);
    QCOMPARE(scale.tickStep(), 10.0f);
    QCOMPARE(scale.axisMax(), 20.0f);
}

// Ranges without a usable span expect a step of 1. Inverted limits stay as given, while an
// infinite or NaN upper limit ends as 0.
void TestAxisScale::degenerateInputStaysFinite_data()
{
    QTest::addColumn<float>("lower");
    QTest::addColumn<float>("upper");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<float>("step");
    QTest::addColumn<float>("axisMin");
    QTest::addColumn<float>("axisMax");
    QTest::newRow("empty span") << 0.0f << 0.0f << 10 << 1.0f << 0.0f << 0.0f;
    QTest::newRow("inverted") << 5.0f << 1.0f << 10 << 1.0f << 5.0f << 1.0f;
    // One tick counts as two: the whole nice span is one step.
    QTest::newRow("one tick") << 0.0f << 19.943f << 1 << 20.0f << 0.0f << 20.0f;
    QTest::newRow("infinite") << 0.0f << std::numeric_limits<float>::infinity() << 10 << 1.0f << 0.0f << 0.0f;
    QTest::newRow("not a number") << 0.0f << std::numeric_limits<float>::quiet_NaN() << 10 << 1.0f << 0.0f << 0.0f;
}

void TestAxisScale::degenerateInputStaysFinite()
{
    QFETCH(float, lower);
    QFETCH(float, upper);
    QFETCH(int, ticks);
    QFETCH(float, step);
    QFETCH(float, axisMin);
    QFETCH(float, axisMax);
    AxisScale scale;
    scale.setMaxTickCount(ticks);
    scale.setLimits(lower, upper);
    QCOMPARE(scale.tickStep(), step);
    QCOMPARE(scale.axisMin(), axisMin);
    QCOMPARE(scale.axisMax(), axisMax);
    QCOMPARE(scale.decimals(), 0);
    QVERIFY(std::isfinite(scale.axisSpan()));
}

QTEST_APPLESS_MAIN(TestAxisScale)
#include "tst_axisscale.moc"
