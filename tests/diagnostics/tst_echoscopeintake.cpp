/*
 * Feeds raw and filtered pings to an echo scope widget and checks what it stores, shows in its
 * information panel and redraws. A test makes a scope, in nearly every case shows it first, sends
 * bytes built by RawRecipe together with an information text, and reads the result through
 * EchoScopeProbe. Showing comes first because a hidden scope drops its pings. Redraws are
 * throttled by the scope's updateTimer, so tests that count drawings or peaks stop that timer or
 * let it expire themselves.
 */
#include <QtTest>

#include "EchoScopeFixtures.h"
#include "EchoScopeScreen.h"
#include "NamedChild.h"

using namespace EchoScopeFixtures;
using namespace EchoScopeScreen;

namespace {

// Leaves the throttle's own redraw out, so that each ping adds exactly one peak.
void skipThrottledRedraw(const QWidget& scope)
{
    // With the timer stopped, the next ping is drawn at once instead of waiting, which the five
    // redraws in automaticRange() rely on.
    NAMED_CHILD(QTimer, &scope, QStringLiteral("updateTimer"))->stop();
}

// The count is in bytes, not samples: zeros(1000) stands for 500 samples of 16 bits.
QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// Each value differs from its neighbours and none is 0, so shifted, swapped or padded samples show
// in a comparison. The longest array used here, 3500 samples, ends at 3499 * 7 + 1 = 24494, which
// fits 16 bits without wrapping.
QVector<quint16> counting(int count)
{
    QVector<quint16> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = quint16(i * 7 + 1);
    return values;
}

// A ping whose only non-zero sample stands at `index`.
QByteArray pingWithPeak(int index, quint16 value)
{
    // The index must lie below 2500, the length of the sample array.
    RawRecipe recipe;
    recipe.samples = QVector<quint16>(2500, 0);
    recipe.samples[index] = value;
    return recipe.bytes();
}

} // namespace

// QtTest runs a slot once for each row of the slot with the same name and the ending _data, and
// once if there is no such slot.
class TestEchoScopeIntake : public QObject
{
    Q_OBJECT
private slots:
    void sampleArrays_data();
    void sampleArrays();
    void header();
    void headerOfTheSecondChannel();
    void unknownFrequencyCode();
    void hiddenOrPausedScopeDropsPings();
    void rawPingOfTheHiddenOtherChannel();
    void filteredPingOfTheOtherChannelWhileRaw();
    void redrawThrottle_data();
    void redrawThrottle();
    void automaticRange();
    void automaticRangeKeepsARangeThatFits_data();
    void automaticRangeKeepsARangeThatFits();
    void perPingValues_data();
    void perPingValues();
    void maximumTestDepth();
    void informationTextWithoutFigures();
};

// The numbers in the row names are bytes. Fewer than 5000 sample bytes are filled up with zeros in
// front, so 2000 samples become 1000 zero bytes and then their own 4000; longer arrays are stored
// whole. Raw input carries a header that is not stored, while filtered input is samples only. The
// last three rows hold no sample at all and must still give 5000 zero bytes.
void TestEchoScopeIntake::sampleArrays_data()
{
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("stored");
    auto raw = [](int samples) {
        RawRecipe recipe;
        recipe.samples = counting(samples);
        return recipe;
    };
    const QByteArray full = RawRecipe::sampleBytes(counting(2500));
    QTest::newRow("raw 5000") << true << raw(2500).bytes() << full;
    QTest::newRow("raw 4000") << true << raw(2000).bytes() << zeros(1000) + RawRecipe::sampleBytes(counting(2000));
    QTest::newRow("raw 6000") << true << raw(3000).bytes() << RawRecipe::sampleBytes(counting(3000));
    const QByteArray filtered4000 = RawRecipe::sampleBytes(counting(2000));
    QTest::newRow("filtered 4000") << false << filtered4000 << zeros(1000) + filtered4000;
    const QByteArray filtered7000 = RawRecipe::sampleBytes(counting(3500));
    QTest::newRow("filtered 7000") << false << filtered7000 << filtered7000;
    QTest::newRow("raw empty") << true << QByteArray() << zeros(5000);
    QTest::newRow("raw 20") << true << raw(0).bytes().left(20) << zeros(5000);
    QTest::newRow("raw 40") << true << raw(0).bytes().left(40) << zeros(5000);
}

