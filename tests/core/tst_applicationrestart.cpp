#include <QtTest>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>

#include "PlatformRecorders.h"
#include "StandardErrorCapture.h"
#include "core/ApplicationRestart.h"
#include "core/MainThreadWatchdog.h"
#include "core/ProgramEnding.h"
#include "core/TerminationSignals.h"

#include <csignal>

namespace {
// Calls back with the milliseconds it gives, instead of printing it, when the ending says it waits for the
// thread pool.
QtMessageHandler printing = nullptr;
std::function<void(int)> atPoolWait;
void watchForPoolWait(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QRegularExpression poolWait("^Waiting at most (\\d+) ms for the work on the thread pool");
    const QRegularExpressionMatch match = poolWait.match(message);
    if (atPoolWait && match.hasMatch())
        atPoolWait(match.captured(1).toInt());
    else
        printing(type, context, message);
}
}

// The restart starts the program again with its interface name as one argument each, and the window options
// and Qt's own options this instance was started with, and ends this one.
class TestApplicationRestart : public QObject
{
    Q_OBJECT
private slots:
    void interfaceNameIsOneProcessWideText();
    void restartStartsTheProgramWithItsArguments_data();
    void restartStartsTheProgramWithItsArguments();
    void failedStartEndsWithStatusOne();
    void heldBackWorkIsDoneBeforeTheNewInstanceStarts();
    void restartEndsWithinTheMainThreadWatchdogLimit();
    void terminationSignalDuringTheWaitEndsWithoutNewInstance();
    void startOptionsArePassedOn_data();
    void startOptionsArePassedOn();
    void selectedSystemType_data();
    void selectedSystemType();
};

void TestApplicationRestart::interfaceNameIsOneProcessWideText()
{
    QCOMPARE(globalNetworkInterfaceName(), QString());
    globalNetworkInterfaceName() = "Ethernet 2";
    QCOMPARE(globalNetworkInterfaceName(), QString("Ethernet 2"));
    QCOMPARE(&globalNetworkInterfaceName(), &globalNetworkInterfaceName());
    globalNetworkInterfaceName().clear();
}

void TestApplicationRestart::restartStartsTheProgramWithItsArguments_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::newRow("blank in the name") << "Ethernet 2";
    QTest::newRow("quote in the name stays one argument") << "Eth\"0 hdx-simulation-control";
}

void TestApplicationRestart::restartStartsTheProgramWithItsArguments()
{
    QFETCH(QString, interfaceName);
    RecordingCommandRunner runner;
    ExitRecorder exits;
    const QString program = QCoreApplication::applicationFilePath();
    const QString tail = " load-msg \"Restarting application with new system type...\"";
    QCOMPARE(tail.size(), 58);
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Restart command: \"" + program + "\" spec-net-interface \""
                                                + interfaceName + "\"" + tail));

    restartApplicationWithNewSystemType(interfaceName);

    QCOMPARE(runner.commands.size(), 1);
    QVERIFY(runner.commands.at(0).detached);
    QCOMPARE(runner.commands.at(0).program, program);
    QCOMPARE(runner.commands.at(0).arguments,
             QStringList({"spec-net-interface", interfaceName, "load-msg",
                          "Restarting application with new system type..."}));
    QCOMPARE(exits.recorded(), QList<int>{0});
}

void TestApplicationRestart::failedStartEndsWithStatusOne()
{
    RecordingCommandRunner runner;
    runner.startSucceeds = false;
    ExitRecorder exits;
    const QString commandLine = "\"" + QCoreApplication::applicationFilePath()
        + "\" spec-net-interface \"eth0\" load-msg \"Restarting application with new system type...\"";
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Restart command: " + commandLine));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Restart failed: " + commandLine));

    restartApplicationWithNewSystemType("eth0");

    QCOMPARE(runner.commands.size(), 1);
    QCOMPARE(exits.recorded(), QList<int>{1});
}

