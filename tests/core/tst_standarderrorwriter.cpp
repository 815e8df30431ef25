#include <QtTest>

#include <QProcess>

#include <atomic>
#include <functional>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/PlatformLayer.h"
#include "core/StandardErrorHandOver.h"
#include "core/StandardErrorWriter.h"
#include "StandardErrorCapture.h"
#include "UnreadPipe.h"
#include "UnreadSocket.h"

namespace {
constexpr int pipeBytes = UnreadPipe::pipeBytes;

// Numbered lines of 64 bytes.
QByteArray numberedLine(int number)
{
    const QByteArray start = "line " + QByteArray::number(number) + " ";
    return start + QByteArray(63 - start.size(), '.') + '\n';
}

// The numbered lines from 0 that the text begins with; the rest of the text is left in `rest`.
int leadingNumberedLines(const QByteArray& text, QByteArray* rest)
{
    int count = 0;
    int at = 0;
    while (text.mid(at, 64) == numberedLine(count)) {
        at += 64;
        ++count;
    }
    *rest = text.mid(at);
    return count;
}

constexpr int childLines = 1000;
// Names the named pipe a writer waits on before it takes the lines over, as one slow to load would.
const char* const writerHoldVariable = "STANDARD_ERROR_WRITER_HELD_BY";
// The memory a child holds, in use: a copy of the child would hold it too.
constexpr int childBallastBytes = 64 * 1024 * 1024;
}

// Lines go to standard error through a queue that one thread of its own writes: those who write never wait
// for the reader.
class TestStandardErrorWriter : public QObject
{
    Q_OBJECT
private slots:
    void writersNeverWaitForTheReader_data();
    void writersNeverWaitForTheReader();
    void queuedLinesOutliveTheProcess_data();
    void queuedLinesOutliveTheProcess();
    void linesWithoutAWriterAreCounted_data();
    void linesWithoutAWriterAreCounted();
    void endingsShareOneWriter_data();
    void endingsShareOneWriter();
};

void TestStandardErrorWriter::writersNeverWaitForTheReader_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("beyondTheLimit");
    const int limitLines = StandardErrorWriter::pendingBytesLimit / 64;
    QTest::newRow("a few pages") << 500 << false;
    QTest::newRow("up to the limit") << limitLines << false;
    QTest::newRow("twice the limit") << 2 * limitLines << true;
}

// While nobody reads, the lines wait up to the limit and the others are dropped; once the pipe is read the
// lines come in the order they were written, and one line counts those dropped where they are missing. The pipe
// is full before the first line, as with a reader that has stopped: nothing makes room while the lines come.
void TestStandardErrorWriter::writersNeverWaitForTheReader()
{
    QFETCH(int, lineCount);
    QFETCH(bool, beyondTheLimit);
    StandardErrorCapture standardError(pipeBytes);
    const QByteArray filler = (QByteArray(63, 'f') + '\n').repeated(standardError.fill('f'));
    QVERIFY(!filler.isEmpty());
    std::atomic<bool> done{false};
    std::thread writer([lineCount, &done] {
        for (int i = 0; i < lineCount; ++i)
            StandardErrorWriter::write(numberedLine(i));
        done = true;
    });
    const bool wroteWhileUnread = QTest::qWaitFor([&done] { return done.load(); }, 60000);
    const QByteArray text = standardError.text([&done] { return done.load(); });
    writer.join();
    QVERIFY2(wroteWhileUnread, "a writer waited for the reader");
    QVERIFY(text.startsWith(filler));
    QByteArray rest;
    const int kept = leadingNumberedLines(text.mid(filler.size()), &rest);
    if (!beyondTheLimit) {
        QCOMPARE(kept, lineCount);
        QCOMPARE(rest, QByteArray());
        return;
    }
    // The queue waited, and nothing more: the chunk being written is its start.
    QCOMPARE(kept * 64, StandardErrorWriter::pendingBytesLimit);
    QCOMPARE(rest, StandardErrorWriter::droppedLine(quint64(lineCount - kept)));
    // Lines written afterwards come after the count.
    StandardErrorWriter::write("afterwards\n");
    QCOMPARE(standardError.text(), text + "afterwards\n");
}

void TestStandardErrorWriter::queuedLinesOutliveTheProcess_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("lastLine");
    QTest::addColumn<bool>("writerHeld");
    QTest::newRow("return from main") << "return" << 0 << QByteArray() << false;
    QTest::newRow("PlatformLayer::exitProcess") << "exit-process" << 5 << QByteArray() << false;
    QTest::newRow("fatal message") << "fatal" << -1 << QByteArray("fatal after the lines\n") << false;
    QTest::newRow("return, standard error handed over non-blocking") << "return-non-blocking" << 0 << QByteArray()
                                                                      << false;
    QTest::newRow("return, standard error a non-blocking socket") << "return-socket" << 0 << QByteArray() << false;
    // As on a busy machine, where loading the program takes longer than the ending waits for it.
    QTest::newRow("return, the writer slow to load") << "return" << 0 << QByteArray() << true;
}