void TestEchoScopeIntake::sampleArrays()
{
    QFETCH(bool, raw);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, stored);
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    // Copies of the input: a read past the end shows in the sanitizer build.
    const QByteArray exact(input.constData(), input.size());
    if (raw)
        scope->setDataBuffer(exact, infoText({}), 0);
    else
        scope->setFilteredDataBuffer(exact, QString(), 0);
    QCOMPARE(raw ? probe.dataBuffer() : probe.filteredDataBuffer(), stored);
}

void TestEchoScopeIntake::header()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    RawRecipe recipe;
    recipe.samples = QVector<quint16>(2000, 5);
    scope->setDataBuffer(recipe.bytes(), infoText({}), 0);
    const QStringList expected = {"Frequency: 210 kHz", "Pulse width: 500 us", "Power: 50 %", "Gain: 2",
                                  "Starting pos.: 0", "Nr. of samples: 2000", "Sampling resolution: 20 cm",
                                  "Ultrasonic speed: 1500 m/s"};
    // The panel shows the header's own number of samples, 2000, and not the 2500 that the buffer
    // holds after padding.
    QCOMPARE(probe.infoPanelLines(), expected);

    // Of a short array only the words that it holds wholly are read.
    scope->hide();
    // The 20 cm and 1500 m/s of the first ping must not survive into the next panel, where figures
    // that cannot be read show as -/-.
    scope->show();
    // An odd length cuts through a word. The number of samples is still read as 2000 although no
    // sample arrived, so the buffer is all padding.
    scope->setDataBuffer(recipe.bytes().left(23), infoText({}), 0);
    const QStringList partial = {"Frequency: 210 kHz", "Pulse width: 500 us", "Power: 50 %", "Gain: 2",
                                 "Starting pos.: 0", "Nr. of samples: 2000", "Sampling resolution: -/- cm",
                                 "Ultrasonic speed: -/- m/s"};
    QCOMPARE(probe.infoPanelLines(), partial);
    QCOMPARE(probe.samplingResolutionCm(), 0);
    QCOMPARE(probe.dataBuffer(), zeros(5000));
}

// Channels count from 0 and transducers from 1, so channel 1 takes its settings from transducer 2.
// The panel shows the gain counted from 1: a combined gain of 4 reads as 5.
void TestEchoScopeIntake::headerOfTheSecondChannel()
{
    setup()->getTestScreenSetup()->setSensorChannelNumber(0);
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    probe.setChannel(1);
    transducer(2)->setCombinedGain(4);
    transducer(2)->setPowerPercentage(70);
    RawRecipe recipe;
    recipe.code = 1003;
    scope->setDataBuffer(recipe.bytes(), infoText({}), 1);
    const QStringList lines = probe.infoPanelLines();
    QCOMPARE(lines.at(0), QStringLiteral("Frequency: 210 kHz"));
    QCOMPARE(lines.at(3), QStringLiteral("Gain: 5"));
    QCOMPARE(lines.at(2), QStringLiteral("Power: 70 %"));
}

// A code that the scope does not know gives a frequency of 0 and leaves the rest of the ping
// usable.
void TestEchoScopeIntake::unknownFrequencyCode()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    RawRecipe recipe;
    recipe.code = 8;
    scope->setDataBuffer(recipe.bytes(), infoText({}), 0);
    QCOMPARE(probe.infoPanelLines().at(0), QStringLiteral("Frequency: 0 kHz"));
}

// The same ping is sent three times: to a scope not yet shown, to a paused one and to a running
// one. Only the last may leave a trace, which also proves that the ping itself was good.
void TestEchoScopeIntake::hiddenOrPausedScopeDropsPings()
{
    auto scope = makeScope();
    EchoScopeProbe probe(*scope);
    const QByteArray ping = pingWithPeak(300, 400);
    scope->setDataBuffer(ping, infoText({{"BottomIndex", "150"}}), 0);
    scope->setFilteredDataBuffer(zeros(5000), QString(), 0);
    QVERIFY(probe.dataBuffer().isEmpty());
    QVERIFY(probe.filteredDataBuffer().isEmpty());

    scope->show();
    release(*scope, "receiveDataButton");
    // QImage gives an altered image a new cache key, so equal keys mean that nothing was drawn in
    // between.
    const qint64 before = probe.image().cacheKey();
    scope->setDataBuffer(ping, infoText({{"BottomIndex", "150"}}), 0);
    scope->setFilteredDataBuffer(zeros(5000), QString(), 0);
    QVERIFY(probe.dataBuffer().isEmpty());
    QVERIFY(probe.filteredDataBuffer().isEmpty());
    // The information text is dropped along with the samples; otherwise the bottom index would be
    // 150 here.
    QCOMPARE(probe.bottomIndex(), 0);
    QCOMPARE(probe.image().cacheKey(), before);

    release(*scope, "receiveDataButton");
    scope->setDataBuffer(ping, infoText({{"BottomIndex", "150"}}), 0);
    QCOMPARE(probe.bottomIndex(), 150);
    QVERIFY(probe.image().cacheKey() != before);
    QCOMPARE(probe.peakIndex(), 300);
}

