#include <QtTest>

#include <QDir>
#include <QProcess>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include "NamedChild.h"
#include "PlatformRecorders.h"
#include "UnreadPipe.h"
#include "core/MainThreadWatchdog.h"
#include "core/StandardErrorWriter.h"
#include "core/Watchdog.h"
#include "core/WatchdogSingletonWrapper.h"

namespace {
// Kick timers of the tests never fire on their own: the tests kick and check by hand.
const uint neverKicks = 100000000;
// A thread's count goes up by the check period at each check: the tests count in periods, whatever its length.
const uint period = uint(Watchdog::checkPeriodMs);

// A watchdog whose check period is driven by the test: the remaining time of the period is set, and the
// period itself is too long to end during a test.
class DrivenWatchdog : public Watchdog
{
public:
    DrivenWatchdog() { NAMED_CHILD(QTimer, this, "watchdogCheckTimer")->setInterval(100000000); }
    // The kick timers go with their threads, which outlive the watchdog in every test.
    ~DrivenWatchdog() override
    {
        for (QThread* thread : qAsConst(registered))
            unregisterThread(thread);
    }

    void registerThread(QThread* thread, uint kick, uint timeout, const QString& name)
    {
        registered << thread;
        Watchdog::registerThread(thread, kick, timeout, name);
    }

    void check(int msecs = -1) { QVERIFY(QMetaObject::invokeMethod(this, "checkThreads", Q_ARG(int, msecs))); }
    void checks(int count)
    {
        for (int i = 0; i < count; ++i)
            check();
    }
    void kick(QThread* thread) { QVERIFY(QMetaObject::invokeMethod(this, "kickFromThread", Q_ARG(QThread*, thread))); }

    int remaining = Watchdog::checkPeriodMs;
    QList<QThread*> registered;

protected:
    int remainingCheckTime() const override { return remaining; }
};

// A thread that runs its event loop until the test ends; its kick timers go with it.
class WatchedThread : public QThread
{
public:
    ~WatchedThread() override
    {
        quit();
        wait();
    }
};

QStringList entriesOf(const QString& report)
{
    const QString stars = QRegularExpression::escape(QString(25, '*'));
    // Latin digits and the C locale's month name, whatever the system locale (an Arabic one here).
    const QString time = "[0-9]{2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4} "
                         "\\([0-9]{2}:[0-9]{2}:[0-9]{2}\\)";
    const QString pattern = "\r\n\r\n" + stars + "\r\n"
        + "System date-time: " + time + "\r\n"
        + "App date-time \\(UTC\\): " + time + "\r\n"
        + "Software version: PX-R320_1\\.0\\.7\\.0\r\n"
        + "Thread name: Main thread\r\n" + stars;
    QStringList entries;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(report);
    while (it.hasNext())
        entries << it.next().captured(0);
    return entries;
}

struct ChildResult
{
    int exitCode;
    QProcess::ExitStatus exitStatus;
    QString output;
};

ChildResult runChild(const QString& mode)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(QDir::currentPath());
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
    }
    return {child.exitCode(), child.exitStatus(), QString::fromLocal8Bit(child.readAllStandardError())};
}
}

class TestWatchdog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void constructionCreatesTheReportFolder();
    void silentThreadIsReportedAtTheFirstCheckPastItsTimeout();
    void kickingThreadIsNeverReported();
    void mainThreadWaitWithinItsLimitIsNotReported();
    void threadNotRunningIsNotCounted_data();
    void threadNotRunningIsNotCounted();
    void registrationSettlesThePeriodFirst_data();
    void registrationSettlesThePeriodFirst();
    void secondRegistrationReplacesTheFirst();
    void unregisterAndUnknownThreads();
    void stuckThreadEndsTheProcessWithAReport();
    void stuckThreadEndsTheProcessWhileStandardErrorIsNotRead();
    void wrapperMisuseEndsTheProcess_data();
    void wrapperMisuseEndsTheProcess();
    void watchdogSetAgainAfterTheFirstIsGone();
};

