/*
 * Calls debugMessageHandler() directly and compares what reaches the standard error stream and the
 * debug file below a temporary root. Each test builds its own root, makes the debug file's folder
 * there or leaves it out, and wraps the calls in a CapturedStandardError, whose scope has to close
 * before the captured text is read. The limit on repeated messages is driven by a fake clock,
 * which cleanup() takes out again.
 */
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "FileContent.h"
#include "TemporaryBoardRoot.h"
#include "core/DebugMessageHandler.h"

namespace {

// Sends the standard error stream into a file while it exists.
class CapturedStandardError
{
public:
    // Redirects the descriptor, not the FILE object, so that text written through stderr and text
    // written straight to the descriptor both land in the file.
    explicit CapturedStandardError(const QString& path)
    {
        // Text still buffered in stderr belongs to the old target; without the flush it would turn
        // up in the file.
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
        ::dup2(::fileno(file), STDERR_FILENO);
        // The standard error descriptor now refers to the open file by itself, so closing this one
        // does not end the capture.
        std::fclose(file);
    }
    ~CapturedStandardError()
    {
        // Has to come before the descriptor is switched back, or the buffered end of the captured
        // text would miss the file.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }

private:
    // Duplicate of the original descriptor, the only way back to it; held until the destructor
    // closes it.
    int saved = -1;
};

// Milliseconds, moved by hand. It lives outside the test class because testClock() is a plain
// function with no object to read it from.
qint64 testClockMs = 0;
qint64 testClock()
{
    return testClockMs;
}

} // namespace

// The message handler that writes the debug stream to the standard error stream and to a file.
class TestDebugMessageHandler : public QObject
{
    Q_OBJECT

private slots:
    // The debug file the tests look for, EchoProgram_debug.txt, begins with this name.
    void initTestCase() { QCoreApplication::setApplicationName("EchoProgram"); }
    // Runs after each test function and data row, also when a comparison has ended the test early,
    // so testClock() never stays installed for the next one.
    void cleanup() { setDebugMessageClock(nullptr); }

    void writesEachMessageWithItsPlace_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("prefix");

        QTest::newRow("debug") << int(QtDebugMsg) << "Debug: ";
        QTest::newRow("warning") << int(QtWarningMsg) << "Warning: ";
        QTest::newRow("critical") << int(QtCriticalMsg) << "Critical: ";
        QTest::newRow("info") << int(QtInfoMsg) << "Info: ";
    }

    void writesEachMessageWithItsPlace()
    {
        QFETCH(int, type);
        QFETCH(QString, prefix);
        TemporaryBoardRoot root;
        QVERIFY(QDir(root.path()).mkpath("opt"));
        const QString debugFile = root.path("/opt/EchoProgram_debug.txt");
        {
            // The line already there shows that the handler appends instead of truncating. Leaving
            // the block closes the file, which writes its buffer out before the handler runs.
            QFile earlier(debugFile);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier line\n");
        }
        const QString errorFile = root.path("/stderr.txt");
        const QMessageLogContext context("startup.cpp", 42, "int startUp()", "default");
        {
            CapturedStandardError capture(errorFile);
            debugMessageHandler(QtMsgType(type), context, "Main total: 815");
        }

        const QByteArray line = (prefix + "Main total: 815 File: startup.cpp Line: 42 Function: int startUp()").toUtf8();
        // On the error stream the line ends in a space and a line feed, in the file in the line
        // feed alone.
        QCOMPARE(contentOf(errorFile), line + " \n");
        QCOMPARE(contentOf(debugFile), "earlier line\n" + line + "\n");
    }

    void missingFolderLosesOnlyTheFileLine()
    {
        TemporaryBoardRoot root;
        const QString errorFile = root.path("/stderr.txt");
        const QMessageLogContext context(nullptr, 0, nullptr, nullptr);
        {
            CapturedStandardError capture(errorFile);
            debugMessageHandler(QtDebugMsg, context, "ARG: 0 program");
        }
        // Null file and function names come out as empty text, hence the two spaces in a row after
        // each label.
        QCOMPARE(contentOf(errorFile), QByteArray("Debug: ARG: 0 program File:  Line: 0 Function:  \n"));
        QVERIFY(!QFile::exists(root.path("/opt/EchoProgram_debug.txt")));
    }