// While the other channel is not displayed, its ping is still stored, but neither the picture nor
// the information panel may change.
void TestEchoScopeIntake::rawPingOfTheHiddenOtherChannel()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    const QStringList lines = probe.infoPanelLines();
    const qint64 before = probe.image().cacheKey();
    RawRecipe recipe;
    recipe.code = 1003;
    recipe.samples = counting(2500);
    scope->setDataBuffer(recipe.bytes(), infoText({}), 1);
    QCOMPARE(probe.otherChannelDataBuffer(), RawRecipe::sampleBytes(counting(2500)));
    QCOMPARE(probe.image().cacheKey(), before);
    QCOMPARE(probe.infoPanelLines(), lines);
}

void TestEchoScopeIntake::filteredPingOfTheOtherChannelWhileRaw()
{
    auto scope = makeScope();
    scope->show();
    release(*scope, "otherChannelButton");
    EchoScopeProbe probe(*scope);
    // Any redraw still pending from the button is run now, before the key is taken, so that it
    // cannot be mistaken for one caused by the ping.
    expire(*scope, "updateTimer");
    const qint64 before = probe.image().cacheKey();
    scope->setFilteredDataBuffer(RawRecipe::sampleBytes(counting(2500)), QString(), 1);
    QCOMPARE(probe.otherChannelFilteredDataBuffer(), RawRecipe::sampleBytes(counting(2500)));
    QCOMPARE(probe.image().cacheKey(), before);
}

// The number of drawings must not grow with the length of the burst: 2 and 100 pings both cost
// two.
void TestEchoScopeIntake::redrawThrottle_data()
{
    QTest::addColumn<int>("pings");
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("a hundred") << 100;
}

void TestEchoScopeIntake::redrawThrottle()
{
    QFETCH(int, pings);
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    int runs = 0;
    qint64 key = probe.image().cacheKey();
    // Counts a drawing only when the key has changed since the last look, and then remembers the
    // new key.
    auto count = [&] {
        if (probe.image().cacheKey() != key) {
            ++runs;
            key = probe.image().cacheKey();
        }
    };
    // The first ping is drawn at once and the others wait for the timer. Each has its peak one
    // sample further on, so the peak index tells which ping was drawn: after 100 pings it is 299.
    for (int ping = 0; ping < pings; ++ping) {
        scope->setDataBuffer(pingWithPeak(200 + ping, 400), infoText({}), 0);
        count();
    }
    while (expire(*scope, "updateTimer"))
        count();
    QCOMPARE(runs, 2);
    // The last ping of the burst is the one drawn.
    QCOMPARE(probe.peakIndex(), 200 + pings - 1);
}

// The range is judged from the peaks already on record when a ping arrives, so five pings only
// fill the record and the sixth changes the range.
void TestEchoScopeIntake::automaticRange()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    release(*scope, "autoSignalRangeButton");
    QSignalSpy range(localSettings(), &ESOtherLocalSettings::ScopeRangeYChanged);
    const QString info = infoText({{"CalculatedStartingIndex", "100"}});
    int runs = 0;
    for (quint16 peak : {10, 50, 60, 70, 1000}) {
        const qint64 key = probe.image().cacheKey();
        scope->setDataBuffer(pingWithPeak(300, peak), info, 0);
        runs += probe.image().cacheKey() != key ? 1 : 0;
        skipThrottledRedraw(*scope);
    }
    QCOMPARE(runs, 5);
    QCOMPARE(probe.recentPeaks(), (QVector<int>{10, 50, 60, 70, 1000}));
    QCOMPARE(range.count(), 0);
    scope->setDataBuffer(pingWithPeak(300, 60), info, 0);
    QCOMPARE(range.count(), 1);
    // Without the smallest and the largest peak, 10 and 1000, the mean is (50 + 60 + 70) / 3 = 60.
    // The new range is 1.2 times that, 72 counts, and 72 * 0.0773 mV = 5.5656 mV.
    QVERIFY(qAbs(range.at(0).at(0).toDouble() - 5.5656) < 1e-4);
    QCOMPARE(probe.displayedRangeCounts(), 72);
    QCOMPARE(valueOf(*scope, "signalRangeButton"), QStringLiteral("6 mV"));
    // Full scale follows the rounded 6 mV of the button and not the 72 counts: 6 / 0.0773 = 77.6,
    // cut to 77.
    QCOMPARE(probe.fullScaleCounts(), 77);
}