void TestWatchdog::init()
{
    QDir("Watchdog_Info").removeRecursively();
}

void TestWatchdog::constructionCreatesTheReportFolder()
{
    QVERIFY(!QDir("Watchdog_Info").exists());
    Watchdog watchdog;
    QVERIFY(QDir("Watchdog_Info").exists());
    auto* timer = NAMED_CHILD(QTimer, &watchdog, "watchdogCheckTimer");
    QCOMPARE(timer->interval(), Watchdog::checkPeriodMs);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
}

// The main thread's timeout is counted whole: the check that takes the count past it reports the thread, the one
// before does not.
void TestWatchdog::silentThreadIsReportedAtTheFirstCheckPastItsTimeout()
{
    ExitRecorder exits;
    WatchedThread thread;
    thread.start();
    DrivenWatchdog watchdog;
    watchdog.setSoftwareVersion("PX-R320_1.0.7.0");
    QTest::ignoreMessage(QtDebugMsg, "Watchdog register thread: Main thread");
    watchdog.registerThread(&thread, neverKicks, MainThreadWatchdog::timeoutMs, "Main thread");

    watchdog.checks(int(MainThreadWatchdog::timeoutMs / period));
    QCOMPARE(exits.recorded(), QList<int>());
    QTest::ignoreMessage(QtDebugMsg, "THREAD STUCK: Main thread");
    QTest::ignoreMessage(QtDebugMsg, "WATCHDOG: KILL APP!!!");
    watchdog.check();
    QCOMPARE(exits.recorded(), QList<int>{1});

    QFile report("Watchdog_Info/Info.txt");
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(report.readAll());
    QCOMPARE(entriesOf(content).size(), 1);
    QCOMPARE(entriesOf(content).at(0), content);
}

void TestWatchdog::kickingThreadIsNeverReported()
{
    ExitRecorder exits;
    WatchedThread thread;
    thread.start();
    DrivenWatchdog watchdog;
    watchdog.registerThread(&thread, neverKicks, MainThreadWatchdog::timeoutMs, "Main thread");
    for (int i = 0; i < 20; ++i) {
        watchdog.kick(&thread);
        watchdog.check();
    }
    QCOMPARE(exits.recorded(), QList<int>());
    QVERIFY(!QFile::exists("Watchdog_Info/Info.txt"));
}

// The main thread's last kick comes just before a check and its wait begins just before its next kick was
// due: its longest wait inside the event loop (MainThreadWatchdog::longestWaitMs) leaves it the most checks
// it can meet without a kick, and they do not end the program. Limits that took the watchdog's step for
// other than its check period would not hold.
void TestWatchdog::mainThreadWaitWithinItsLimitIsNotReported()
{
    ExitRecorder exits;
    WatchedThread thread;
    thread.start();
    DrivenWatchdog watchdog;
    watchdog.registerThread(&thread, neverKicks, MainThreadWatchdog::timeoutMs, "Main thread");
    watchdog.checks(3);
    watchdog.kick(&thread);
    // A check right after the kick, then one every period until the wait ends.
    const int withoutKickMs = int(MainThreadWatchdog::kickIntervalMs) + MainThreadWatchdog::longestWaitMs;
    watchdog.checks((withoutKickMs + Watchdog::checkPeriodMs - 1) / Watchdog::checkPeriodMs);
    QVERIFY2(exits.recorded().isEmpty(), "the watchdog ended the program within the main thread's longest wait");
    QVERIFY(!QFile::exists("Watchdog_Info/Info.txt"));
}

void TestWatchdog::threadNotRunningIsNotCounted_data()
{
    QTest::addColumn<bool>("startedFirst");
    QTest::newRow("not yet started") << false;
    QTest::newRow("finished") << true;
}

