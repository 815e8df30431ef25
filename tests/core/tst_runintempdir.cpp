#include <QtTest>

#include <QProcess>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "KeptTemporaryDir.h"

namespace {

QString runnerScript()
{
    return QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../run_in_temp_dir.sh"));
}

QString testsFile(const QString& name)
{
    QFile file(QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../") + name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The environment of a run whose temporary folders go below the folder, without a time limit of the caller's.
QProcessEnvironment runEnvironment(const QString& temporaryFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temporaryFolder);
    environment.remove("ECHO_TEST_TIME_LIMIT");
    return environment;
}

// The test the runner runs: says in which folder it runs, the folder its environment names for the logs and the
// first line of its standard input, then ends with the exit code.
int echoInputAndExit(const char* exitCode)
{
    char line[200] = "";
    if (!std::fgets(line, sizeof line, stdin))
        line[0] = '\0';
    std::printf("in %s, logs in %s: %s", qPrintable(QDir::currentPath()), qgetenv("ECHO_LOGS_FOLDER").constData(),
                line);
    return std::atoi(exitCode);
}

// The test the runner runs: says in which folder it runs, then waits until a signal ends it.
int waitInTheFolder()
{
    std::printf("waiting in %s\n", qPrintable(QDir::currentPath()));
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// Runs the command in a process group of its own, as a runner starts a test.
int inOwnGroup(char** command)
{
    if (::setpgid(0, 0) != 0)
        return 3;
    ::execv(command[0], command);
    return 4;
}

} // namespace

// The script that runs every test in a temporary folder of its own: a run ended by a signal to its process
// group (Ctrl-C, a closed terminal) or by the script's own time limit says where it left the folder.
class TestRunInTempDir : public QObject
{
    Q_OBJECT
private slots:
    void signalToTheGroupSaysWhereTheFolderStays_data();
    void signalToTheGroupSaysWhereTheFolderStays();
    void aTestPastTheLimitIsEndedAndItsFolderNamed();
    void theTestEndsTheRun_data();
    void theTestEndsTheRun();
    void theLimitLiesBetweenTheLongestTestAndCTestsTimeout();
};

void TestRunInTempDir::signalToTheGroupSaysWhereTheFolderStays_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("name");
    QTest::newRow("SIGTERM, a runner's timeout") << int(SIGTERM) << "SIGTERM";
    QTest::newRow("SIGINT, Ctrl-C") << int(SIGINT) << "SIGINT";
    QTest::newRow("SIGHUP, a closed terminal") << int(SIGHUP) << "SIGHUP";
}

void TestRunInTempDir::signalToTheGroupSaysWhereTheFolderStays()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, name);
    KeptTemporaryDir temporary;
    QProcess run;
    run.setProcessEnvironment(runEnvironment(temporary.path()));
    const QString self = QCoreApplication::applicationFilePath();
    run.start(self, {"in-own-group", "/bin/sh", runnerScript(), self, "wait-in-the-folder"});
    QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
    QString output;
    const QRegularExpression waiting("^waiting in (.+)\n", QRegularExpression::MultilineOption);
    while (!waiting.match(output).hasMatch() && run.waitForReadyRead(300000))
        output += QString::fromLocal8Bit(run.readAllStandardOutput());
    const QString folder = waiting.match(output).captured(1);
    QVERIFY2(!folder.isEmpty(), qPrintable(output + run.readAllStandardError()));

    QCOMPARE(::kill(-pid_t(run.processId()), signalNumber), 0);
    QVERIFY(run.waitForFinished(300000));
    output += QString::fromLocal8Bit(run.readAllStandardOutput());
    QCOMPARE(output.section('\n', 1), QString("test working folder kept: %1 (ended by %2)\n").arg(folder, name));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QFileInfo(folder).path(), temporary.path());
    // Ended by the same signal, as its runner expects.
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
}