// The process ends without its destructors: before the new instance reads the files, what is held back is
// written and a job running on the thread pool (a stored setup) finishes.
void TestApplicationRestart::heldBackWorkIsDoneBeforeTheNewInstanceStarts()
{
    QSemaphore release;
    QAtomicInt jobDone;
    QThreadPool::globalInstance()->start([&] {
        release.acquire();
        jobDone.storeRelease(1);
    });
    int heldBackWritten = 0;
    const QMetaObject::Connection connection =
        connect(ProgramEnding::instance(), &ProgramEnding::beforeEnding, this, [&] { ++heldBackWritten; });
    // The job goes on only once the ending waits for it: a restart that did not wait would find it running.
    int poolWaits = 0;
    atPoolWait = [&](int) {
        ++poolWaits;
        release.release();
    };
    printing = qInstallMessageHandler(watchForPoolWait);
    StartWatcher runner;
    int writtenAtStart = -1;
    int doneAtStart = -1;
    runner.atStart = [&] {
        writtenAtStart = heldBackWritten;
        doneAtStart = jobDone.loadAcquire();
    };
    ExitRecorder exits;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Restart command: "));

    restartApplicationWithNewSystemType("eth0");

    qInstallMessageHandler(printing);
    atPoolWait = nullptr;
    disconnect(connection);
    if (poolWaits == 0)
        release.release();
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(poolWaits, 1);
    QCOMPARE(writtenAtStart, 1);
    QCOMPARE(doneAtStart, 1);
    QCOMPARE(runner.commands.size(), 1);
    QCOMPARE(exits.recorded(), QList<int>{0});
}

// The restart waits inside the event loop, where the main thread's watchdog counts: the print jobs and the
// writes on beforeEnding take their time, and the pool's wait gets what is left. Here the print jobs' wait
// runs out and the writes take two seconds on a slow volume, while a job on the pool runs on: the whole pool
// wait would take the restart past the limit.
void TestApplicationRestart::restartEndsWithinTheMainThreadWatchdogLimit()
{
    QSemaphore release;
    QThreadPool::globalInstance()->start([&] { release.acquire(); });
    const int slowWritesMs = 2000;
    const int heldBackMs = ProgramEnding::printWaitMs + slowWritesMs;
    QVERIFY(heldBackMs + ProgramEnding::poolWaitMs > MainThreadWatchdog::longestWaitMs);
    const QMetaObject::Connection connection =
        connect(ProgramEnding::instance(), &ProgramEnding::beforeEnding, this, [heldBackMs] {
            // What never comes: the bounded waits of the print jobs, and writes on a slow volume.
            QSemaphore never;
            QVERIFY(!never.tryAcquire(1, heldBackMs));
        });
    // The pool is let go as soon as the wait is known: the time the restart would wait is what it took so far
    // and what it gives the pool.
    QElapsedTimer restart;
    qint64 waitedMs = -1;
    atPoolWait = [&](int milliseconds) {
        waitedMs = restart.elapsed() + milliseconds;
        release.release();
    };
    printing = qInstallMessageHandler(watchForPoolWait);
    RecordingCommandRunner runner;
    ExitRecorder exits;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Restart command: "));

    restart.start();
    restartApplicationWithNewSystemType("eth0");

    qInstallMessageHandler(printing);
    atPoolWait = nullptr;
    disconnect(connection);
    if (waitedMs < 0)
        release.release();
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY2(waitedMs >= 0, "the restart did not wait for the pool");
    QVERIFY2(waitedMs <= MainThreadWatchdog::longestWaitMs,
             qPrintable(QString("%1 ms inside the event loop").arg(waitedMs)));
    // The pool is given all the rest.
    QVERIFY2(waitedMs >= MainThreadWatchdog::longestWaitMs - RestartWaits::roomMs,
             qPrintable(QString("%1 ms inside the event loop").arg(waitedMs)));
    QCOMPARE(runner.commands.size(), 1);
    QCOMPARE(exits.recorded(), QList<int>{0});
}

// SIGTERM while the restart waits (the event loop is blocked and does not read it): the unit was told to end,
// and it ends, with what was held back written, instead of starting again. Further signals are said in one
// line before the process goes, as it goes without its exit handlers.
void TestApplicationRestart::terminationSignalDuringTheWaitEndsWithoutNewInstance()
{
    TerminationSignals termination;
    StandardErrorCapture standardError;
    int heldBackWritten = 0;
    const QMetaObject::Connection connection =
        connect(ProgramEnding::instance(), &ProgramEnding::beforeEnding, this, [&] {
            ++heldBackWritten;
            for (const int number : {SIGTERM, SIGHUP, SIGTERM})
                std::raise(number);
        });
    RecordingCommandRunner runner;
    ExitRecorder exits;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Restart command: "));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Restart dropped: ending on signal %1").arg(SIGTERM)));

    restartApplicationWithNewSystemType("eth0");

    disconnect(connection);
    QCOMPARE(heldBackWritten, 1);
    QCOMPARE(runner.commands.size(), 0);
    QCOMPARE(exits.recorded(), QList<int>{0});
    QCOMPARE(standardError.text(), QByteArray("Already ending: signals ignored: 2 (signal 15: 1, signal 1: 1)\n"));
}

