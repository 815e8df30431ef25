/*
 * Checks the DataProcessing routines on small sample arrays whose results can be worked out by
 * hand. A slot ending in _data fills a table, and Qt Test runs the slot of the same name once for
 * each of its rows, which fetches the columns by name and type. Known fill values in output
 * buffers and index variables show what a routine leaves alone. findBottom() has no table: its
 * single case joins the search for a block's strongest sample with the edge search tested just
 * before it.
 */
#include <QVector>
#include <QtTest>

#include "echogram/transceiver/DataProcessing.h"

// The sample-analysis routines of one ping.
class TestDataProcessing : public QObject
{
    Q_OBJECT
private slots:
    void lowPassFilterKeepsConstant_data();
    void lowPassFilterKeepsConstant();
    void lowPassFilterStep_data();
    void lowPassFilterStep();
    void largestRise_data();
    void largestRise();
    void maxIndexes_data();
    void maxIndexes();
    void blockSums_data();
    void blockSums();
    void minMaxSampleIndexes_data();
    void minMaxSampleIndexes();
    void findBottomEdge_data();
    void findBottomEdge();
    void findBottom();
};

using Samples = QVector<qint8>;
using Indexes = QVector<int>;

namespace {

Samples ramp(int n, int from = 0)
{
    Samples samples;
    for (int i = 0; i < n; ++i)
        samples << qint8(from + i);
    return samples;
}

} // namespace

void TestDataProcessing::lowPassFilterKeepsConstant_data()
{
    QTest::addColumn<int>("value");

    QTest::newRow("0") << 0;
    QTest::newRow("100") << 100;
    QTest::newRow("-50") << -50;
    QTest::newRow("127") << 127;
    QTest::newRow("-128") << -128;
}

void TestDataProcessing::lowPassFilterKeepsConstant()
{
    QFETCH(int, value);

    const Samples in(300, qint8(value));
    // The output starts as 1, a value that no row uses, so a sample the filter did not write shows
    // up in the comparison.
    Samples out(300, qint8(1));
    DataProcessing::lowPassFilter(in.constData(), in.size(), out.data());
    QCOMPARE(out, in);
}

void TestDataProcessing::lowPassFilterStep_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<Samples>("start");

    // The state is cut back to a whole sample at every step, so the output rises in whole steps and stops
    // where the gain times the remaining distance falls below one (85 for a step of 100).
    QTest::newRow("up") << 100 << Samples{0, 0, 1, 2, 4, 6, 8, 11, 14, 17, 20};
    QTest::newRow("down") << -100 << Samples{0, 0, -1, -2, -4, -6, -8, -11, -14, -17, -20};
}

void TestDataProcessing::lowPassFilterStep()
{
    QFETCH(int, height);
    QFETCH(Samples, start);

    Samples in(200, qint8(height));
    // Only the first sample is 0, so the step comes at index 1; the expected output is still 0
    // there and first moves at index 2.
    in[0] = 0;
    Samples out(200);
    DataProcessing::lowPassFilter(in.constData(), in.size(), out.data());
    QCOMPARE(out.mid(0, start.size()), start);
    // This gives 85 for a step of 100 and -85 for -100. Equal values at samples 60 and 199 show
    // that the output has settled and does not creep on towards the input.
    QCOMPARE(int(out.at(60)), height * 85 / 100);
    QCOMPARE(int(out.at(199)), height * 85 / 100);

    Samples untouched(3, qint8(9));
    DataProcessing::lowPassFilter(in.constData(), 0, untouched.data());
    QCOMPARE(untouched, Samples(3, qint8(9)));
}

void TestDataProcessing::largestRise_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("index");

    // A window is its start sample and the nine after it; its rise is the largest of them minus
    // the start sample.
    Samples shortRise = ramp(10);
    shortRise[9] = 120;
    QTest::newRow("fewer than 11 samples") << shortRise << 0;
    QTest::newRow("ramp: every window rises by 9, the first wins") << ramp(40) << 0;
    QTest::newRow("falling everywhere") << Samples{50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50, -60} << 0;

    Samples jump(30, qint8(0));
    jump[12] = 90; // windows 3 to 11 all see it; the first of them wins
    QTest::newRow("one jump") << jump << 3;

    // The window starting at 7 climbs from -100 to 20, a rise of 120; windows that start at a
    // level of 20 and reach the peak of 127 climb only 107.
    Samples dip(30, qint8(20));
    dip[7] = -100; // from the dip the rise is 120, larger than any rise to a peak
    dip[20] = 127;
    QTest::newRow("rise out of a dip") << dip << 7;

    Samples lastWindow(21, qint8(0));
    lastWindow[10] = -5; // the last window start is n - 11: it rises by 10 to sample 19
    lastWindow[19] = 5;
    lastWindow[11] = -50; // a window starting here would rise by 55, but it is not searched
    QTest::newRow("last window start") << lastWindow << 10;
}

void TestDataProcessing::largestRise()
{
    QFETCH(Samples, samples);
    QFETCH(int, index);

    QCOMPARE(DataProcessing::largestRiseIndex(samples.constData(), samples.size()), index);
    QCOMPARE(DataProcessing::largestRiseIndexScaled(samples.constData(), samples.size()), 25 * index);
}

