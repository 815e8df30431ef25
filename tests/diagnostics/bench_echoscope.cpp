/*
 * Times two costs of the echo scope: taking in a ping, and redrawing the picture at two widget
 * sizes. Both benchmarks feed the same synthetic echo through the widget's buffer setters and
 * leave the timing to measure(). Intake is timed with the redraw timer stretched out, while the
 * redraw is called directly through the probe.
 */
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "EchoScopeFixtures.h"
#include "EchoScopeScreen.h"
#include "NamedChild.h"

using namespace EchoScopeFixtures;
using namespace EchoScopeScreen;

namespace {

// Mean and maximum of `runs` timed calls, in microseconds, printed and handed to Qt Test as the mean.
template <typename Call>
void measure(const char* what, int runs, Call call)
{
    // The clock restarts for each run and is read right after the call, so the summing is not
    // timed. The mean divides by runs, which must be above zero.
    QElapsedTimer clock;
    qint64 total = 0;
    qint64 longest = 0;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        call();
        const qint64 elapsed = clock.nsecsElapsed();
        total += elapsed;
        longest = std::max(longest, elapsed);
    }
    const double mean = double(total) / runs;
    qInfo("%s: mean %.1f us, max %.1f us over %d runs", what, mean / 1000.0, double(longest) / 1000.0, runs);
    QTest::setBenchmarkResult(mean, QTest::WalltimeNanoseconds);
}

QVector<quint16> echo()
{
    // A ripple between 10 and 70 with a plateau 600 higher at indexes 1201 to 1299. The values
    // stay positive, so the conversion to quint16 does not wrap.
    QVector<quint16> samples(2500);
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = quint16(40 + 30 * std::sin(i / 13.0) + (i > 1200 && i < 1300 ? 600 : 0));
    return samples;
}

QString information()
{
    // Both indexes of 1250 point into the middle of the plateau that echo() builds.
    return infoText({{"CalculatedNoiseLevel", "100"}, {"BestSnr", "20.0"}, {"MinSnr", "12.0"},
                     {"NoiseRmsForSnr", "20.0"}, {"CalculatedStartingIndex", "100"}, {"BottomIndex", "1250"},
                     {"BestIndex", "1250"}, {"BestRms", "300.0"}, {"BottomDetectionWindowWidth", "40"}});
}

} // namespace

class BenchEchoScope : public QObject
{
    Q_OBJECT
private slots:
    void intakeOfOnePing();
    void redraw_data();
    void redraw();
};

void BenchEchoScope::intakeOfOnePing()
{
    auto scope = makeScope();
    scope->show();
    // The throttle holds every redraw back: only the intake is timed.
    QTimer* throttle = NAMED_CHILD(QTimer, scope.get(), QStringLiteral("updateTimer"));
    throttle->setInterval(24 * 3600 * 1000);
    throttle->start();
    RawRecipe recipe;
    recipe.samples = echo();
    // The inputs are built before the timing starts, so the mean covers only the two setter calls
    // together.
    const QByteArray raw = recipe.bytes();
    const QByteArray filtered = RawRecipe::sampleBytes(echo());
    const QString info = information();
    measure("raw and filtered ping through the intake", 20000, [&] {
        scope->setDataBuffer(raw, info, 0);
        scope->setFilteredDataBuffer(filtered, info, 0);
    });
}

void BenchEchoScope::redraw_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800 x 448") << QSize(800, 448);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void BenchEchoScope::redraw()
{
    QFETCH(QSize, size);
    auto scope = makeScope();
    scope->resize(size);
    // makeScope() laid the buttons out for 800 x 448, so they are laid out again after the resize.
    scope->layoutButtons();
    scope->show();
    release(*scope, "dataTypeButton");
    release(*scope, "dataTypeButton");
    EchoScopeProbe probe(*scope);
    probe.setShowOtherChannel(true);
    RawRecipe recipe;
    recipe.samples = echo();
    scope->setDataBuffer(recipe.bytes(), QString(), 1);
    scope->setFilteredDataBuffer(RawRecipe::sampleBytes(echo()), QString(), 1);
    scope->setFilteredDataBuffer(RawRecipe::sampleBytes(echo()), QString(), 0);
    scope->setDataBuffer(recipe.bytes(), information(), 0);
    // Confirms before timing that the window reaches the end of all 2500 samples; otherwise the
    // function stops here.
    QCOMPARE(probe.windowEnd(), 2500);
    // The temporary behind qPrintable() lives until the whole call ends, so the label remains
    // valid while measure() prints it.
    measure(qPrintable(QStringLiteral("redraw in Both with the other channel at %1 x %2")
                           .arg(size.width())
                           .arg(size.height())),
            50, [&] { probe.updateImage(); });
}

QTEST_MAIN(BenchEchoScope)
#include "bench_echoscope.moc"
