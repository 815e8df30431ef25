#include <QtTest>

#include <QNetworkInterface>
#include <QProcess>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "../core/FileContent.h"
#include "../core/UnreadPipe.h"
#include "KeptTemporaryDir.h"
#include "ProgramProbe.h"
#include "ProgramProcess.h"
#include "app/ProgramMain.h"
#include "core/StandardErrorWriter.h"

namespace {

// The outcome of one start of the program.
struct ProgramRun
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QStringList lines;

    QStringList probe(const QString& what) const
    {
        QStringList found;
        for (const QString& line : lines) {
            if (line.startsWith("PROBE " + what))
                found << line.mid(QString("PROBE " + what).size()).trimmed();
        }
        return found;
    }
    QString last(const QString& what) const { return probe(what).value(probe(what).size() - 1, "<none>"); }
    int indexOf(const QString& start) const
    {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).startsWith(start))
                return i;
        }
        return -1;
    }
};

// Starts this test program as the echosounder program with the probe, in the working folder.
void startProbe(QProcess& process, const QStringList& arguments, const QString& folder,
                const QMap<QString, QString>& environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ECHO_AS_PROGRAM", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(QCoreApplication::applicationFilePath(), arguments);
}

// Starts the program as startProbe does and waits for its end.
ProgramRun startProgram(const QStringList& arguments, const QString& folder,
                        const QMap<QString, QString>& environment = {})
{
    ProgramProcess process;
    startProbe(process, arguments, folder, environment);
    ProgramRun run;
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.lines = QString::fromLocal8Bit(process.readAllStandardError()).split('\n');
    return run;
}

const QStringList plainArguments{"spec-net-interface", "lo"};

// The plain start on "lo", which three functions look at: started once, by the first of them that runs (so
// each still passes alone). A start that did not end is not kept.
ProgramRun plainStart(const QString& folder)
{
    static ProgramRun run;
    if (run.exitStatus != QProcess::NormalExit)
        run = startProgram(plainArguments, folder);
    return run;
}

QString writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "cannot write " + path;
    file.write(content);
    return QString();
}

} // namespace

// The program started as a process inside a private network namespace: its command line, the file
// "net_interface", the order of the start-up, errors thrown while it is built, and its exit code.
class TestMulticastProgramStart : public QObject
{
    Q_OBJECT

private:
    KeptTemporaryDir folder;

private slots:
    void initTestCase()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
    }
    void cleanup()
    {
        folder.keepIfFailed();
    }

    void commandLine_data();
    void commandLine();
    void startUpOrder();
    void windowOptions();
    void interfaceFileKeepsTheChoice();
    void interfaceFileNamingAnAbsentInterface();
    void interfaceFileThatCannotBeWritten();
    void interfaceFileLinkIsLeftAlone();
    void thrownTextEndsTheProgramWithZero_data();
    void thrownTextEndsTheProgramWithZero();
    void thrownTextInTheLoopWritesWhatIsHeldBack();
    void terminationSignalWritesWhatIsHeldBack_data();
    void terminationSignalWritesWhatIsHeldBack();
    void terminationSignalWhileTheSystemIsBuilt();
    void signalsWhileThePoolWorks_data();
    void signalsWhileThePoolWorks();
    void standardErrorWithoutReader();
    void rebootRestartWritesWhatIsHeldBackFirst();
    void endingWithStandardErrorStalled_data();
    void endingWithStandardErrorStalled();
    void threadsThatDoNotStart_data();
    void threadsThatDoNotStart();
};