void TestDataProcessing::maxIndexes_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("index");

    // The largest sample is -1 at index 1, yet 0 is expected: without a sample above zero the
    // result stays at index 0.
    QTest::newRow("all negative") << Samples{-5, -1, -128, -2} << 0;
    QTest::newRow("all zero") << Samples{0, 0, 0} << 0;
    QTest::newRow("none") << Samples{} << 0;
    QTest::newRow("first of equal maxima") << Samples{-3, 4, 9, 2, 9, 1} << 2;
    QTest::newRow("last") << Samples{1, 2, 3, 127} << 3;
}

// The same search over samples and over 32-bit values.
void TestDataProcessing::maxIndexes()
{
    QFETCH(Samples, samples);
    QFETCH(int, index);

    QCOMPARE(DataProcessing::maxSampleIndex(samples.constData(), samples.size()), index);
    QVector<qint32> values;
    for (qint8 sample : samples)
        values << qint32(sample) * 1000000;
    QCOMPARE(DataProcessing::maxValueIndex(values.constData(), values.size()), index);
}

void TestDataProcessing::blockSums_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("blockLength");
    QTest::addColumn<QVector<quint32>>("sums");

    // A row may use at most the 6 bytes that blockSums() prepares; two blocks of three use them
    // all.
    QTest::newRow("block length 0") << 3 << 0 << QVector<quint32>{0, 0, 0};
    QTest::newRow("negative block length") << 2 << -4 << QVector<quint32>{0, 0};
    QTest::newRow("two blocks of three") << 2 << 3 << QVector<quint32>{200 + 201 + 202, 203 + 204 + 205};
    QTest::newRow("single bytes") << 4 << 1 << QVector<quint32>{200, 201, 202, 203};
}

void TestDataProcessing::blockSums()
{
    QFETCH(int, blocks);
    QFETCH(int, blockLength);
    QFETCH(QVector<quint32>, sums);

    QVector<quint8> data;
    // Bytes from 200 up would be negative as qint8, so the rows also check unsigned addition; 200
    // + 201 + 202 = 603 needs more than a byte too.
    for (int i = 0; i < 6; ++i)
        data << quint8(200 + i);
    // There is one element more than blocks; the last must keep its fill value, which shows that
    // nothing is written right after the final block.
    QVector<quint32> result(blocks + 1, 0xDEADBEEF);
    DataProcessing::blockSums(data.constData(), blocks, blockLength, result.data());
    QCOMPARE(result.mid(0, blocks), sums);
    QCOMPARE(result.last(), 0xDEADBEEFu);
}

void TestDataProcessing::minMaxSampleIndexes_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("minIndex");
    QTest::addColumn<int>("maxIndex");

    // Both index variables hold -7 before the call, so -7 is expected wherever the routine must
    // not write an index.
    QTest::newRow("n < 1 leaves both") << Samples{5, 1} << 0 << -7 << -7;
    QTest::newRow("first smallest and first largest") << Samples{40, 3, 90, 3, 90, 10} << 6 << 1 << 2;
    QTest::newRow("all zero: only the minimum moves") << Samples{0, 0, 0} << 3 << 0 << -7;
}

void TestDataProcessing::minMaxSampleIndexes()
{
    QFETCH(Samples, samples);
    QFETCH(int, count);
    QFETCH(int, minIndex);
    QFETCH(int, maxIndex);

    int foundMin = -7;
    int foundMax = -7;
    QCOMPARE(DataProcessing::minMaxSampleIndexes(samples.constData(), count, &foundMin, &foundMax), count);
    QCOMPARE(foundMin, minIndex);
    QCOMPARE(foundMax, maxIndex);
}

void TestDataProcessing::findBottomEdge_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("edge");

    // Window samples[2 .. 7]: top 100, low 10, threshold 100 - 27 = 73.
    const Samples rising{0, 0, 10, 20, 50, 80, 90, 100, 100};
    // The search goes back from end: samples 8 to 5 hold 100, 100, 90 and 80, and sample 4 with 50
    // is the first below 73.
    QTest::newRow("edge inside the window") << rising << 8 << 6 << 4;
    Samples weakEnd = rising;
    weakEnd[8] = 72;
    QTest::newRow("end already below the threshold") << weakEnd << 8 << 6 << 8;
    const Samples flat{5, 80, 80, 80, 80, 80};
    // Samples 1 to 4 are all 80, so the threshold is 80 and nothing lies below it; the result is
    // the window's start, 5 - 4 = 1.
    QTest::newRow("nothing below the threshold") << flat << 5 << 4 << 1;
    QTest::newRow("window 0") << flat << 5 << 0 << 5;
    // The result is end - window here as well: 3 - (-2) = 5.
    QTest::newRow("negative window") << flat << 3 << -2 << 5;
}

void TestDataProcessing::findBottomEdge()
{
    QFETCH(Samples, samples);
    QFETCH(int, end);
    QFETCH(int, window);
    QFETCH(int, edge);

    QCOMPARE(DataProcessing::findBottomEdge(samples.constData(), end, window), edge);
}

void TestDataProcessing::findBottom()
{
    // Blocks of 4; block 2 (samples 8 to 11) has its strongest sample at 10; the edge is searched over
    // samples 2 to 9: top 60, low 2, threshold 60 - 17 = 43.
    const Samples samples{1, 1, 2, 5, 10, 30, 45, 50, 60, 55, 100, 90, 3};
    // Going back from sample 10, the values 100, 55, 60, 50 and 45 all reach 43; sample 5 with 30
    // is the first below it.
    QCOMPARE(DataProcessing::findBottom(samples.constData(), 2, 4), 5);
}

QTEST_GUILESS_MAIN(TestDataProcessing)
#include "tst_dataprocessing.moc"
