#include <QtTest>

#include <QProcess>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EventualWait.h"
#include "StandardErrorCapture.h"
#include "core/TerminationSignals.h"

namespace {
// Raises the signal from inside the running event loop and returns the loop's exit code.
int raiseInTheLoop(const QList<int>& signalNumbers)
{
    QTimer::singleShot(0, [signalNumbers] {
        for (const int number : signalNumbers)
            std::raise(number);
    });
    // Ends the loop should the signal not.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(7); });
    return QCoreApplication::exec();
}

// The signals the storm child raises: SIGHUPs while the object lives, SIGTERMs once it is gone.
constexpr int stormWhileAlive = 200000;
constexpr int stormAfterwards = 1000;

// The child of signalStormWithStandardErrorUnread, as the program is: the first SIGTERM ends the loop, every
// further signal is ignored while the object lives and after it, until the process ends by returning.
int runSignalStorm(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    {
        TerminationSignals termination(TerminationSignals::Afterwards::StayIgnored);
        if (raiseInTheLoop({SIGTERM}) != 0)
            return 3;
        for (int i = 0; i < stormWhileAlive; ++i)
            std::raise(SIGHUP);
    }
    for (int i = 0; i < stormAfterwards; ++i)
        std::raise(SIGTERM);
    return 0;
}
}

// SIGTERM, SIGINT and SIGHUP quit the event loop once; further signals cannot cut the ending short.
class TestTerminationSignals : public QObject
{
    Q_OBJECT
private slots:
    void signalQuitsTheLoop_data();
    void signalQuitsTheLoop();
    void linesWrittenIntoThePipeAreNoSignal();
    void furtherSignalsAreIgnoredWhileTheObjectLives();
    void formerActionsComeBack();
    void signalsStayIgnoredAfterTheProgramsObject();
    void signalStormWithStandardErrorUnread();
};

void TestTerminationSignals::signalQuitsTheLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP, a closed terminal") << int(SIGHUP);
}

void TestTerminationSignals::signalQuitsTheLoop()
{
    QFETCH(int, signalNumber);
    TerminationSignals termination;
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Ending on signal %1").arg(signalNumber)));
    QCOMPARE(raiseInTheLoop({signalNumber}), 0);
    QCOMPARE(termination.received(), signalNumber);
}

// A process started without standard output and error (a start script that closed them) gives their
// descriptors to the first files it opens: here the object's pipe takes both, its writing end standard error.
// A line written to standard error then goes into the pipe, and its line feed (10) is no signal: the loop goes
// on until a signal comes.
void TestTerminationSignals::linesWrittenIntoThePipeAreNoSignal()
{
    const int savedOutput = ::dup(STDOUT_FILENO);
    const int savedError = ::dup(STDERR_FILENO);
    QVERIFY(savedOutput >= 0 && savedError >= 0);
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    bool pipeTookThem = false;
    int afterTheLine = -1;
    int exitCode = -1;
    int received = -1;
    {
        TerminationSignals termination;
        struct stat output = {};
        struct stat error = {};
        pipeTookThem = ::fstat(STDOUT_FILENO, &output) == 0 && S_ISFIFO(output.st_mode)
            && ::fstat(STDERR_FILENO, &error) == 0 && S_ISFIFO(error.st_mode) && output.st_ino == error.st_ino;
        if (pipeTookThem && ::write(STDERR_FILENO, "a debug line\n", 13) == 13) {
            // Read once the loop has taken the line out of the pipe.
            const bool read = QTest::qWaitFor([] {
                int waiting = 0;
                return ::ioctl(STDOUT_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
            }, eventualWaitMs);
            afterTheLine = read ? termination.received() : -2;
            if (afterTheLine == 0) {
                QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Ending on signal %1").arg(SIGTERM)));
                exitCode = raiseInTheLoop({SIGTERM});
                received = termination.received();
            }
        }
    }
    ::dup2(savedOutput, STDOUT_FILENO);
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedOutput);
    ::close(savedError);
    QVERIFY(pipeTookThem);
    QCOMPARE(afterTheLine, 0);
    QCOMPARE(exitCode, 0);
    QCOMPARE(received, int(SIGTERM));
}