void TestMulticastProgramStart::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("hooked");
    QTest::addColumn<bool>("chooserShown");
    QTest::addColumn<QString>("loadingText");
    QTest::addColumn<bool>("simulationFlag");

    QTest::newRow("interface given") << QStringList{"spec-net-interface", "lo"} << QStringList{"lo"} << false
                                     << "Loading..." << false;
    QTest::newRow("option inside a longer text") << QStringList{"x-spec-net-interface-y", "lo"} << QStringList{"lo"}
                                                 << false << "Loading..." << false;
    QTest::newRow("option last") << QStringList{"lo", "spec-net-interface"}
                                 << QStringList{"lo", "spec-net-interface"} << true << "Loading..." << false;
    QTest::newRow("absent interface") << QStringList{"spec-net-interface", "eth7"} << QStringList{"eth7"} << true
                                      << "Loading..." << false;
    QTest::newRow("loading text") << QStringList{"load-msg", "Starting..."} << QStringList{"Starting..."} << true
                                  << "Starting..." << false;
    QTest::newRow("simulation control") << QStringList{"spec-net-interface", "lo", "x-hdx-simulation-control-y"}
                                        << QStringList{"lo", "x-hdx-simulation-control-y"} << false << "Loading..."
                                        << true;
    QTest::newRow("simulation control in capitals")
        << QStringList{"spec-net-interface", "lo", "HDX-SIMULATION-CONTROL"}
        << QStringList{"lo", "HDX-SIMULATION-CONTROL"} << false << "Loading..." << false;
}

void TestMulticastProgramStart::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, hooked);
    QFETCH(bool, chooserShown);
    QFETCH(QString, loadingText);
    QFETCH(bool, simulationFlag);

    const ProgramRun run = arguments == plainArguments ? plainStart(folder.path()) : startProgram(arguments, folder.path());

    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 3);
    const QStringList all = QStringList{QCoreApplication::applicationFilePath()} + arguments;
    QStringList argumentLines;
    for (const QString& line : run.lines) {
        if (line.startsWith("ARG:"))
            argumentLines << line;
    }
    QStringList expected;
    for (int i = 0; i < all.size(); ++i)
        expected << QString("ARG: %1 %2").arg(i).arg(all.at(i));
    QCOMPARE(argumentLines, expected);
    QCOMPARE(run.probe("hook"), hooked);
    QCOMPARE(run.last("chooser"), QString("%1 %2").arg(chooserShown ? "true" : "false", loadingText));
    QCOMPARE(run.last("built"), QString(chooserShown ? "false" : "true"));
    QCOMPARE(run.last("simulation flag"), QString(simulationFlag ? "true" : "false"));
    QVERIFY(run.indexOf("Main total:") >= 0);
    if (!chooserShown) {
        // The simulation control appears only once the scope is connected.
        QCOMPARE(run.probe("scope feed: simulation control"), QStringList{"false"});
        QCOMPARE(run.probe("scope connected: simulation control"), QStringList{simulationFlag ? "true" : "false"});
    }
}

void TestMulticastProgramStart::startUpOrder()
{
    const ProgramRun run = plainStart(folder.path());

    QCOMPARE(run.exitCode, 3);
    // The junction-box supervision runs before the window is shown; reading only after it is shown.
    QCOMPARE(run.probe("group address: supervision"), QStringList{"true window false"});
    QCOMPARE(run.probe("history screen: window"), QStringList{"true reading true"});
    const int construct = run.indexOf("PROBE construct lo");
    const int groupAddress = run.indexOf("PROBE group address");
    const int devstart = run.indexOf("PROBE send DEVSTART");
    const int history = run.indexOf("PROBE history screen");
    const int reemitted = run.indexOf("PROBE setup re-emitted");
    const int scope = run.indexOf("PROBE scope feed");
    const int total = run.indexOf("Main total:");
    QVERIFY(construct >= 0);
    QVERIFY(construct < groupAddress);
    QVERIFY(groupAddress < devstart);
    QVERIFY(devstart < history);
    QVERIFY(history < reemitted);
    QVERIFY(reemitted < scope);
    QVERIFY(scope < total);
    QCOMPARE(run.probe("send DEVSTART"), QStringList{QString("%1 PTLV").arg(int(UDP))});
    // The first SRP request goes out as the send triggers are connected.
    const int srp = run.indexOf("PROBE send SRP");
    QVERIFY2(srp > devstart && srp < total, "SRP requested during the start");
    QVERIFY(run.lines.contains("Watchdog register thread: Main thread"));
    bool elapsed = false;
    run.lines.at(total).mid(QString("Main total:").size()).trimmed().toLongLong(&elapsed);
    QVERIFY2(elapsed, qPrintable(run.lines.at(total)));
}