// A process that ends while standard error is not read ends at once; the lines it queued come out when the
// pipe is read again, after the process has gone, also from a writer that took longer to load than the ending
// waited for it. Until then one process holds them, and little else: not a copy of the process, which holds
// 64 MB.
void TestStandardErrorWriter::queuedLinesOutliveTheProcess()
{
    QFETCH(QString, mode);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, lastLine);
    QFETCH(bool, writerHeld);
    UnreadPipe standardError;
    QVERIFY(standardError.isOpen());
    // A held writer goes on only once the test writes into this named pipe, after the child has ended.
    QTemporaryDir holdFolder;
    const QByteArray hold = QFile::encodeName(holdFolder.filePath("hold"));
    QVERIFY(::mkfifo(hold.constData(), 0600) == 0);
    const int holding = ::open(hold.constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(holding >= 0);
    const auto closeHold = qScopeGuard([holding] { ::close(holding); });
    if (writerHeld)
        qputenv(writerHoldVariable, hold);
    const auto unsetHold = qScopeGuard([] { qunsetenv(writerHoldVariable); });
    UnreadSocket socket;
    QVERIFY(socket.isOpen());
    const bool onSocket = mode == "return-socket";
    QProcess onPipe;
    SocketChild<QProcess> socketChild(socket);
    QProcess& child = onSocket ? static_cast<QProcess&>(socketChild) : onPipe;
    standardError.startThisProgram(child, {mode});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    socket.closeChildEnd();
    const bool ended = child.waitForFinished(30000);
    // Measured while the lines wait.
    const QMap<QString, qint64> leftBehind = onSocket ? socket.writers() : standardError.writers();
    QCOMPARE(::write(holding, "g", 1), ssize_t(1));
    const QByteArray text = onSocket ? socket.readToTheEnd(30000) : standardError.readToTheEnd(30000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(ended, "blocked while standard error was not read");
    if (exitCode < 0) {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);
    }
    QByteArray rest;
    QCOMPARE(leadingNumberedLines(text, &rest), childLines);
    QCOMPARE(rest, lastLine);
    QCOMPARE(leftBehind.size(), 1);
    const QString tooLarge = UnreadPipe::largerThan(leftBehind, UnreadPipe::leftBehindLimitKb);
    QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge));
    QTRY_VERIFY_WITH_TIMEOUT(UnreadPipe::hasEnded(leftBehind.firstKey()), 30000);
}

void TestStandardErrorWriter::linesWithoutAWriterAreCounted_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QByteArray>("cause");
    QTest::newRow("no file to start") << "/nonexistent/writer"
                                     << QByteArray("/nonexistent/writer: No such file or directory");
    QTest::newRow("ends without a word") << "/bin/false" << QByteArray("the writer ended at its start");
    // As the dynamic loader says why it cannot start a program.
    QTest::newRow("complains and ends") << "/bin/sh" << QByteArray("the writer ended at its start: ");
}