// A second signal while the program ends (as while it waits for the work on the thread pool, when no event
// loop runs) neither ends the process nor the ending over again; the signals are only counted, and said in
// one line once the object is gone.
void TestTerminationSignals::furtherSignalsAreIgnoredWhileTheObjectLives()
{
    StandardErrorCapture standardError;
    {
        TerminationSignals termination;
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Ending on signal %1").arg(SIGTERM)));
        QCOMPARE(raiseInTheLoop({SIGTERM, SIGHUP}), 0);
        std::raise(SIGTERM);
        std::raise(SIGINT);
        std::raise(SIGHUP);
        QCOMPARE(termination.received(), int(SIGTERM));
        QCOMPARE(standardError.text(), QByteArray());
    }
    QCOMPARE(standardError.text(),
             QByteArray("Already ending: signals ignored: 4 (signal 15: 1, signal 2: 1, signal 1: 2)\n"));
    // Counted afresh: the signals said are not said again.
    {
        TerminationSignals termination;
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Ending on signal %1").arg(SIGINT)));
        QCOMPARE(raiseInTheLoop({SIGINT}), 0);
    }
    QCOMPARE(standardError.text(),
             QByteArray("Already ending: signals ignored: 4 (signal 15: 1, signal 2: 1, signal 1: 2)\n"));
}

void TestTerminationSignals::formerActionsComeBack()
{
    struct sigaction former = {};
    former.sa_handler = SIG_IGN;
    sigemptyset(&former.sa_mask);
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        QCOMPARE(sigaction(number, &former, nullptr), 0);
    {
        TerminationSignals termination;
        struct sigaction during = {};
        QCOMPARE(sigaction(SIGHUP, nullptr, &during), 0);
        QVERIFY(during.sa_handler != SIG_IGN);
    }
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction after = {};
        QCOMPARE(sigaction(number, nullptr, &after), 0);
        QVERIFY2(after.sa_handler == SIG_IGN, qPrintable(QString::number(number)));
    }
    former.sa_handler = SIG_DFL;
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        QCOMPARE(sigaction(number, &former, nullptr), 0);
}

// The program's ending goes on after its object (the application and the static objects are destroyed): a
// signal then neither ends the process nor changes its exit code, and adds no line before the process ends.
void TestTerminationSignals::signalsStayIgnoredAfterTheProgramsObject()
{
    StandardErrorCapture standardError;
    {
        TerminationSignals termination(TerminationSignals::Afterwards::StayIgnored);
    }
    for (const int number : {SIGHUP, SIGTERM, SIGINT})
        std::raise(number);
    QCOMPARE(standardError.text(), QByteArray());
    QCOMPARE(TerminationSignals::arrived(), 0);
    // As the program does before it leaves without its exit handlers.
    TerminationSignals::writeIgnoredCount();
    QCOMPARE(standardError.text(),
             QByteArray("Already ending: signals ignored: 3 (signal 15: 1, signal 2: 1, signal 1: 1)\n"));
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        // An ignored action would be passed on to the programs started later; a handler is not.
        struct sigaction after = {};
        QCOMPARE(sigaction(number, &byDefault, &after), 0);
        QVERIFY2(after.sa_handler != SIG_IGN && after.sa_handler != SIG_DFL, qPrintable(QString::number(number)));
    }
}

// A storm of signals while the program ends, with standard error a pipe that nobody reads (a stalled log
// collector): a line per signal would fill the pipe and block the process for good. The process ends by
// itself with 0, and one line counts the signals, written as it exits.
void TestTerminationSignals::signalStormWithStandardErrorUnread()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray fifo = QFile::encodeName(folder.filePath("standard-error"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // Holds the pipe open for the child's writes, and reads it only once the child has ended.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    QProcess child;
    child.setStandardErrorFile(QFile::decodeName(fifo));
    child.start(QCoreApplication::applicationFilePath(), {"signal-storm"});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    const bool ended = child.waitForFinished(300000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QByteArray text;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(reader, buffer, sizeof buffer)) > 0)
        text.append(buffer, int(count));
    ::close(reader);
    QVERIFY2(ended, qPrintable(QString("blocked, %1 bytes unread").arg(text.size())));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QByteArrayList said;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("Already ending"))
            said << line;
    }
    QCOMPARE(said, QByteArrayList{QByteArray("Already ending: signals ignored: ")
                                  + QByteArray::number(stormWhileAlive + stormAfterwards) + " (signal 15: "
                                  + QByteArray::number(stormAfterwards) + ", signal 1: "
                                  + QByteArray::number(stormWhileAlive) + ")"});
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "signal-storm") == 0)
        return runSignalStorm(argc, argv);
    QCoreApplication application(argc, argv);
    TestTerminationSignals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_terminationsignals.moc"