void TestMulticastProgramStart::windowOptions()
{
    const ProgramRun plain = plainStart(folder.path());
    QCOMPARE(plain.last("title"), QString("Trelvik Span Series - HDX 200"));
    QCOMPARE(plain.last("frameless"), QString("false"));
    QCOMPARE(plain.last("maximized"), QString("false"));
    QCOMPARE(plain.last("restart window options"), QString("false false"));

    const ProgramRun full = startProgram({"frameless-window", "spec-net-interface", "lo", "maximize-window"},
                                         folder.path());
    QCOMPARE(full.last("title"), QString("Trelvik Span Series - HDX 200"));
    QCOMPARE(full.last("frameless"), QString("true"));
    QCOMPARE(full.last("maximized"), QString("true"));
    // A restart starts the new instance with the same window options.
    QCOMPARE(full.last("restart window options"), QString("true true"));
    QCOMPARE(full.probe("hook"), QStringList{"lo"});
}

void TestMulticastProgramStart::interfaceFileKeepsTheChoice()
{
    const QString file = folder.filePath("net_interface");
    QFile::remove(file);

    const ProgramRun first = startProgram({"save-net-interface", "load-net-interface"}, folder.path(),
                                          {{"ECHO_PROBE_CONFIRM", "1"}});
    QCOMPARE(first.exitCode, 3);
    QCOMPARE(first.probe("chooser").value(0), QString("true Loading..."));
    QCOMPARE(first.probe("built"), (QStringList{"false", "true"}));
    QCOMPARE(contentOf(file), QByteArray("lo"));

    const ProgramRun second = startProgram({"load-net-interface"}, folder.path());
    QCOMPARE(second.exitCode, 3);
    QCOMPARE(second.probe("chooser"), QStringList{"false Loading..."});
    QCOMPARE(second.probe("built"), QStringList{"true"});
    QCOMPARE(second.probe("construct"), QStringList{"lo"});
}

void TestMulticastProgramStart::interfaceFileNamingAnAbsentInterface()
{
    QCOMPARE(writeFile(folder.filePath("net_interface"), "eth7"), QString());
    const ProgramRun run = startProgram({"load-net-interface"}, folder.path());
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.probe("chooser"), QStringList{"true Loading..."});
    QCOMPARE(run.probe("built"), QStringList{"false"});
}

void TestMulticastProgramStart::interfaceFileThatCannotBeWritten()
{
    const QString blocked = folder.filePath("blocked");
    QVERIFY(QDir(blocked).mkpath("net_interface"));
    const ProgramRun run = startProgram({"save-net-interface"}, blocked, {{"ECHO_PROBE_CONFIRM", "1"}});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.probe("built"), (QStringList{"false", "true"}));
    QVERIFY(QFileInfo(blocked + "/net_interface").isDir());
}

void TestMulticastProgramStart::interfaceFileLinkIsLeftAlone()
{
    const QString linked = folder.filePath("linked");
    QVERIFY(QDir(linked).mkpath("."));
    QCOMPARE(writeFile(linked + "/elsewhere", "kept"), QString());
    QVERIFY(QFile::link(linked + "/elsewhere", linked + "/net_interface"));
    const ProgramRun run = startProgram({"save-net-interface"}, linked, {{"ECHO_PROBE_CONFIRM", "1"}});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.probe("built"), (QStringList{"false", "true"}));
    QVERIFY2(run.lines.join('\n').contains("Network interface not saved: net_interface: a symbolic link"),
             qPrintable(run.lines.join('\n')));
    QVERIFY(QFileInfo(linked + "/net_interface").isSymLink());
    QCOMPARE(contentOf(linked + "/elsewhere"), QByteArray("kept"));
}

void TestMulticastProgramStart::thrownTextEndsTheProgramWithZero_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("confirm");

    QTest::newRow("interface on the command line") << QStringList{"spec-net-interface", "lo"} << "0";
    QTest::newRow("interface chosen in the window") << QStringList{} << "1";
}