void TestWatchdog::threadNotRunningIsNotCounted()
{
    QFETCH(bool, startedFirst);
    ExitRecorder exits;
    WatchedThread thread;
    DrivenWatchdog watchdog;
    if (startedFirst)
        thread.start();
    watchdog.registerThread(&thread, neverKicks, 3 * period, "Worker");
    if (startedFirst) {
        watchdog.checks(2);
        thread.quit();
        QVERIFY(thread.wait());
    }
    watchdog.checks(10);
    QCOMPARE(exits.recorded(), QList<int>());

    thread.start();
    watchdog.checks(startedFirst ? 1 : 3); // three periods counted: not above the timeout
    QCOMPARE(exits.recorded(), QList<int>());
    QTest::ignoreMessage(QtDebugMsg, "THREAD STUCK: Worker");
    watchdog.check();
    QCOMPARE(exits.recorded(), QList<int>{1});
}

void TestWatchdog::registrationSettlesThePeriodFirst_data()
{
    QTest::addColumn<uint>("timeout");
    QTest::addColumn<int>("checksUntilReport");
    QTest::newRow("over the limit at the registration") << period * 6 / 5 << 0;
    QTest::newRow("period restarted after the registration") << 2 * period << 1;
}

void TestWatchdog::registrationSettlesThePeriodFirst()
{
    QFETCH(uint, timeout);
    QFETCH(int, checksUntilReport);
    ExitRecorder exits;
    WatchedThread first;
    WatchedThread second;
    first.start();
    second.start();
    DrivenWatchdog watchdog;
    watchdog.registerThread(&first, neverKicks, timeout, "First");
    watchdog.check(); // a period
    watchdog.remaining = int(period / 2);
    if (checksUntilReport == 0)
        QTest::ignoreMessage(QtDebugMsg, "THREAD STUCK: First");
    watchdog.registerThread(&second, neverKicks, period * 3 / 2, "Second"); // first: a period and a half
    QCOMPARE(exits.recorded().size(), checksUntilReport == 0 ? 1 : 0);
    if (checksUntilReport == 0)
        return;
    QTest::ignoreMessage(QtDebugMsg, "THREAD STUCK: First");
    watchdog.check(); // first: two periods and a half, second: one
    QCOMPARE(exits.recorded(), QList<int>{1});
}

void TestWatchdog::secondRegistrationReplacesTheFirst()
{
    ExitRecorder exits;
    WatchedThread thread;
    thread.start();
    DrivenWatchdog watchdog;
    watchdog.registerThread(&thread, neverKicks, 5 * period, "Before");
    watchdog.checks(4);
    watchdog.registerThread(&thread, neverKicks, 2 * period, "After");
    watchdog.checks(2);
    QCOMPARE(exits.recorded(), QList<int>());
    QTest::ignoreMessage(QtDebugMsg, "THREAD STUCK: After");
    watchdog.check();
    QCOMPARE(exits.recorded(), QList<int>{1});
}

void TestWatchdog::unregisterAndUnknownThreads()
{
    ExitRecorder exits;
    WatchedThread thread;
    WatchedThread other;
    thread.start();
    other.start();
    DrivenWatchdog watchdog;
    DebugLog log;
    watchdog.registerThread(&thread, neverKicks, period, "Raw data logging thread");
    watchdog.unregisterThread(&thread);
    watchdog.unregisterThread(&thread);
    watchdog.unregisterThread(&other);
    watchdog.kick(&other);
    watchdog.checks(3);
    QCOMPARE(exits.recorded(), QList<int>());
    QCOMPARE(log.lines(), QStringList({"Watchdog register thread: Raw data logging thread",
                                       "Watchdog UNREGISTER thread: Raw data logging thread"}));
}

void TestWatchdog::stuckThreadEndsTheProcessWithAReport()
{
    for (int run = 1; run <= 2; ++run) {
        const ChildResult child = runChild("stuck-main-thread");
        QCOMPARE(child.exitStatus, QProcess::NormalExit);
        QCOMPARE(child.exitCode, 1);
        QVERIFY2(child.output.contains("Watchdog register thread: Main thread\nTHREAD STUCK: Main thread\n"
                                       "WATCHDOG: KILL APP!!!\n"),
                 qPrintable(child.output));
        QFile report("Watchdog_Info/Info.txt");
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(report.readAll());
        const QStringList entries = entriesOf(content);
        QCOMPARE(entries.size(), run);
        QCOMPARE(entries.join(QString()), content);
    }
}