// A test that outlives the limit (here a second) is ended with SIGTERM; the script names the folder it leaves and
// ends by the same signal.
void TestRunInTempDir::aTestPastTheLimitIsEndedAndItsFolderNamed()
{
    KeptTemporaryDir temporary;
    QProcess run;
    QProcessEnvironment environment = runEnvironment(temporary.path());
    environment.insert("ECHO_TEST_TIME_LIMIT", "1");
    run.setProcessEnvironment(environment);
    run.start("/bin/sh", {runnerScript(), "/bin/sleep", "30"});
    QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
    QVERIFY(run.waitForFinished(300000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QRegularExpression lines("^test ran longer than its limit of 1 s \\(ECHO_TEST_TIME_LIMIT\\): ending it with "
                                   "SIGTERM\ntest working folder kept: (.+) \\(ended by SIGTERM\\)\n$");
    const QString folder = lines.match(output).captured(1);
    QVERIFY2(!folder.isEmpty(), qPrintable(output + run.readAllStandardError()));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QFileInfo(folder).path(), temporary.path());
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
}

void TestRunInTempDir::theTestEndsTheRun_data()
{
    QTest::addColumn<QString>("exitCode");
    QTest::addColumn<bool>("kept");
    QTest::newRow("passed: the folder goes") << "0" << false;
    QTest::newRow("failed: the folder stays, named") << "3" << true;
}

// The test reads the script's standard input and its exit code is the run's; once the script has ended nothing of
// it still holds its output, which a runner reads to its end. Its programs keep their logs in its folder, whatever
// folder the caller named.
void TestRunInTempDir::theTestEndsTheRun()
{
    QFETCH(QString, exitCode);
    QFETCH(bool, kept);
    KeptTemporaryDir temporary;
    QProcess run;
    QProcessEnvironment environment = runEnvironment(temporary.path());
    environment.insert("ECHO_LOGS_FOLDER", temporary.filePath("shared logs"));
    run.setProcessEnvironment(environment);
    run.start("/bin/sh", {"-c", "{ echo 'a line of input' | \"$@\"; echo \"exit $?\"; } | cat", "sh", runnerScript(),
                          QCoreApplication::applicationFilePath(), "echo-input-and-exit", exitCode});
    QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
    QVERIFY(run.waitForFinished(300000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QRegularExpression lines(
        "^in (.+), logs in (.*): a line of input\n(test working folder kept: (.+)\n)?exit (\\d+)\n$");
    const QRegularExpressionMatch match = lines.match(output);
    QVERIFY2(match.hasMatch(), qPrintable(output + run.readAllStandardError()));
    const QString folder = match.captured(1);
    QCOMPARE(QFileInfo(folder).path(), temporary.path());
    QCOMPARE(match.captured(2), folder);
    QCOMPARE(match.captured(5), exitCode);
    QCOMPARE(QFileInfo(folder).exists(), kept);
    QCOMPARE(match.captured(4), kept ? folder : QString());
}

// The script ends a test before CTest's timeout would kill it without a word, with time for the test to end after
// SIGTERM, and never one of the suite's tests that only takes long.
void TestRunInTempDir::theLimitLiesBetweenTheLongestTestAndCTestsTimeout()
{
    const QString script = testsFile("run_in_temp_dir.sh");
    const QString registration = testsFile("CMakeLists.txt");
    const int limit = QRegularExpression("\\$\\{ECHO_TEST_TIME_LIMIT:-(\\d+)\\}").match(script).captured(1).toInt();
    const int grace = QRegularExpression("\\ngrace=(\\d+)\\n").match(script).captured(1).toInt();
    const int timeout = QRegularExpression("\\bTIMEOUT (\\d+)\\)").match(registration).captured(1).toInt();
    const QString costs = QRegularExpression("set\\(ECHO_TEST_COSTS([^)]*)\\)").match(registration).captured(1);
    int longest = 0;
    QRegularExpressionMatchIterator seconds = QRegularExpression("\\s\\w+ (\\d+)").globalMatch(costs);
    while (seconds.hasNext())
        longest = qMax(longest, seconds.next().captured(1).toInt());
    QVERIFY2(limit > 0 && grace > 0 && timeout > 0 && longest > 0,
             qPrintable(QString("read limit %1 s, grace %2 s, timeout %3 s, longest test %4 s")
                            .arg(limit).arg(grace).arg(timeout).arg(longest)));
    QVERIFY2(limit > 2 * longest, qPrintable(QString("limit %1 s, longest test %2 s").arg(limit).arg(longest)));
    QVERIFY2(limit + grace < timeout, qPrintable(QString("limit %1 s + %2 s, timeout %3 s").arg(limit).arg(grace).arg(timeout)));
}

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], "in-own-group") == 0)
        return inOwnGroup(argv + 2);
    if (argc > 1 && qstrcmp(argv[1], "wait-in-the-folder") == 0)
        return waitInTheFolder();
    if (argc > 2 && qstrcmp(argv[1], "echo-input-and-exit") == 0)
        return echoInputAndExit(argv[2]);
    QCoreApplication application(argc, argv);
    TestRunInTempDir test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runintempdir.moc"