void TestMulticastProgramStart::thrownTextEndsTheProgramWithZero()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, confirm);
    const ProgramRun run = startProgram(arguments, folder.path(),
                                        {{"ECHO_PROBE_THROW", "1"}, {"ECHO_PROBE_CONFIRM", confirm}});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.lines.contains("metadata broken"), qPrintable(run.lines.join('\n')));
    QCOMPARE(run.probe("construct"), QStringList{"lo"});
}

// A character string thrown from a slot while the event loop runs ends the loop without aboutToQuit; what is
// held back (a settings save, a log record) is written all the same. The log lies in the folder the environment
// names for the logs, not in the program's own.
void TestMulticastProgramStart::thrownTextInTheLoopWritesWhatIsHeldBack()
{
    const QString logs = folder.filePath("named logs");
    const ProgramRun run = startProgram(plainArguments, folder.path(),
                                        {{"ECHO_PROBE_HOLD", "1"}, {"ECHO_PROBE_THROW_IN_LOOP", "1"},
                                         {"ECHO_LOGS_FOLDER", logs}});
    const QString text = run.lines.join('\n');
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.lines.contains("thrown in the loop"), qPrintable(text.right(3000)));
    const QString settingsFile = QDir(folder.path()).absoluteFilePath(run.last("held settings"));
    QVERIFY2(contentOf(settingsFile).contains("Draft=3.75"), contentOf(settingsFile).constData());
    const QByteArray record = run.last("held record").toLatin1();
    QCOMPARE(run.last("held log"), logs + "/Communication_Logs/Input_Messages/NMEA_UDP.txt");
    QVERIFY2(contentOf(run.last("held log")).contains(" >> " + record + "<<"), qPrintable(text.right(3000)));
}

void TestMulticastProgramStart::terminationSignalWritesWhatIsHeldBack_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP, a closed terminal or remote login") << int(SIGHUP);
}