void TestApplicationRestart::startOptionsArePassedOn_data()
{
    QTest::addColumn<bool>("maximize");
    QTest::addColumn<bool>("frameless");
    QTest::addColumn<QStringList>("qtOptions");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("shownOptions");
    QTest::newRow("framed window") << false << false << QStringList() << QStringList() << "";
    QTest::newRow("maximised") << true << false << QStringList() << QStringList{"maximize-window"}
                               << " maximize-window";
    QTest::newRow("frameless") << false << true << QStringList() << QStringList{"frameless-window"}
                               << " frameless-window";
    QTest::newRow("full screen") << true << true << QStringList()
                                 << QStringList{"maximize-window", "frameless-window"}
                                 << " maximize-window frameless-window";
    QTest::newRow("platform") << false << false << QStringList{"-platform", "offscreen"}
                              << QStringList{"-platform", "offscreen"} << " -platform offscreen";
    QTest::newRow("platform with its device")
        << false << false << QStringList{"-platform", "linuxfb:fb=/dev/fb0"}
        << QStringList{"-platform", "linuxfb:fb=/dev/fb0"} << " -platform linuxfb:fb=/dev/fb0";
    QTest::newRow("full screen on a board, title with a blank")
        << true << true
        << QStringList{"-platform", "eglfs", "-plugin", "evdevtouch:/dev/input/event2", "-qwindowtitle",
                       "Bridge display", "-reverse", "-qwindowicon", ""}
        << QStringList{"maximize-window", "frameless-window", "-platform", "eglfs", "-plugin",
                       "evdevtouch:/dev/input/event2", "-qwindowtitle", "Bridge display", "-reverse",
                       "-qwindowicon", ""}
        << " maximize-window frameless-window -platform eglfs -plugin evdevtouch:/dev/input/event2 -qwindowtitle "
           "\"Bridge display\" -reverse -qwindowicon \"\"";
}

// Options the new instance needs to come back as this one runs: full screen, and on the same display.
void TestApplicationRestart::startOptionsArePassedOn()
{
    QFETCH(bool, maximize);
    QFETCH(bool, frameless);
    QFETCH(QStringList, qtOptions);
    QFETCH(QStringList, options);
    QFETCH(QString, shownOptions);
    QCOMPARE(globalWindowOptions().maximize, false);
    QCOMPARE(globalWindowOptions().frameless, false);
    QCOMPARE(globalQtOptions(), QStringList());
    globalWindowOptions().maximize = maximize;
    globalWindowOptions().frameless = frameless;
    globalQtOptions() = qtOptions;
    RecordingCommandRunner runner;
    ExitRecorder exits;
    const QString program = QCoreApplication::applicationFilePath();
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Restart command: \"" + program
                                                + "\" spec-net-interface \"eth0\" load-msg \"Restarting application "
                                                  "with new system type...\""
                                                + shownOptions));

    restartApplicationWithNewSystemType("eth0");
    globalWindowOptions() = WindowOptions();
    globalQtOptions().clear();

    QCOMPARE(runner.commands.size(), 1);
    QCOMPARE(runner.commands.at(0).arguments,
             QStringList({"spec-net-interface", "eth0", "load-msg", "Restarting application with new system type..."})
                 + options);
    QCOMPARE(exits.recorded(), QList<int>{0});
}

void TestApplicationRestart::selectedSystemType_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("type");
    QTest::newRow("first word, any case") << QByteArray("emlvp1selectedsystemtype=2 rest") << true << 2;
    QTest::newRow("first word as written") << QByteArray("EmlVp1SelectedSystemType=2\n") << true << 2;
    QTest::newRow("only after the first blank") << QByteArray("x EmlVp1SelectedSystemType=2") << true << 1;
    QTest::newRow("other type") << QByteArray("EmlVp1SelectedSystemType=1") << true << 1;
    QTest::newRow("empty file") << QByteArray() << true << 1;
    QTest::newRow("missing file") << QByteArray() << false << 1;
}

void TestApplicationRestart::selectedSystemType()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, fileExists);
    QFETCH(int, type);
    const QString folder = "Setup_Files/EML_VP1_FULL_SYS_TYPE";
    QDir(folder).removeRecursively();
    if (fileExists) {
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + "/CU_DisplaySysTypeSetup.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QCOMPARE(readSelectedSystemType(), type);
}

QTEST_GUILESS_MAIN(TestApplicationRestart)
#include "tst_applicationrestart.moc"
