/*
 * Sets SIGPIPE to ignored in the test process, then has a shell started through CommandRunner
 * report its own signal mask, which must not carry that setting on. The same check runs for a
 * start that is waited for and for a detached one, whose answer comes back through a file. A
 * second test demands that a detached start reports failure when the program cannot be executed.
 */
#include <QtTest>

#include <csignal>

#include "FileContent.h"
#include "core/CommandRunner.h"

namespace {
const char* const ignoredSignals = "grep SigIgn /proc/self/status";

// The SIGPIPE bit of the "SigIgn:" line of a process's status.
bool ignoresBrokenPipes(const QByteArray& statusLine)
{
    const QByteArray mask = statusLine.mid(statusLine.indexOf(':') + 1).trimmed();
    bool ok = false;
    const qulonglong bits = mask.toULongLong(&ok, 16);
    // Signal n is bit n - 1: SIGPIPE is 13 on Linux, so a mask of 0000000000001000 means ignored.
    // An unreadable mask counts as ignored too, so the test fails rather than passes.
    return !ok || (bits & (1ull << (SIGPIPE - 1))) != 0;
}
}

// The program ignores SIGPIPE; the programs it starts, and the instance a restart starts, begin with the
// default action, as programs expect (a pipe whose reader has gone ends them).
class TestCommandRunner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        // An ignored signal stays ignored across exec, so without this step the children would
        // have nothing to inherit and the test would prove nothing.
        QCOMPARE(sigaction(SIGPIPE, &ignore, nullptr), 0);
    }
    void startedProgramsBeginWithTheDefaultBrokenPipeAction_data();
    void startedProgramsBeginWithTheDefaultBrokenPipeAction();
    void detachedStartOfAMissingProgramFails_data();
    void detachedStartOfAMissingProgramFails();
};

void TestCommandRunner::startedProgramsBeginWithTheDefaultBrokenPipeAction_data()
{
    QTest::addColumn<bool>("detached");
    QTest::newRow("run to its end") << false;
    QTest::newRow("detached, as the restart") << true;
}

void TestCommandRunner::startedProgramsBeginWithTheDefaultBrokenPipeAction()
{
    QFETCH(bool, detached);
    CommandRunner runner;
    QByteArray status;
    if (detached) {
        const QString output = QDir::current().absoluteFilePath("status.txt");
        // A file left by an earlier run would end the wait below at once.
        QFile::remove(output);
        // The rename makes status.txt appear only once it is complete, so the wait cannot catch it
        // half written.
        QVERIFY(runner.startDetached("/bin/sh", {"-c", QString(ignoredSignals) + " > " + output + ".part && mv "
                                                          + output + ".part " + output}));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 60000);
        status = contentOf(output);
    } else {
        status = runner.readOutput("/bin/sh", {"-c", ignoredSignals}, 60000);
    }
    QVERIFY2(status.startsWith("SigIgn:"), status.constData());
    QVERIFY2(!ignoresBrokenPipes(status), status.constData());
}

void TestCommandRunner::detachedStartOfAMissingProgramFails_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("path") << QDir::current().absoluteFilePath("missing-program");
    QTest::newRow("name looked for in PATH") << "missing-program-of-the-unit";
    QTest::newRow("not executable") << QDir::current().absoluteFilePath("status.txt");
}

void TestCommandRunner::detachedStartOfAMissingProgramFails()
{
    QFETCH(QString, program);
    // Created without execute permission, for the row that names it.
    QFile plain(QDir::current().absoluteFilePath("status.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    CommandRunner runner;
    QVERIFY(!runner.startDetached(program, {"argument"}));
}

QTEST_GUILESS_MAIN(TestCommandRunner)
#include "tst_commandrunner.moc"