// A settings save and a log record held back when the signal comes are written on the way out.
void TestMulticastProgramStart::terminationSignalWritesWhatIsHeldBack()
{
    QFETCH(int, signalNumber);
    ProgramProcess process;
    startProbe(process, {"spec-net-interface", "lo"}, folder.path(), {{"ECHO_PROBE_HOLD", "1"}});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    QString text;
    const auto held = [&] {
        text += QString::fromLocal8Bit(process.readAllStandardError());
        return text.contains(QRegularExpression("PROBE held log [^\n]+\n"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(held() || process.state() != QProcess::Running, 300000);
    QVERIFY2(held(), qPrintable(text));
    ProgramRun run;
    run.lines = text.split('\n');
    const QString record = run.last("held record");
    const QString settingsFile = QDir(folder.path()).absoluteFilePath(run.last("held settings"));
    const QString logFile = run.last("held log");
    QVERIFY2(!contentOf(settingsFile).contains("Draft=3.75"), contentOf(settingsFile).constData());
    QVERIFY(!contentOf(logFile).contains(record.toLatin1()));
    const QString localFile = QDir(folder.path()).absoluteFilePath(run.last("held local settings"));
    const QByteArray localValue = run.last("held local value").toLatin1();
    QVERIFY2(!contentOf(localFile).contains(localValue), contentOf(localFile).constData());

    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
    QVERIFY(process.waitForFinished(300000));
    text += QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(text.right(3000)));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(text.contains(QString("Ending on signal %1\n").arg(signalNumber)));
    QVERIFY2(contentOf(settingsFile).contains("Draft=3.75"), contentOf(settingsFile).constData());
    QVERIFY2(contentOf(logFile).contains(" >> " + record.toLatin1() + "<<"), contentOf(logFile).right(2000).constData());
    QVERIFY2(contentOf(localFile).contains(localValue), contentOf(localFile).constData());
}

// A signal that comes before the event loop runs ends the program as soon as the loop runs.
void TestMulticastProgramStart::terminationSignalWhileTheSystemIsBuilt()
{
    ProgramProcess process;
    startProbe(process, {"spec-net-interface", "lo"}, folder.path(),
               {{"ECHO_PROBE_HOLD", "1"}, {"ECHO_PROBE_RAISE", QString::number(SIGTERM)}});
    const bool finished = process.waitForFinished(300000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    const QString text = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(finished, qPrintable(text.right(3000)));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(text.contains(QString("Ending on signal %1\n").arg(SIGTERM)), qPrintable(text.right(3000)));
    QVERIFY(text.contains("PROBE construct lo"));
}

void TestMulticastProgramStart::signalsWhileThePoolWorks_data()
{
    QTest::addColumn<bool>("secondSignal");
    QTest::addColumn<bool>("storm");
    QTest::newRow("one SIGTERM") << false << false;
    QTest::newRow("a second SIGTERM during the wait") << true << false;
    QTest::newRow("SIGHUPs and SIGTERMs until the process has ended") << false << true;
}

// A job on the thread pool (as a stored setup on a slow stick) still runs when the event loop ends: the
// program waits for it with its signal handling and its debug-line filter in place, a second signal does not
// end it, and it ends with 0 once the job is done. Nor do signals sent one after the other from the job's end
// until the process has ended, through the destruction of the application and the static objects.
void TestMulticastProgramStart::signalsWhileThePoolWorks()
{
    QFETCH(bool, secondSignal);
    QFETCH(bool, storm);
    QFile::remove(folder.path() + "/pool-job.txt");
    QProcess process;
    startProbe(process, {"spec-net-interface", "lo"}, folder.path(),
               {{"ECHO_PROBE_HOLD", "1"}, {"ECHO_PROBE_POOL_JOB", "1"}});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    QString text;
    const auto seen = [&](const QString& line) {
        text += QString::fromLocal8Bit(process.readAllStandardError());
        return text.contains(line);
    };
    const auto running = [&] { return process.state() == QProcess::Running; };
    QTRY_VERIFY_WITH_TIMEOUT((seen("PROBE held log") && seen("PROBE pool job waits\n")) || !running(), 300000);
    QVERIFY2(running(), qPrintable(text.right(3000)));
    ProgramRun run;
    run.lines = text.split('\n');
    const QString settingsFile = QDir(folder.path()).absoluteFilePath(run.last("held settings"));

    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    const QString waiting = "Waiting at most 10000 ms for the work on the thread pool";
    QTRY_VERIFY_WITH_TIMEOUT(seen(waiting) || !running(), 300000);
    QVERIFY2(running() && seen(waiting), qPrintable(text.right(3000)));
    // The second signal is only counted: one line says it as the process exits.
    if (secondSignal)
        QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY(!QFile::exists(folder.path() + "/pool-job.txt"));
    process.write("go\n");
    int stormSent = 0;
    if (storm) {
        // Each round writes what is pending, reads what the program wrote and notes its end.
        while (process.state() == QProcess::Running
               && ::kill(pid_t(process.processId()), stormSent % 2 == 0 ? SIGHUP : SIGTERM) == 0) {
            ++stormSent;
            process.waitForFinished(0);
        }
    }
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(300000));
    text += QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit,
             qPrintable(QString("ended by signal %1 of %2 sent\n").arg(process.exitCode()).arg(stormSent)
                        + text.right(3000)));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(text.contains("PROBE pool job \\x1B done true\n"), qPrintable(text.right(3000)));
    // However many signals came, at most one line says them.
    QStringList said;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith("Already ending"))
            said << line;
    }
    if (secondSignal)
        QCOMPARE(said, QStringList{QString("Already ending: signals ignored: 1 (signal %1: 1)").arg(SIGTERM)});
    else
        QVERIFY2(said.size() <= 1, qPrintable(said.join('\n')));
    QCOMPARE(contentOf(folder.path() + "/pool-job.txt"), QByteArray("done"));
    QVERIFY2(contentOf(settingsFile).contains("Draft=3.75"), contentOf(settingsFile).constData());
}

