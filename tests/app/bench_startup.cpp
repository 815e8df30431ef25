#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTest>

#include "app/HdxSystem.h"
#include "widgets/NetworkSelectWidget.h"
#include "nmea/NmeaHandlerContainer.h"
#include "screens/BaseScreen.h"

// Start-up of the echosounder program on the loopback interface (run it inside a private network namespace:
// tests/run_in_netns.sh bench_startup): the handler container's construction alone, then the time from the
// creation of the central object to the main window shown, to the end of the start-up, and to the main window
// first painted (the last paint of its first painting, which the event loop does after the start-up).
// Each is timed by hand, once: a start-up happens once in a process. Qt Test calls a function that reports a
// figure a second time after a warm-up call and keeps the second figure; that call reports the figure of the
// first, cold, one again.
class BenchStartup : public QObject
{
    Q_OBJECT

private slots:
    void handlerContainerConstruction()
    {
        if (containerMs < 0) {
            QElapsedTimer clock;
            clock.start();
            NmeaHandlerContainer::instance();
            containerMs = clock.nsecsElapsed() / 1e6;
            qInfo("handler container constructed: %.3f ms", containerMs);
        }
        QTest::setBenchmarkResult(containerMs, QTest::WalltimeMilliseconds);
    }

    void startToWindowShown()
    {
        if (shownMs < 0)
            startOnce();
        QTest::setBenchmarkResult(shownMs, QTest::WalltimeMilliseconds);
    }

    void startToFirstPaint()
    {
        if (paintedMs < 0)
            startOnce();
        QTest::setBenchmarkResult(paintedMs, QTest::WalltimeMilliseconds);
    }

private:
    void startOnce()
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
        QTRY_VERIFY_WITH_TIMEOUT(watch.paintingDone, 10000);
        qApp->removeEventFilter(&watch);
        QVERIFY(watch.shownAfterMs >= 0);
        qInfo("central object created to main window shown: %lld ms; to the end of the start-up: %lld ms; to the "
              "main window painted: %lld ms",
              watch.shownAfterMs, startUpMs, watch.paintedAfterMs);
        shownMs = double(watch.shownAfterMs);
        paintedMs = double(watch.paintedAfterMs);
        NetworkSelectWidget* chooser = system->getNetworkSelectWidget();
        delete system;
        delete chooser;
    }

    double containerMs = -1;
    double shownMs = -1;
    double paintedMs = -1;

    // Notes when the main window is first shown, and when its first painting (the paint events of the window and
    // its widgets, one after the other) ends: at the last of them.
    class ShowWatch : public QObject
    {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && shownAfterMs < 0 && qobject_cast<BaseScreen*>(watched))
                shownAfterMs = clock.elapsed();
            if (paintingDone)
                return false;
            auto* widget = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Paint && widget && qobject_cast<BaseScreen*>(widget->window()))
                paintedAfterMs = clock.elapsed();
            else if (paintedAfterMs >= 0)
                paintingDone = true;
            return false;
        }
        QElapsedTimer clock;
        qint64 shownAfterMs = -1;
        qint64 paintedAfterMs = -1;
        bool paintingDone = false;
    };
};

QTEST_MAIN(BenchStartup)
#include "bench_startup.moc"