    // A FIFO in the place of the debug file would stop every thread that logs: the line goes to the standard
    // error stream only.
    void fifoInPlaceOfTheFileIsLeftAlone()
    {
        TemporaryBoardRoot root;
        QVERIFY(QDir().mkpath(root.path("/opt")));
        const QString debugFile = root.path("/opt/EchoProgram_debug.txt");
        // No reader opens the pipe, so a blocking open for writing inside the handler would hang
        // the test here.
        QCOMPARE(::mkfifo(QFile::encodeName(debugFile).constData(), 0644), 0);
        const QString errorFile = root.path("/stderr.txt");
        const QMessageLogContext context(nullptr, 0, nullptr, nullptr);
        {
            CapturedStandardError capture(errorFile);
            debugMessageHandler(QtDebugMsg, context, "ARG: 0 program");
        }
        QCOMPARE(contentOf(errorFile), QByteArray("Debug: ARG: 0 program File:  Line: 0 Function:  \n"));
        // The pipe must be neither removed nor replaced by a regular file.
        QVERIFY(QFileInfo(debugFile).exists() && !QFileInfo(debugFile).isFile());
    }

    // Of identical messages (type and text) the first ten in a second are written; the next message after
    // that second is preceded by one line with the number held back.
    void identicalLinesAreLimitedPerSecond()
    {
        TemporaryBoardRoot root;
        QVERIFY(QDir(root.path()).mkpath("opt"));
        const QString errorFile = root.path("/stderr.txt");
        const QMessageLogContext context("socket.cpp", 7, "void read()", "default");
        testClockMs = 5000;
        setDebugMessageClock(testClock);
        {
            CapturedStandardError capture(errorFile);
            for (int i = 0; i < 1000; ++i) {
                // Spreads the calls over 5000 to 5998 ms (the last adds 999 * 999 / 1000 = 998),
                // all within one second of the first.
                testClockMs = 5000 + i * 999 / 1000;
                debugMessageHandler(QtDebugMsg, context, "Datagram refused");
                // Twelve warnings with the same text: the type is counted apart, so ten are
                // written and two held back.
                if (i < 12)
                    debugMessageHandler(QtWarningMsg, context, "Datagram refused");
            }
            debugMessageHandler(QtDebugMsg, context, "Other line");
            // Exactly 1000 ms after the first message, which already counts as the next second.
            testClockMs = 6000;
            // An info message is not identical to those held back, yet it brings out the reports
            // for both other types ahead of itself.
            debugMessageHandler(QtInfoMsg, context, "Datagram refused");
            debugMessageHandler(QtDebugMsg, context, "Datagram refused");
        }

        const QByteArray place = " File: socket.cpp Line: 7 Function: void read()";
        QByteArrayList expected;
        for (int i = 0; i < 10; ++i)
            expected << "Debug: Datagram refused" + place << "Warning: Datagram refused" + place;
        // 1000 - 10 = 990 debug and 12 - 10 = 2 warning lines were held back. The last debug line
        // is written in full again, as its new second starts a new count.
        expected << "Debug: Other line" + place << "Debug: 990 more identical lines suppressed: Datagram refused"
                 << "Warning: 2 more identical lines suppressed: Datagram refused"
                 << "Info: Datagram refused" + place << "Debug: Datagram refused" + place;
        QCOMPARE(contentOf(root.path("/opt/EchoProgram_debug.txt")), expected.join('\n') + '\n');
        QCOMPARE(contentOf(errorFile), expected.join(" \n") + " \n");
    }

    // A line that would take the file beyond its limit moves the file aside (replacing an older copy) and
    // starts it afresh under its own name.
    void debugFileIsKeptBelowItsLimit()
    {
        TemporaryBoardRoot root;
        QVERIFY(QDir(root.path()).mkpath("opt"));
        const QString debugFile = root.path("/opt/EchoProgram_debug.txt");
        const QMessageLogContext context(nullptr, 0, nullptr, nullptr);
        const QByteArray first = "Debug: ARG: 0 program File:  Line: 0 Function: \n";
        const QByteArray second = "Debug: ARG: 1 spec-net-interface File:  Line: 0 Function: \n";
        // The first line fills the file up to its limit exactly; the second one no longer fits.
        const QByteArray earlier = QByteArray(int(debugFileSizeLimit) - first.size() - 1, 'x') + '\n';
        // The copy under ".1" is there beforehand to show that it is overwritten, not moved on to
        // ".2".
        const QList<QPair<QString, QByteArray>> files{{debugFile, earlier}, {debugFile + ".1", "oldest\n"}};
        for (const auto& file : files) {
            QFile written(file.first);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write(file.second);
        }
        {
            CapturedStandardError capture(root.path("/stderr.txt"));
            debugMessageHandler(QtDebugMsg, context, "ARG: 0 program");
            debugMessageHandler(QtDebugMsg, context, "ARG: 1 spec-net-interface");
        }

        QCOMPARE(contentOf(debugFile + ".1"), earlier + first);
        // A file of exactly the limit is still allowed: (limit - first - 1) + 1 + first = limit.
        // Only the second line causes the move.
        QCOMPARE(QFileInfo(debugFile + ".1").size(), debugFileSizeLimit);
        QCOMPARE(contentOf(debugFile), second);
        QVERIFY(!QFile::exists(debugFile + ".2"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDebugMessageHandler)
#include "tst_debugmessagehandler.moc"
