#include <QtTest>

#include <algorithm>

#include "diagnostics/ESDiagnosticsSetupScreen.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "screens/SetupScreens.h"

// Building the diagnostics screen with its form, voltage table, results window and echo scope, and binding its
// setting buttons as the setup menu does, offscreen.
class DiagnosticsScreenBenchmark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The descriptor tree is built once per run, before any screen.
        ESDataInfoClass::instance();
    }

    void build()
    {
        const int runs = 20;
        QElapsedTimer clock;
        qint64 total = 0;
        qint64 longest = 0;
        for (int run = 0; run < runs; ++run) {
            clock.start();
            ESDiagnosticsSetupScreen screen;
            SetupScreens::bindSetupButtons(&screen);
            const qint64 elapsed = clock.nsecsElapsed();
            total += elapsed;
            longest = std::max(longest, elapsed);
        }
        const double mean = double(total) / runs;
        qInfo("diagnostics screen built and bound: mean %.1f ms, max %.1f ms over %d runs", mean / 1e6,
              double(longest) / 1e6, runs);
        QTest::setBenchmarkResult(mean, QTest::WalltimeNanoseconds);
    }
};

QTEST_MAIN(DiagnosticsScreenBenchmark)
#include "bench_diagnosticsscreen.moc"