// Standard error read by a reader that goes away early in the start-up (a log collector, a remote login that
// closed): the writes fail and are dropped, the program starts and runs on, and it still ends orderly on
// SIGTERM with what it held back written.
void TestMulticastProgramStart::standardErrorWithoutReader()
{
    const QString fifo = folder.path() + "/standard-error";
    const QString heldFile = folder.path() + "/probe-held.txt";
    QFile::remove(heldFile);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    QProcess process;
    process.setStandardErrorFile(fifo);
    startProbe(process, {"spec-net-interface", "lo"}, folder.path(), {{"ECHO_PROBE_HOLD", "1"}});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    QByteArray text;
    const auto readSome = [&] {
        char buffer[4096];
        const ssize_t count = ::read(reader, buffer, sizeof buffer);
        if (count > 0)
            text.append(buffer, int(count));
        return !text.isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(readSome() || process.state() != QProcess::Running, 300000);
    // The reader goes away after the first lines, long before the start-up is over.
    ::close(reader);
    QVERIFY2(!text.contains("PROBE held log"), text.constData());

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(heldFile) || process.state() != QProcess::Running, 300000);
    QVERIFY2(process.state() == QProcess::Running, qPrintable(QString("exit status %1, code %2")
                                                                  .arg(process.exitStatus())
                                                                  .arg(process.exitCode())));
    ProgramRun run;
    QTRY_VERIFY_WITH_TIMEOUT((run.lines = QString::fromLocal8Bit(contentOf(heldFile)).split('\n')).size() >= 4,
                             300000);
    const QString settingsFile = QDir(folder.path()).absoluteFilePath(run.last("held settings"));
    QVERIFY(!contentOf(settingsFile).contains("Draft=3.75"));

    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY(process.waitForFinished(300000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(contentOf(settingsFile).contains("Draft=3.75"), contentOf(settingsFile).constData());
}

// A restart ordered by REBOOT ends the process without its destructors: the settings save and the log record
// held back are on file before the new instance starts, which reads the value saved last. The display is
// named on the command line only, as a board names its own: the new instance is started on it too.
void TestMulticastProgramStart::rebootRestartWritesWhatIsHeldBackFirst()
{
    const QString standardError = folder.path() + "/standard-error.txt";
    QProcess process;
    // The new instance writes to the same file.
    process.setStandardErrorFile(standardError);
    startProbe(process, {"spec-net-interface", "lo", "-platform", "offscreen"}, folder.path(),
               {{"ECHO_PROBE_HOLD", "1"},
                {"ECHO_PROBE_REBOOT", "1"},
                {"QT_QPA_PLATFORM", ""},
                {"DISPLAY", ""},
                {"WAYLAND_DISPLAY", ""}});
    QVERIFY2(process.waitForFinished(300000), qPrintable(process.errorString()));
    QString text = QString::fromLocal8Bit(contentOf(standardError));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(text.right(3000)));
    QCOMPARE(process.exitCode(), 0);
    ProgramRun run;
    run.lines = text.split('\n');
    QVERIFY2(run.indexOf("Restart command: ") > run.indexOf("PROBE reboot answered"), qPrintable(text.right(3000)));
    QVERIFY2(run.lines.at(run.indexOf("Restart command: ")).endsWith(" -platform offscreen"),
             qPrintable(text.right(3000)));
    const QString settingsFile = QDir(folder.path()).absoluteFilePath(run.last("held settings"));
    const QString logFile = run.last("held log");
    const QString record = run.last("held record");
    QVERIFY2(contentOf(settingsFile).contains("Draft=3.75"), contentOf(settingsFile).constData());
    QVERIFY2(contentOf(logFile).contains(" >> " + record.toLatin1() + "<<"), contentOf(logFile).right(2000).constData());

    const auto restarted = [&] {
        text = QString::fromLocal8Bit(contentOf(standardError));
        run.lines = text.split('\n');
        return run.probe("process").size() >= 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(restarted(), 300000);
    const QStringList second = run.probe("process").at(1).split(' ');
    QCOMPARE(second.value(1), QString("draft"));
    QCOMPARE(second.value(2), QString("3.75"));
    // The new instance ends by itself.
    const QString status = "/proc/" + second.value(0) + "/stat";
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(status) || contentOf(status).contains(") Z "), 300000);
}

void TestMulticastProgramStart::endingWithStandardErrorStalled_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("SIGTERM") << false;
    QTest::newRow("restart ordered by REBOOT") << true;
}

