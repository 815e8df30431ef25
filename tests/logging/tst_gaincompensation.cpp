/*
 * Compares the gain functions with worked numbers: a whole curve as 16-bit samples, one
 * compensated value, the absorption by frequency index, and the gain applied to and removed from a
 * column of samples. Each test reads its rows from the matching _data method. The rows lie mostly
 * at the edges, where a float has to become an integer: the first metre, saturation, negative
 * factors, infinity and not-a-number. Applying works on the column in place while removing writes
 * to a separate 16-bit column, which sets the order of the last test.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include "logging/GainCompensation.h"

// The echo scope's gain curve and single values, and applying and removing the gain over a column.
class TestGainCompensation : public QObject
{
    Q_OBJECT
private slots:
    void curve_data();
    void curve();
    void value_data();
    void value();
    void absorption_data();
    void absorption();
    void applyAndRemove_data();
    void applyAndRemove();
};

namespace {

// Bundles the eight arguments so that a row needs one column for them.
struct CurveArguments
{
    int count;
    float range;
    float level;
    float a;
    float b;
    float c;
    float k;
    // An index, as taken by absorptionOfFrequency, not a value in hertz; 8 and -1 give no
    // absorption.
    int frequency;
};

} // namespace

// Test columns are stored as QVariant, which has to know the type; the macro belongs at global
// scope, after the complete struct.
Q_DECLARE_METATYPE(CurveArguments)
using SampleValues = QMap<int, int>;

// The values fit 10^(level / 20) times a, b and c, divided by r squared for k 20 and cut to a
// whole number. In the first row that is 3.162 * 6 = 18.97: 18 at 1 m (sample 10), 18.97 / 1.21 =
// 15.7 and so 15 at 1.1 m, 18.97 / 0.81 = 23.4 and so 23 at 0.9 m. Samples 0 to 8 repeat the value
// of sample 9, and absorption lowers the results slightly.
void TestGainCompensation::curve_data()
{
    QTest::addColumn<CurveArguments>("arguments");
    QTest::addColumn<int>("size");
    // Expected samples by index; -1 stands for "every sample".
    QTest::addColumn<SampleValues>("samples");

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.1f lies just above 0.1, so 1 / d is just below 10 and the first metre ends before sample 9.
    QTest::newRow("1000 samples over 100 m") << CurveArguments{1000, 100, 10, 2, 1, 3, 20, 1} << 1000
                                             << SampleValues{{0, 23}, {8, 23}, {9, 23}, {10, 18}, {11, 15},
                                                             {100, 0}, {999, 0}};
    // 100 dB is a factor of 100000, which does not fit 16 bits and stops at 65535 instead of
    // wrapping round.
    QTest::newRow("no spreading, no absorption") << CurveArguments{200, 20, 100, 1, 1, 1, 0, 8} << 200
                                                 << SampleValues{{-1, 65535}};
    // 20 dB is a factor of 10, times 2 * 1 * 3 gives 60, the same for every sample since k 0 takes
    // distance out.
    QTest::newRow("no spreading, small level") << CurveArguments{200, 20, 20, 2, 1, 3, 0, -1} << 200
                                               << SampleValues{{-1, 60}};
    // 10^50 is beyond the float range and becomes infinity, which has to end at the upper limit
    // too.
    QTest::newRow("level 1000 dB") << CurveArguments{500, 50, 1000, 1, 1, 1, 20, 3} << 500
                                   << SampleValues{{-1, 65535}};
    // Infinity times 0 is not a number. Converting that to an integer is undefined in C++, so it
    // needs its own case, and the result is 0.
    QTest::newRow("level 1000 dB times 0, not a number") << CurveArguments{50, 50, 1000, 1, 0, 1, 20, 3} << 50
                                               << SampleValues{{-1, 0}};
    QTest::newRow("negative factor") << CurveArguments{50, 50, 10, -1, 1, 1, 20, 3} << 50
                                     << SampleValues{{-1, 0}};
    // No samples and a negative count both give an empty curve.
    QTest::newRow("no samples") << CurveArguments{0, 100, 10, 2, 1, 3, 20, 1} << 0 << SampleValues();
    QTest::newRow("negative count") << CurveArguments{-5, 100, 10, 2, 1, 3, 20, 1} << 0 << SampleValues();
    // From here on no part of the range lies beyond the first metre, or the range is unusable: the
    // curve keeps its full size but is all zero.
    QTest::newRow("range 1 m") << CurveArguments{50, 1, 10, 2, 1, 3, 20, 1} << 50 << SampleValues{{-1, 0}};
    QTest::newRow("range below 1 m") << CurveArguments{50, 0.5f, 10, 2, 1, 3, 20, 1} << 50
                                     << SampleValues{{-1, 0}};
    QTest::newRow("range 0") << CurveArguments{50, 0, 10, 2, 1, 3, 20, 1} << 50 << SampleValues{{-1, 0}};
    QTest::newRow("range negative") << CurveArguments{50, -10, 10, 2, 1, 3, 20, 1} << 50 << SampleValues{{-1, 0}};
    QTest::newRow("range infinite") << CurveArguments{50, inf, 10, 2, 1, 3, 20, 1} << 50 << SampleValues{{-1, 0}};
    // Not-a-number fails every ordered comparison, so a test such as range <= 1 alone would let it
    // through.
    QTest::newRow("range not a number") << CurveArguments{50, nan, 10, 2, 1, 3, 20, 1} << 50
                                        << SampleValues{{-1, 0}};
}

void TestGainCompensation::curve()
{
    QFETCH(CurveArguments, arguments);
    // The alias is needed here: the comma in QMap<int, int> would split the macro's arguments.
    QFETCH(SampleValues, samples);
    const QVector<quint16> curve = calculateTvgCurve(arguments.count, arguments.range, arguments.level, arguments.a,
                                                     arguments.b, arguments.c, arguments.k, arguments.frequency);
    // Checked first, since the indexed reads below rely on the curve being long enough.
    QTEST(curve.size(), "size");
    for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
        if (it.key() == -1) {
            for (int i = 0; i < curve.size(); ++i)
                QCOMPARE(int(curve.at(i)), it.value());
        } else {
            QCOMPARE(int(curve.at(it.key())), it.value());
        }
    }
}

void TestGainCompensation::value_data()
{
    QTest::addColumn<uint>("sample");
    QTest::addColumn<float>("range");
    QTest::addColumn<float>("k");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<float>("gainFactor");
    QTest::addColumn<int>("result");
    // 1000 * 2 at a distance taken as 1 m gives 2000; with 0.5 m used as it is, a k above 0 would
    // raise the value instead of lowering it.
    QTest::newRow("range below 1 m uses 1 m") << 1000u << 0.5f << 0.0f << 8 << 2.0f << 2000;
    // Spreading alone gives 1000 / 10^2 = 10; the absorption takes it just below, and cutting off
    // leaves 9.
    QTest::newRow("10 m, k 20, 50 kHz") << 1000u << 10.0f << 20.0f << 1 << 1.0f << 9;
    // The sample is unsigned but the result is a signed int, so the limit is 2147483647, not the
    // largest sample.
    QTest::newRow("beyond the int range") << 4294967295u << 1.0f << 0.0f << 8 << 1e6f << 2147483647;
    QTest::newRow("infinite") << 1000u << 1.0f << 0.0f << 8 << std::numeric_limits<float>::infinity() << 2147483647;
    QTest::newRow("negative gain factor") << 1000u << 5.0f << 10.0f << 0 << -1.0f << 0;
    QTest::newRow("zero sample, zero gain factor") << 0u << 5.0f << 10.0f << 0 << 0.0f << 0;
}

void TestGainCompensation::value()
{
    QFETCH(uint, sample);
    QFETCH(float, range);
    QFETCH(float, k);
    QFETCH(int, frequency);
    QFETCH(float, gainFactor);
    QTEST(calculateTvgValue(sample, range, k, frequency, gainFactor), "result");
}

void TestGainCompensation::absorption_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("absorption");
    QTest::newRow("200 kHz") << 0 << 60.0f;
    QTest::newRow("38 kHz") << 2 << 10.92f;
    QTest::newRow("210 kHz") << 3 << 62.16f;
    QTest::newRow("24 kHz") << 7 << 4.99f;
    // An index outside the table gives 0, which other rows use to leave absorption out.
    QTest::newRow("index 8") << 8 << 0.0f;
    QTest::newRow("index -1") << -1 << 0.0f;
}

void TestGainCompensation::absorption()
{
    QFETCH(int, index);
    QTEST(absorptionOfFrequency(index), "absorption");
}

void TestGainCompensation::applyAndRemove_data()
{
    QTest::addColumn<QVector<quint32>>("samples");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<float>("gainFactor");
    QTest::addColumn<int>("outputSize");
    QTest::addColumn<QVector<quint32>>("applied");
    QTest::addColumn<QVector<quint16>>("removed");

    // 50 cm per sample, k 20 (r^2), no absorption: sample 0 and 1 lie in the first metre, sample 2 at 1 m,
    // sample 3 at 1.5 m (gain 2.25), sample 4 at 2 m (gain 4).
    const quint32 none = 4294967295u;
    // Applying multiplies by the gain and divides by the factor, removing does the reverse. Sample
    // 3: 900 * 2.25 / 2 = 1012.5, cut to 1012, and 900 * 2 / 2.25 = 800. The value none passes
    // through as a marker and becomes 65535 in 16 bits.
    QTest::newRow("first metre and beyond") << QVector<quint32>{100, none, 400, 900, 400} << 50 << 2.0f << 5
                                            << QVector<quint32>{50, none, 200, 1012, 800}
                                            << QVector<quint16>{200, 65535, 800, 800, 200};
    // Results that are too large stop one below the marker, so a strong echo is never taken for
    // none: 4000000000 * 2.25 ends at none - 1, and 100000 ends at 65534 in 16 bits. Sample 4
    // still fits: 200000 / 4 = 50000.
    QTest::newRow("saturated") << QVector<quint32>{100000, none - 1, none, 4000000000u, 200000} << 50 << 1.0f << 5
                               << QVector<quint32>{100000, none - 1, none, none - 1, 800000}
                               << QVector<quint16>{65534, 65534, 65535, 65534, 50000};
    QTest::newRow("negative gain factor") << QVector<quint32>{100, 100, 100, 100} << 50 << -1.0f << 4
                                          << QVector<quint32>{0, 0, 0, 0} << QVector<quint16>{0, 0, 0, 0};
    // Without a positive resolution there are no distances: applying leaves the samples alone,
    // removing marks the whole output as none.
    QTest::newRow("resolution 0") << QVector<quint32>{100, none, 400} << 0 << 2.0f << 3
                                  << QVector<quint32>{100, none, 400} << QVector<quint16>{65535, 65535, 65535};
    QTest::newRow("resolution negative") << QVector<quint32>{100, 400} << -50 << 2.0f << 2
                                         << QVector<quint32>{100, 400} << QVector<quint16>{65535, 65535};
    // Removing stops at the end of the output, while applying still covers all four samples.
    QTest::newRow("short output") << QVector<quint32>{100, none, 400, 900} << 50 << 2.0f << 2
                                  << QVector<quint32>{50, none, 200, 1012} << QVector<quint16>{200, 65535};
}

void TestGainCompensation::applyAndRemove()
{
    QFETCH(QVector<quint32>, samples);
    QFETCH(int, resolution);
    QFETCH(float, gainFactor);
    QFETCH(int, outputSize);
    // No row expects a 7, so an element that was not written stands out.
    QVector<quint16> output(outputSize, 7);
    // Has to come before applyTvg, which overwrites the samples both calls start from.
    removeTvg(samples, output, resolution, 20.0f, 8, gainFactor);
    QTEST(output, "removed");
    applyTvg(samples, resolution, 20.0f, 8, gainFactor);
    QTEST(samples, "applied");
}

QTEST_GUILESS_MAIN(TestGainCompensation)
#include "tst_gaincompensation.moc"