void TestEchoScopeIntake::automaticRangeKeepsARangeThatFits_data()
{
    QTest::addColumn<QVector<int>>("peaks");
    // Trimmed mean 180 counts: between half and nine tenths of 258.
    QTest::newRow("range fits") << QVector<int>{170, 180, 190, 5000, 1, 180};
    // When the fifth ping arrives only four peaks are on record, too few to judge by, so even
    // peaks far below the range of 258 counts change nothing.
    QTest::newRow("four peaks") << QVector<int>{10, 10, 10, 10, 10};
}

void TestEchoScopeIntake::automaticRangeKeepsARangeThatFits()
{
    QFETCH(QVector<int>, peaks);
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    release(*scope, "autoSignalRangeButton");
    QSignalSpy range(localSettings(), &ESOtherLocalSettings::ScopeRangeYChanged);
    for (int peak : peaks) {
        scope->setDataBuffer(pingWithPeak(300, quint16(peak)), infoText({}), 0);
        skipThrottledRedraw(*scope);
    }
    QCOMPARE(range.count(), 0);
    QCOMPARE(probe.displayedRangeCounts(), 258);
}

void TestEchoScopeIntake::perPingValues_data()
{
    QTest::addColumn<QString>("bottomIndex");
    QTest::addColumn<float>("depth");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<int>("storedIndex");
    // 150 samples of 20 cm each make 30 m. A negative index is stored as 0 and gives no depth.
    QTest::newRow("150 at 20 cm") << "150" << 30.0f << "Depth: 30.00 m" << 150;
    QTest::newRow("negative") << "-5" << 0.0f << "Depth: 0.00 m" << 0;
}

void TestEchoScopeIntake::perPingValues()
{
    QFETCH(QString, bottomIndex);
    QFETCH(float, depth);
    QFETCH(QString, readout);
    QFETCH(int, storedIndex);
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    scope->setDataBuffer(pingWithPeak(300, 400), infoText({{"BottomIndex", bottomIndex}}), 0);
    QCOMPARE(probe.bottomDepth(), depth);
    // value() yields an empty string if there are fewer than five readouts, so the comparison
    // fails instead of reading past the list.
    QCOMPARE(probe.readoutTexts().value(4), readout);
    QCOMPARE(probe.bottomIndex(), storedIndex);
}

void TestEchoScopeIntake::maximumTestDepth()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    QCOMPARE(probe.maxDepthTestIndex(), 2500);
    scope->setDataBuffer(pingWithPeak(300, 400), infoText({}), 0);
    QCOMPARE(probe.maxDepthTestIndex(), 50000);
    // A ping with a resolution of 0 leaves the earlier maximum in place, and its bottom index of
    // 150 gives a depth of 0.
    RawRecipe noResolution;
    noResolution.resolution = 0;
    scope->setDataBuffer(noResolution.bytes(), infoText({{"BottomIndex", "150"}}), 0);
    QCOMPARE(probe.maxDepthTestIndex(), 50000);
    QCOMPARE(probe.bottomDepth(), 0.0f);
}

// Figures missing from a later text must fall back to 0 and not keep the values of the ping
// before.
void TestEchoScopeIntake::informationTextWithoutFigures()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    scope->setDataBuffer(pingWithPeak(300, 400),
                         infoText({{"CalculatedNoiseLevel", "100"}, {"BestSnr", "20.0"}, {"MinSnr", "12.0"},
                                   {"BottomIndex", "150"}, {"BestIndex", "40"}}),
                         0);
    // Shows that the first text was really read; without this the zeros below would prove nothing.
    QCOMPARE(probe.calculatedNoiseLevel(), 100);
    scope->setDataBuffer(pingWithPeak(300, 400), QStringLiteral("13-12-2026,01-45-00-000"), 0);
    QCOMPARE(probe.calculatedNoiseLevel(), 0);
    QCOMPARE(probe.bestSnr(), 0.0f);
    QCOMPARE(probe.minSnr(), 0.0f);
    QCOMPARE(probe.bottomIndex(), 0);
    QCOMPARE(probe.bestIndex(), 0);
    QCOMPARE(probe.bestWindowLevel(), 0);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestEchoScopeIntake)
#include "tst_echoscopeintake.moc"
