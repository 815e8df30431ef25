#include <QtTest>

#include <QProcess>

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "KeptTemporaryDir.h"

namespace {

QString runnerScript()
{
    return QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../run_in_temp_dir.sh"));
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
// group (a runner's timeout, Ctrl-C, a closed terminal) says where it left the folder.
class TestRunInTempDir : public QObject
{
    Q_OBJECT
private slots:
    void signalToTheGroupSaysWhereTheFolderStays_data();
    void signalToTheGroupSaysWhereTheFolderStays();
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temporary.path());
    run.setProcessEnvironment(environment);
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

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], "in-own-group") == 0)
        return inOwnGroup(argv + 2);
    if (argc > 1 && qstrcmp(argv[1], "wait-in-the-folder") == 0)
        return waitInTheFolder();
    QCoreApplication application(argc, argv);
    TestRunInTempDir test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runintempdir.moc"