// The main thread is stuck in a write of its own to a standard error that nobody reads, after more lines than
// the queue holds: the watchdog writes its report and ends the process without waiting for the reader, and
// its lines come out, after the count of those dropped, once the pipe is read again.
void TestWatchdog::stuckThreadEndsTheProcessWhileStandardErrorIsNotRead()
{
    UnreadPipe standardError;
    QVERIFY(standardError.isOpen());
    QProcess child;
    child.setWorkingDirectory(QDir::currentPath());
    standardError.startThisProgram(child, {"stuck-main-thread-writing"});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    const bool ended = child.waitForFinished(60000);
    // The report is written before anything is read.
    QFile report("Watchdog_Info/Info.txt");
    const bool reported = report.open(QIODevice::ReadOnly);
    const QString text = QString::fromLocal8Bit(standardError.readToTheEnd(60000));
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(ended, "the watchdog waited for standard error");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QVERIFY(reported);
    QCOMPARE(entriesOf(QString::fromUtf8(report.readAll())).size(), 1);
    // The registration's line, written after the flood, is kept when the writer has made room by then and dropped
    // (and counted) when it has not: which comes first is the scheduler's choice, as standard error is never read.
    const QRegularExpression lastLines("\\nStandard error not read: \\d+ lines dropped\\n"
                                       "(?:Watchdog register thread: Main thread\\n)?"
                                       "THREAD STUCK: Main thread\\nWATCHDOG: KILL APP!!!\\n$");
    QVERIFY2(text.contains(lastLines), qPrintable(text.right(300)));
}

void TestWatchdog::wrapperMisuseEndsTheProcess_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("message");
    QTest::newRow("register before set") << "register-before-set"
                                         << "WatchdogSingletonWrapper::registerThread() called before watchdog is "
                                            "initialized! Exiting app...";
    QTest::newRow("unregister before set") << "unregister-before-set"
                                           << "WatchdogSingletonWrapper::unregisterThread() called before watchdog "
                                              "is initialized! Exiting app...";
    QTest::newRow("set twice") << "set-twice"
                               << "WatchdogSingletonWrapper::setWatchdog() called multiple times! Exiting app...";
    QTest::newRow("set another while the first lives")
        << "set-another-while-first-lives"
        << "WatchdogSingletonWrapper::setWatchdog() called multiple times! Exiting app...";
    QTest::newRow("register after the watchdog is gone")
        << "register-after-watchdog-gone"
        << "WatchdogSingletonWrapper::registerThread() called before watchdog is initialized! Exiting app...";
}

void TestWatchdog::wrapperMisuseEndsTheProcess()
{
    QFETCH(QString, mode);
    QFETCH(QString, message);
    const ChildResult child = runChild(mode);
    QCOMPARE(child.exitStatus, QProcess::NormalExit);
    QCOMPARE(child.exitCode, 1);
    QVERIFY2(child.output.endsWith(message + "\n"), qPrintable(child.output));
}

void TestWatchdog::watchdogSetAgainAfterTheFirstIsGone()
{
    // The first watchdog was deleted (its central object ended): the next one is set and receives the
    // registrations.
    const ChildResult child = runChild("set-again-after-first-gone");
    QCOMPARE(child.exitStatus, QProcess::NormalExit);
    QCOMPARE(child.exitCode, 0);
    QCOMPARE(child.output, QString("Watchdog register thread: Main thread\n"));
}