// A process that ends while standard error takes only a little, with no writer to take its lines over: what
// standard error takes goes out at once, whole lines, and then, in the room kept for it, the cause and the count
// of the others.
void TestStandardErrorWriter::linesWithoutAWriterAreCounted()
{
    QFETCH(QString, writer);
    QFETCH(QByteArray, cause);
    UnreadPipe standardError;
    QVERIFY(standardError.isOpen());
    const int room = 1024;
    const int filled = standardError.fill('f', room);
    QProcess child;
    standardError.startThisProgram(child, {"without-writer", writer});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    const bool ended = child.waitForFinished(30000);
    const QByteArray text = standardError.readToTheEnd(30000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(ended, "blocked while standard error was not read");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QByteArray filler = (QByteArray(63, 'f') + '\n').repeated(filled);
    QVERIFY(text.startsWith(filler));
    QByteArray rest;
    const int kept = leadingNumberedLines(text.mid(filler.size()), &rest);
    QVERIFY2(kept > 0, text.right(300).constData());
    const QByteArray count = "): " + QByteArray::number(childLines - kept) + " lines lost\n";
    QVERIFY2(rest.startsWith("No writer for the ending's last lines (" + cause) && rest.endsWith(count)
                 && rest.count('\n') == 1,
             rest.constData());
    QVERIFY(text.size() <= UnreadPipe::pipeBytes);
}

namespace {
// A line of an ending's, 64 bytes.
QByteArray endingLine(int ending, int number)
{
    const QByteArray start = "ending " + QByteArray::number(ending) + " line " + QByteArray::number(number) + " ";
    return start + QByteArray(63 - start.size(), '.') + '\n';
}
}

void TestStandardErrorWriter::endingsShareOneWriter_data()
{
    QTest::addColumn<int>("endings");
    QTest::addColumn<int>("linesEach");
    QTest::addColumn<int>("countedEndings");
    // As many of an ending's lines as its queue holds; the writer holds four such endings' at the most, and the
    // next one's are counted.
    const int queueLines = StandardErrorWriter::pendingBytesLimit / 64;
    const int heldEndings = StandardErrorHandOver::unwrittenBytesLimit / (queueLines * 64);
    QTest::newRow("five endings") << 5 << 100 << 0;
    QTest::newRow("more than the writer holds") << heldEndings + 2 << queueLines << 2;
}

// Processes that end one after the other while standard error is not read, as a unit restarted again and again
// by a launcher that does not read its standard error: the first ending's writer takes the lines of the later
// ones, and no further writer is started. Once standard error is read each ending's lines come out whole and in
// the order of the endings; those beyond what the writer holds are counted, one line for each ending.
void TestStandardErrorWriter::endingsShareOneWriter()
{
    QFETCH(int, endings);
    QFETCH(int, linesEach);
    QFETCH(int, countedEndings);
    UnreadPipe standardError;
    QVERIFY(standardError.isOpen());
    const QByteArray filler = (QByteArray(63, 'f') + '\n').repeated(standardError.fill('f'));
    QByteArray expected = filler;
    for (int ending = 1; ending <= endings; ++ending) {
        QProcess child;
        standardError.startThisProgram(child, {"ending", QString::number(ending), QString::number(linesEach)});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        const bool ended = child.waitForFinished(60000);
        const QMap<QString, qint64> writers = standardError.writers();
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY2(ended, "blocked while standard error was not read");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(writers.size() == 1, qPrintable(QString("after ending %1: %2 writers (%3)")
                                                     .arg(ending)
                                                     .arg(writers.size())
                                                     .arg(QStringList(writers.keys()).join(", "))));
        if (ending > endings - countedEndings) {
            expected += StandardErrorWriter::droppedLine(quint64(linesEach));
            continue;
        }
        for (int i = 0; i < linesEach; ++i)
            expected += endingLine(ending, i);
    }
    const QMap<QString, qint64> writers = standardError.writers();
    const QByteArray text = standardError.readToTheEnd(120000);
    QCOMPARE(text.size(), expected.size());
    QVERIFY(text == expected);
    QVERIFY(!writers.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(UnreadPipe::hasEnded(writers.firstKey()), 30000);
}

namespace {
// The child processes: numbered lines through Qt's messages, then the ending of the mode.
int runChild(const QString& mode)
{
    // As whoever started the process may have opened it.
    if (mode == "return-non-blocking")
        ::fcntl(STDERR_FILENO, F_SETFL, ::fcntl(STDERR_FILENO, F_GETFL) | O_NONBLOCK);
    StandardErrorWriter::install();
    const QByteArray ballast(childBallastBytes, 'b');
    // All at once: the writer's chunks are whole ones from the first, which a pipe that has less room does not
    // take, and which a socket takes in parts once it is nearly full.
    const bool allAtOnce = mode == "all-at-once" || mode == "return-socket";
    if (allAtOnce) {
        QByteArray lines;
        for (int i = 0; i < childLines; ++i)
            lines += numberedLine(i);
        StandardErrorWriter::write(lines);
    }
    for (int i = 0; i < childLines && !allAtOnce; ++i)
        qDebug().noquote() << QString::fromLatin1(numberedLine(i).chopped(1));
    if (mode == "exit-process")
        PlatformLayer::exitProcess(5);
    if (mode == "fatal")
        qFatal("fatal after the lines");
    return 0;
}
}

int main(int argc, char** argv)
{
    // The writer of what a child hands over at its ending, held first where the test asks for it.
    if (argc > 1 && std::strcmp(argv[1], StandardErrorWriter::handOverArgument) == 0 && std::getenv(writerHoldVariable)) {
        const int held = ::open(std::getenv(writerHoldVariable), O_RDONLY | O_CLOEXEC);
        char go = 0;
        while (held >= 0 && ::read(held, &go, 1) < 0 && errno == EINTR) {
        }
    }
    StandardErrorWriter::writeHandedOverIfAsked(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "without-writer") {
        StandardErrorHandOver::setWriterProgram(argv[2]);
        return runChild("all-at-once");
    }
    if (argc > 3 && QByteArray(argv[1]) == "ending") {
        StandardErrorWriter::install();
        for (int i = 0; i < std::atoi(argv[3]); ++i)
            StandardErrorWriter::write(endingLine(std::atoi(argv[2]), i));
        return 0;
    }
    if (argc > 1 && QStringList({"return", "exit-process", "fatal", "return-non-blocking", "return-socket"}).contains(QString::fromLocal8Bit(argv[1])))
        return runChild(QString::fromLocal8Bit(argv[1]));
    QCoreApplication application(argc, argv);
    TestStandardErrorWriter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_standarderrorwriter.moc"
