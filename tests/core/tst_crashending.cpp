#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/CrashEnding.h"
#include "core/StandardErrorWriter.h"
#include "core/ThreadStart.h"

// A fault of the unit's own, on the main thread or another: one line names the signal and the thread, the lines
// queued before it are handed over (the writer thread refused, so that only the hand-over writes them), and the
// process ends by the same signal. The program under test is this one again.
class TestCrashEnding : public QObject
{
    Q_OBJECT
private slots:
    void endsBySignalWithItsLine_data();
    void endsBySignalWithItsLine();
    void actionBeforeTakesTheSignal();
};

namespace {
const char* const childArgument = "--crash";
const char* const earlierHandlerArgument = "--crash-into-earlier-handler";

// Marks a page without access and writes to it.
void writeToPageWithoutAccess()
{
    void* const page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
}

int recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth == INT_MAX)
        return frame[0];
    return recurse(depth + 1) + frame[0];
}

// Reads a page of a mapped file beyond the file's end.
void readBeyondMappedFile()
{
    const int file = ::open("empty-mapped-file", O_RDWR | O_CREAT | O_TRUNC, 0600);
    void* const page = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, file, 0);
    const char byte = *static_cast<volatile char*>(page);
    static_cast<void>(byte);
}

// Not checked by the undefined-behaviour sanitizer, which would end the process its own way.
__attribute__((no_sanitize_undefined)) void divideByZero()
{
    // Both read at run time: the compiler would put a comparison in place of a division of a constant.
    volatile int dividend = 7;
    volatile int zero = 0;
    volatile int quotient = dividend / zero;
    static_cast<void>(quotient);
}

void crash(const QString& how)
{
    if (how == "page without access")
        writeToPageWithoutAccess();
    else if (how == "stack overflow")
        recurse(0);
    else if (how == "read beyond a mapped file")
        readBeyondMappedFile();
    else if (how == "division by zero")
        divideByZero();
    else if (how == "trap instruction")
        __builtin_trap();
    else if (how == "abort")
        std::abort();
    else if (how == "qFatal")
        qFatal("Fatal in the test");
}

// No core file from a crash on purpose.
void withoutCore()
{
    const rlimit none = {0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

// The child: the crash named on the thread named; never returns.
int runChild(const QString& how, const QString& threadName)
{
    withoutCore();
    StandardErrorWriter::install();
    CrashEnding::install();
    StandardErrorWriter::write("Before the crash\n");
    if (threadName.isEmpty()) {
        crash(how);
    } else {
        std::unique_ptr<QThread> thread(QThread::create([how] { crash(how); }));
        if (ThreadStart::start(thread.get(), threadName, QThread::InheritPriority, "none"))
            thread->wait();
    }
    StandardErrorWriter::write("Not ended\n");
    StandardErrorWriter::finish();
    return 0;
}

void earlierHandler(int, siginfo_t*, void*)
{
    const char text[] = "The earlier handler\n";
    const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
    static_cast<void>(written);
    ::_exit(3);
}

// A handler installed before, as a sanitizer's is: it takes the fault after the line.
int runChildWithEarlierHandler()
{
    withoutCore();
    struct sigaction action = {};
    action.sa_sigaction = earlierHandler;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGSEGV, &action, nullptr);
    StandardErrorWriter::install();
    CrashEnding::install();
    writeToPageWithoutAccess();
    return 0;
}

QProcessEnvironment childEnvironment(bool writerThreadRefused)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (writerThreadRefused)
        environment.insert("ECHO_THREAD_START_FAILS", "stderr writer");
    // The address sanitizer's handler of these faults, in its place before the crash ending's, would report
    // them itself and end with its own exit code.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0");
    return environment;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Waits for the child's end; false, with the child killed, when it does not end.
bool ended(QProcess& child)
{
    if (child.waitForFinished(120000))
        return true;
    child.kill();
    child.waitForFinished();
    return false;
}
} // namespace

