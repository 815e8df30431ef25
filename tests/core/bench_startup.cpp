#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTest>

#include "core/HdxSystem.h"
#include "core/NetworkSelectWidget.h"
#include "nmea/NmeaHandlerContainer.h"
#include "screens/BaseScreen.h"

// Start-up of the echosounder program on the loopback interface (run it inside a private network namespace:
// tests/run_in_netns.sh bench_startup): the handler container's construction alone, then the time from the
// creation of the central object to the main window shown, and to the end of the start-up.
// Each runs once, timed by hand: the process has one central object and one handler container.
class BenchStartup : public QObject
{
    Q_OBJECT

private slots:
    void handlerContainerConstruction()
    {
        QElapsedTimer clock;
        clock.start();
        NmeaHandlerContainer::instance();
        const qint64 nsecs = clock.nsecsElapsed();
        qInfo("handler container constructed: %.3f ms", nsecs / 1e6);
        QTest::setBenchmarkResult(nsecs / 1e6, QTest::WalltimeMilliseconds);
    }

    void startToWindowShown()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        ShowWatch watch;
        qApp->installEventFilter(&watch);
        QByteArrayList arguments{"program", "spec-net-interface", "lo"};
        QVector<char*> argv;
        for (QByteArray& argument : arguments)
            argv << argument.data();
        watch.clock.start();
        auto* system = new HdxSystem;
        system->processCommandLine(argv.size(), argv.data());
        const qint64 startUpMs = watch.clock.elapsed();
        qApp->removeEventFilter(&watch);
        QVERIFY(watch.shownAfterMs >= 0);
        qInfo("central object created to main window shown: %lld ms; to the end of the start-up: %lld ms",
              watch.shownAfterMs, startUpMs);
        QTest::setBenchmarkResult(double(watch.shownAfterMs), QTest::WalltimeMilliseconds);
        NetworkSelectWidget* chooser = system->getNetworkSelectWidget();
        delete system;
        delete chooser;
    }

private:
    // Notes when the main window is first shown.
    class ShowWatch : public QObject
    {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && shownAfterMs < 0 && qobject_cast<BaseScreen*>(watched))
                shownAfterMs = clock.elapsed();
            return false;
        }
        QElapsedTimer clock;
        qint64 shownAfterMs = -1;
    };
};

QTEST_MAIN(BenchStartup)
#include "bench_startup.moc"
