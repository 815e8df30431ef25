#include <QElapsedTimer>
#include <QMainWindow>
#include <QNetworkInterface>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <time.h>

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
//
// startAgainstBareWindow sets the program's start beside a bare 800 x 480 QMainWindow's: each start runs in a
// process of its own (this program again, running one of the child functions), and the sides take their turns
// A B B A. Each child reports the processor time of its whole process (every thread, from the process's start)
// to the first painting of its window, and the program's children then open the setup menu with a click on the
// config button, at once after that painting or after a second in the event loop, and report the processor and
// wall time from the click to the menu painted. With BENCH_STARTUP_BEFORE naming another build of this
// benchmark, that build's program starts take their turns too, as the figures before a change.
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

    void startAgainstBareWindow();

    // The children, each run alone in a process of its own by startAgainstBareWindow.
    void childBareWindow();
    void childProgramMenuAtOnce() { childProgram(false); }
    void childProgramMenuAfterIdle() { childProgram(true); }

private:
    void startOnce()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        ShowWatch watch;
        HdxSystem* system = startWatched(watch);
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

    void childProgram(bool afterIdle);
    static bool isChild();
    class ShowWatch;
    // The program started on the loopback interface, the watch's clock and event filter running from its start.
    static HdxSystem* startWatched(ShowWatch& watch);
    static double processMs();

    double containerMs = -1;
    double shownMs = -1;
    double paintedMs = -1;

    // Notes when the main window is first shown, and when its first painting (the paint events of the window and
    // its widgets, one after the other) ends: at the last of them. The window is the program's main window, or
    // any QMainWindow when watching a bare one.
    class ShowWatch : public QObject
    {
    public:
        explicit ShowWatch(bool bare = false)
            : bare(bare)
        {
        }
        bool isWatched(QObject* object) const
        {
            return bare ? qobject_cast<QMainWindow*>(object) != nullptr : qobject_cast<BaseScreen*>(object) != nullptr;
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && shownAfterMs < 0 && isWatched(watched))
                shownAfterMs = clock.elapsed();
            if (paintingDone)
                return false;
            auto* widget = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Paint && widget && isWatched(widget->window())) {
                paintedAfterMs = clock.elapsed();
            } else if (paintedAfterMs >= 0) {
                paintingDone = true;
                processMsAtPainted = processMs();
            }
            return false;
        }
        const bool bare;
        QElapsedTimer clock;
        qint64 shownAfterMs = -1;
        qint64 paintedAfterMs = -1;
        double processMsAtPainted = -1;
        bool paintingDone = false;
    };

    // Notes when a widget's first painting after it was armed ends, once it has painted something of it.
    class PaintWatch : public QObject
    {
    public:
        explicit PaintWatch(QWidget* target)
            : target(target)
        {
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (done)
                return false;
            auto* widget = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Paint && widget && (widget == target || target->isAncestorOf(widget))) {
                painted = true;
            } else if (painted) {
                done = true;
                processMsAtDone = processMs();
                wallMsAtDone = clock.nsecsElapsed() / 1e6;
            }
            return false;
        }
        QWidget* const target;
        QElapsedTimer clock;
        bool painted = false;
        bool done = false;
        double processMsAtDone = -1;
        double wallMsAtDone = -1;
    };
};

namespace {

const char childVariable[] = "BENCH_STARTUP_CHILD";
const char beforeVariable[] = "BENCH_STARTUP_BEFORE";
const int roundsPerSide = 6;

struct Side {
    QString name;
    QString program;
    QString function;
    QVector<double> paintCpu;
    QVector<double> menuCpu;
    QVector<double> menuWall;
    QVector<double> menuPainted;
};

double median(QVector<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

double minimum(const QVector<double>& values)
{
    return values.isEmpty() ? -1 : *std::min_element(values.begin(), values.end());
}

// The figure "name=value" on a line of the child's output.
double figure(const QByteArray& output, const QByteArray& name)
{
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("FIGURE " + name + "="))
            return line.mid(name.size() + 8).trimmed().toDouble();
    }
    return -1;
}

} // namespace

HdxSystem* BenchStartup::startWatched(ShowWatch& watch)
{
    qApp->installEventFilter(&watch);
    QByteArrayList arguments{"program", "spec-net-interface", "lo"};
    QVector<char*> argv;
    for (QByteArray& argument : arguments)
        argv << argument.data();
    watch.clock.start();
    auto* system = new HdxSystem;
    system->processCommandLine(argv.size(), argv.data());
    return system;
}

bool BenchStartup::isChild()
{
    return qEnvironmentVariableIsSet(childVariable);
}

double BenchStartup::processMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void BenchStartup::childBareWindow()
{
    if (!isChild())
        QSKIP("run by startAgainstBareWindow in a process of its own");
    ShowWatch watch(true);
    qApp->installEventFilter(&watch);
    // An idle window receives nothing after its painting: the ticks tell the watch that the painting has ended.
    QTimer tick;
    tick.start(5);
    watch.clock.start();
    QMainWindow window;
    window.resize(800, 480);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(watch.paintingDone, 10000);
    qApp->removeEventFilter(&watch);
    printf("FIGURE paint=%.3f\n", watch.processMsAtPainted);
    fflush(stdout);
}