// Standard error a pipe that is full and that nobody reads (a paused service console, a stuck log collector).
// The first ending of the program leaves one process behind to write its last lines, and that one holds the lines
// and little else, not a copy of the program: after a restart the new instance, which ends by itself, hands its
// lines to that same writer, so one is left in both cases. Once the pipe is read the lines come, whole, and what
// was left behind ends.
void TestMulticastProgramStart::endingWithStandardErrorStalled()
{
    QFETCH(bool, restart);
    UnreadPipe standardError;
    QVERIFY(standardError.isOpen());
    QVERIFY(standardError.fill('f') > 0);
    const QString heldFile = folder.path() + "/probe-held.txt";
    const QString instancesFile = folder.path() + "/probe-processes.txt";
    QFile::remove(heldFile);
    QFile::remove(instancesFile);
    // A leak report at the exit would wait for the pipe as well (the last of the options counts).
    QMap<QString, QString> environment{{"ECHO_PROBE_HOLD", "1"},
                                       {"ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":detect_leaks=0"}};
    if (restart)
        environment.insert("ECHO_PROBE_REBOOT", "1");
    ProgramProcess process;
    process.setStandardErrorFile(standardError.path());
    startProbe(process, plainArguments, folder.path(), environment);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    if (!restart) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(heldFile) || process.state() != QProcess::Running, 300000);
        QCOMPARE(process.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    }
    QVERIFY(process.waitForFinished(300000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const int endings = restart ? 2 : 1;
    QStringList instances;
    const auto allEnded = [&] {
        instances = QString::fromLatin1(contentOf(instancesFile)).split('\n', Qt::SkipEmptyParts);
        return instances.size() == endings && std::all_of(instances.begin(), instances.end(), UnreadPipe::hasEnded);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(allEnded(), qPrintable(instances.join(' ')), 300000);

    // Measured while the lines wait.
    const QMap<QString, qint64> leftBehind = standardError.writers();
    QCOMPARE(leftBehind.size(), 1);
    const QString tooLarge = UnreadPipe::largerThan(leftBehind, UnreadPipe::leftBehindLimitKb);
    QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge));

    const QString text = QString::fromLocal8Bit(standardError.readToTheEnd(60000));
    QVERIFY2(text.startsWith(QString(63, 'f') + '\n'), qPrintable(text.left(3000)));
    // Whole lines, those of an instance in their order, the instances one after the other.
    const QStringList firstInstance = restart
        ? QStringList{"PROBE process " + instances.first() + " draft ", "PROBE reboot answered\n", "Restart command: "}
        : QStringList{"PROBE process " + instances.first() + " draft ", QString("Ending on signal %1\n").arg(SIGTERM)};
    int at = 0;
    for (const QString& line : firstInstance) {
        at = text.indexOf('\n' + line, at);
        QVERIFY2(at >= 0, qPrintable(line + "\n" + text.right(3000)));
    }
    if (restart) {
        const QString secondInstance = "\nPROBE process " + instances.last() + " draft 3.75\n";
        QVERIFY2(text.contains(secondInstance), qPrintable(secondInstance + text.right(3000)));
    }
    for (const QString& left : leftBehind.keys())
        QTRY_VERIFY_WITH_TIMEOUT(UnreadPipe::hasEnded(left), 60000);
}

void TestMulticastProgramStart::threadsThatDoNotStart_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("ownExitCode");
    QTest::addColumn<QStringList>("lines");

    // The variable refuses whole names, and its lines say that it did.
    const QString notStarted
        = "Thread not started: %1: refused by the test variable ECHO_THREAD_START_FAILS, not by the system; %2";
    QTest::newRow("print jobs, echogram views, raw data, disk space")
        << "Print job of channel 1,Print job of channel 2,Echogram renderer,Raw data logging thread,Disk space checker"
        << -1
        << QStringList{notStarted.arg("Print job of channel 1", "the next 3600 pings of channel 1 are not printed"),
                       notStarted.arg("Echogram renderer", "the echogram is drawn on the GUI thread"),
                       notStarted.arg("Raw data logging thread", "the raw echo data is logged on the GUI thread"),
                       notStarted.arg("Disk space checker", "the disk space is checked on the GUI thread")};
    QTest::newRow("standard error's writer")
        << "stderr writer" << -1 << QStringList{notStarted.arg("stderr writer", "its lines are kept until the ending")};
    QTest::newRow("watchdog") << "Watchdog" << 3
                              << QStringList{notStarted.arg("Watchdog", "the program ends with code 3")};
    QTest::newRow("thread pool") << "Thread pool" << 3
                                 << QStringList{notStarted.arg("Thread pool", "the program ends with code 3"),
                                                "Not waiting for the thread pool: one of its threads never ran"};
}

// Threads the system does not start, as at its task limit: each says so in one line. The program works on
// without the threads whose work it does another way or leaves out, and ends with 0 at SIGTERM, what it held
// back written; without a thread it cannot do without it ends by itself with 3, before anything is built.
// Neither ends by a signal.
void TestMulticastProgramStart::threadsThatDoNotStart()
{
    QFETCH(QString, refused);
    QFETCH(int, ownExitCode);
    QFETCH(QStringList, lines);
    const QString heldFile = folder.path() + "/probe-held.txt";
    const QString standardError = folder.path() + "/threads-standard-error.txt";
    QFile::remove(heldFile);
    QFile::remove(standardError);
    ProgramProcess process;
    // Without the writer of standard error the lines come at the ending, from the writer it hands them to, which
    // may outlive the program: a file holds them all.
    process.setStandardErrorFile(standardError);
    startProbe(process, plainArguments, folder.path(), {{"ECHO_PROBE_HOLD", "1"}, {"ECHO_THREAD_START_FAILS", refused}});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    const auto text = [&] { return QString::fromLocal8Bit(contentOf(standardError)); };
    QString settingsFile;
    if (ownExitCode < 0) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(heldFile) || process.state() != QProcess::Running, 300000);
        QVERIFY2(process.state() == QProcess::Running, qPrintable(text().right(3000)));
        ProgramRun held;
        held.lines = QString::fromLocal8Bit(contentOf(heldFile)).split('\n');
        settingsFile = QDir(folder.path()).absoluteFilePath(held.last("held settings"));
        QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    }
    const bool finished = process.waitForFinished(300000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(finished, qPrintable(text().right(3000)));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(text().right(3000)));
    QCOMPARE(process.exitCode(), ownExitCode < 0 ? 0 : ownExitCode);
    const QString last = ownExitCode < 0 ? QString("Ending on signal %1").arg(SIGTERM) : lines.last();
    QTRY_VERIFY_WITH_TIMEOUT(text().split('\n').contains(last), 60000);
    const QStringList written = text().split('\n');
    for (const QString& line : lines)
        QVERIFY2(written.contains(line), qPrintable(line + "\n" + text().right(3000)));
    // Qt's own line, which names no thread, is replaced.
    QVERIFY2(!text().contains("QThread::start"), qPrintable(text().right(3000)));
    if (ownExitCode < 0) {
        QVERIFY2(written.contains("PROBE built true"), qPrintable(text().right(3000)));
        QVERIFY2(contentOf(settingsFile).contains("Draft=3.75"), contentOf(settingsFile).constData());
    } else {
        QVERIFY2(!text().contains("PROBE construct"), qPrintable(text().right(3000)));
    }
}

int main(int argc, char** argv)
{
    // The writer of the last lines of an ending of this program as the echosounder program.
    StandardErrorWriter::writeHandedOverIfAsked(argc, argv);
    if (qgetenv("ECHO_AS_PROGRAM") == "1")
        return runProgram(argc, argv, [] { return std::make_unique<ProgramProbe>(); });
    QApplication application(argc, argv);
    TestMulticastProgramStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_multicastprogramstart.moc"