void TestCrashEnding::endsBySignalWithItsLine_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("threadName"); // empty: the main thread
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("line");

    const QString end = "; the program ends by that signal";
    QTest::newRow("SIGSEGV, a page without access")
        << "page without access" << "" << SIGSEGV << "Crashed on signal 11 (SIGSEGV) on the main thread" + end;
    QTest::newRow("SIGSEGV, the stack overflowing")
        << "stack overflow" << "" << SIGSEGV << "Crashed on signal 11 (SIGSEGV) on the main thread" + end;
    QTest::newRow("SIGSEGV, another thread") << "page without access" << "Echogram renderer" << SIGSEGV
                                             << "Crashed on signal 11 (SIGSEGV) on thread \"Echogram render\"" + end;
    QTest::newRow("SIGSEGV, another thread's stack overflowing")
        << "stack overflow" << "Raw data logger" << SIGSEGV
        << "Crashed on signal 11 (SIGSEGV) on thread \"Raw data logger\"" + end;
    QTest::newRow("SIGBUS, a mapped file's end")
        << "read beyond a mapped file" << "" << SIGBUS << "Crashed on signal 7 (SIGBUS) on the main thread" + end;
    QTest::newRow("SIGFPE, an integer division by zero")
        << "division by zero" << "" << SIGFPE << "Crashed on signal 8 (SIGFPE) on the main thread" + end;
    QTest::newRow("SIGILL, a trap instruction")
        << "trap instruction" << "Printer" << SIGILL << "Crashed on signal 4 (SIGILL) on thread \"Printer\"" + end;
    QTest::newRow("SIGABRT, abort") << "abort" << "" << SIGABRT << "Crashed on signal 6 (SIGABRT) on the main thread" + end;
    QTest::newRow("SIGABRT, qFatal") << "qFatal" << "" << SIGABRT << "Crashed on signal 6 (SIGABRT) on the main thread" + end;
}

void TestCrashEnding::endsBySignalWithItsLine()
{
    QFETCH(QString, how);
    QFETCH(QString, threadName);
    QFETCH(int, signal);
    QFETCH(QString, line);

    QProcess child;
    child.setProcessEnvironment(childEnvironment(true));
    // A file for each row: the writer that a child hands its lines to may write after the child has gone.
    const QString errorFile = QDir::current().filePath(QString("standard-error-%1-%2").arg(how, threadName));
    child.setStandardErrorFile(errorFile);
    child.start(QCoreApplication::applicationFilePath(), {childArgument, how, threadName});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    QVERIFY(ended(child));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), signal);

    // The line was written before the child ended.
    QVERIFY2(readAll(errorFile).split('\n').contains(line), qPrintable(readAll(errorFile)));
    QStringList queued = {"Thread not started: stderr writer: refused by the test variable ECHO_THREAD_START_FAILS, "
                          "not by the system; its lines are kept until the ending",
                          "Before the crash"};
    if (how == "qFatal")
        queued << "Fatal in the test";
    // The queued lines come when the hand-over's writer has written them, after the child has gone.
    QTRY_VERIFY2_WITH_TIMEOUT(readAll(errorFile).contains(queued.last()), qPrintable(readAll(errorFile)), 60000);
    QStringList lines = readAll(errorFile).split('\n', Qt::SkipEmptyParts);
    // The line goes straight to standard error, ahead of the queued lines; after a fatal message these were handed
    // over before it, and their writer may come before the line or after it.
    if (how == "qFatal") {
        QCOMPARE(lines.count(line), 1);
        lines.removeAll(line);
    } else {
        queued.prepend(line);
    }
    QCOMPARE(lines, queued);
}

// The handler that was there before, as a sanitizer's, still takes the fault, after the line.
void TestCrashEnding::actionBeforeTakesTheSignal()
{
    QProcess child;
    // Nothing queued to hand over: the two lines are all of standard error.
    child.setProcessEnvironment(childEnvironment(false));
    child.start(QCoreApplication::applicationFilePath(), {earlierHandlerArgument});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    QVERIFY(ended(child));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 3);
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardError()).split('\n', Qt::SkipEmptyParts),
             QStringList({"Crashed on signal 11 (SIGSEGV) on the main thread; the program ends by that signal",
                          "The earlier handler"}));
}

int main(int argc, char** argv)
{
    // The writer of what a child hands over at its ending.
    StandardErrorWriter::writeHandedOverIfAsked(argc, argv);
    if (argc > 3 && QByteArray(argv[1]) == childArgument)
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc > 1 && QByteArray(argv[1]) == earlierHandlerArgument)
        return runChildWithEarlierHandler();
    QCoreApplication application(argc, argv);
    TestCrashEnding test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashending.moc"