namespace {
// The child processes: each ends through the real process exit, or returns 0 when it was not ended.
int runChildMode(const QString& mode)
{
    WatchdogSingletonWrapper* wrapper = WatchdogSingletonWrapper::instance();
    if (mode == "register-before-set") {
        wrapper->registerThread(QThread::currentThread(), MainThreadWatchdog::kickIntervalMs,
                                MainThreadWatchdog::timeoutMs, "Main thread");
        return 0;
    }
    if (mode == "unregister-before-set") {
        wrapper->unregisterThread(QThread::currentThread());
        return 0;
    }
    if (mode == "set-twice") {
        Watchdog watchdog;
        wrapper->setWatchdog(&watchdog);
        wrapper->setWatchdog(&watchdog);
        return 0;
    }
    if (mode == "set-another-while-first-lives") {
        Watchdog first;
        Watchdog second;
        wrapper->setWatchdog(&first);
        wrapper->setWatchdog(&second);
        return 0;
    }
    if (mode == "register-after-watchdog-gone") {
        delete new Watchdog; // never set: its end leaves the wrapper alone
        auto* watchdog = new Watchdog;
        wrapper->setWatchdog(watchdog);
        delete watchdog;
        wrapper->registerThread(QThread::currentThread(), MainThreadWatchdog::kickIntervalMs,
                                MainThreadWatchdog::timeoutMs, "Main thread");
        return 0;
    }
    if (mode == "set-again-after-first-gone") {
        auto* first = new Watchdog;
        wrapper->setWatchdog(first);
        delete first;
        Watchdog second;
        wrapper->setWatchdog(&second);
        if (!wrapper->registerThread(QThread::currentThread(), MainThreadWatchdog::kickIntervalMs,
                                     MainThreadWatchdog::timeoutMs, "Main thread"))
            return 2;
        QCoreApplication::sendPostedEvents(&second);
        return 0;
    }
    if (mode == "stuck-main-thread-writing") {
        StandardErrorWriter::install();
        // Hours of unread lines, more than the queue holds.
        const QString line(100, QLatin1Char('.'));
        for (int i = 0; i < 2 * StandardErrorWriter::pendingBytesLimit / line.size(); ++i)
            qDebug().noquote() << line;
    }
    if (mode.startsWith("stuck-main-thread")) {
        auto* watchdog = new Watchdog;
        watchdog->setSoftwareVersion("PX-R320_1.0.7.0");
        // Checks come every 5 ms instead of every period; each still counts Watchdog::checkPeriodMs.
        auto* check = watchdog->findChild<QTimer*>("watchdogCheckTimer");
        if (!check)
            return 3;
        check->setInterval(5);
        auto* watchdogThread = new QThread;
        watchdog->moveToWatchdogThread(watchdogThread);
        watchdogThread->start();
        wrapper->setWatchdog(watchdog);
        wrapper->registerThread(QThread::currentThread(), MainThreadWatchdog::kickIntervalMs,
                                MainThreadWatchdog::timeoutMs, "Main thread");
        if (mode == "stuck-main-thread-writing") {
            // Blocks under the C library's lock of standard error until the process ends.
            const QByteArray block(1 << 20, 'x');
            std::fputs(block.constData(), stderr);
        }
        QSemaphore never;
        never.acquire(); // the main thread's event loop never runs again
    }
    return 0;
}
}

int main(int argc, char** argv)
{
    // The writer of the last lines of a child's ending (the stuck main thread with standard error unread).
    StandardErrorWriter::writeHandedOverIfAsked(argc, argv);
    // Qt takes the system locale from the environment at the start: an Arabic one, whose digits are not Latin.
    qputenv("LC_ALL", "ar_EG.UTF-8");
    QCoreApplication app(argc, argv);
    const QStringList childModes{"register-before-set",          "unregister-before-set",
                                 "set-twice",                    "set-another-while-first-lives",
                                 "register-after-watchdog-gone", "set-again-after-first-gone",
                                 "stuck-main-thread",            "stuck-main-thread-writing"};
    if (argc > 1 && childModes.contains(QString::fromLocal8Bit(argv[1])))
        return runChildMode(QString::fromLocal8Bit(argv[1]));
    TestWatchdog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_watchdog.moc"