void BenchStartup::childProgram(bool afterIdle)
{
    if (!isChild())
        QSKIP("run by startAgainstBareWindow in a process of its own");
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
        QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
    ShowWatch watch;
    HdxSystem* system = startWatched(watch);
    QTRY_VERIFY_WITH_TIMEOUT(watch.paintingDone, 10000);
    qApp->removeEventFilter(&watch);
    printf("FIGURE paint=%.3f\n", watch.processMsAtPainted);

    BaseScreen* window = system->getBaseScreen();
    QVERIFY(window);
    if (afterIdle)
        QTest::qWait(1000);
    auto* config = window->findChild<QPushButton*>("config_button");
    auto* menu = window->findChild<QWidget*>("setup_screens");
    QVERIFY(config && menu);
    PaintWatch menuWatch(menu);
    qApp->installEventFilter(&menuWatch);
    const double cpuAtClick = processMs();
    menuWatch.clock.start();
    QTest::mouseClick(config, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(menuWatch.done, 10000);
    qApp->removeEventFilter(&menuWatch);
    QVERIFY(menu->isVisible());
    printf("FIGURE menuCpu=%.3f\nFIGURE menuWall=%.3f\n", menuWatch.processMsAtDone - cpuAtClick,
           menuWatch.wallMsAtDone);
    fflush(stdout);
    NetworkSelectWidget* chooser = system->getNetworkSelectWidget();
    delete system;
    delete chooser;
}

void BenchStartup::startAgainstBareWindow()
{
    if (isChild())
        QSKIP("a child runs its own function only");
    const QString self = QCoreApplication::applicationFilePath();
    QVector<Side> sides = {{"bare QMainWindow 800x480", self, "childBareWindow", {}, {}, {}, {}},
                           {"program, menu at once", self, "childProgramMenuAtOnce", {}, {}, {}, {}},
                           {"program, menu after 1 s", self, "childProgramMenuAfterIdle", {}, {}, {}, {}}};
    const QString before = qEnvironmentVariable(beforeVariable);
    if (!before.isEmpty()) {
        sides.append({"before: program, menu at once", before, "childProgramMenuAtOnce", {}, {}, {}, {}});
        sides.append({"before: program, menu after 1 s", before, "childProgramMenuAfterIdle", {}, {}, {}, {}});
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childVariable, "1");
    const auto runChild = [&](Side& side) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(side.program, {side.function, "-silent"});
        QVERIFY2(child.waitForFinished(60000), qPrintable(side.name));
        const QByteArray output = child.readAllStandardOutput();
        QVERIFY2(child.exitCode() == 0, qPrintable(side.name + ": " + output + child.readAllStandardError()));
        const double paint = figure(output, "paint");
        QVERIFY2(paint > 0, qPrintable(side.name + ": " + output));
        side.paintCpu << paint;
        if (figure(output, "menuCpu") >= 0) {
            side.menuCpu << figure(output, "menuCpu");
            side.menuWall << figure(output, "menuWall");
            // The crew's wait at a press right after the first painting: from the process's start.
            side.menuPainted << paint + side.menuCpu.last();
        }
    };
    // A B B A: each side's turns lie as early as late in the run.
    for (int round = 0; round < roundsPerSide; ++round) {
        for (int i = 0; i < sides.size(); ++i) {
            runChild(sides[round % 2 ? sides.size() - 1 - i : i]);
            if (QTest::currentTestFailed())
                return;
        }
    }
    qInfo("Processor ms of the whole process to its window's first painting; the setup menu's first opening "
          "from the click to the menu painted (processor ms, wall ms); the processor ms from the process's start "
          "to that menu painted (the two added). %d starts a side, min / median:",
          roundsPerSide);
    for (const Side& side : qAsConst(sides)) {
        if (side.menuCpu.isEmpty())
            qInfo("  %-34s first paint %7.1f / %7.1f", qPrintable(side.name), minimum(side.paintCpu),
                  median(side.paintCpu));
        else
            qInfo("  %-34s first paint %7.1f / %7.1f; menu %6.1f / %6.1f cpu, %6.1f / %6.1f wall; "
                  "start to menu painted %7.1f / %7.1f",
                  qPrintable(side.name), minimum(side.paintCpu), median(side.paintCpu), minimum(side.menuCpu),
                  median(side.menuCpu), minimum(side.menuWall), median(side.menuWall), minimum(side.menuPainted),
                  median(side.menuPainted));
    }
    const double bare = median(sides.at(0).paintCpu);
    QVector<double> program = sides.at(1).paintCpu + sides.at(2).paintCpu;
    qInfo("program / bare window, medians: %.2f", median(program) / bare);
}

QTEST_MAIN(BenchStartup)
#include "bench_startup.moc"
