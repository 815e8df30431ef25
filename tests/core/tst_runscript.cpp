#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "KeptTemporaryDir.h"
#include "data/ServiceLoginSetup.h"

namespace {

QString repositoryFolder()
{
    return QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../.."));
}

bool writeProgram(const QString& path, const QByteArray& script)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n" + script);
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// The outcome of a script run with only the given search path.
struct ScriptRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

ScriptRun runScript(const QString& script, const QStringList& arguments, const QString& path,
                    const QString& folder, const QMap<QString, QString>& extra = {})
{
    QProcessEnvironment env;
    env.insert("PATH", path);
    env.insert("HOME", folder);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start("/bin/bash", QStringList{script} + arguments);
    ScriptRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The README's commands (its lines indented by four) that hold each of the parts, without the indent.
QStringList readmeCommands(const QStringList& parts)
{
    QFile readme(repositoryFolder() + "/README.md");
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList commands;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
        bool holdsAll = line.startsWith("    ");
        for (const QString& part : parts)
            holdsAll = holdsAll && line.contains(part);
        if (holdsAll)
            commands << line.trimmed();
    }
    return commands;
}

} // namespace

// The run command: on a machine without a display it stops at once with a clear message; otherwise it
// prepares the program's folder (the link to the download program) and starts the program there. The
// preparation step runs on its own too.
class TestRunScript : public QObject
{
    Q_OBJECT

private slots:
    void stopsWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no arguments") << QStringList{};
        QTest::newRow("with program arguments") << QStringList{"spec-net-interface", "eth0"};
    }

    void stopsWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        KeptTemporaryDir home;
        // Neither DISPLAY, WAYLAND_DISPLAY nor QT_QPA_PLATFORM.
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("HOME", home.path());
        QProcess script;
        script.setProcessEnvironment(env);
        script.setWorkingDirectory(home.path());
        script.start("bash", QStringList{repositoryFolder() + "/scripts/run.sh"} + arguments);
        QVERIFY(script.waitForFinished(30000));

        QCOMPARE(script.exitStatus(), QProcess::NormalExit);
        QCOMPARE(script.exitCode(), 1);
        const QString message = QString::fromLocal8Bit(script.readAllStandardError());
        QVERIFY2(message.contains("no display found"), qPrintable(message));
        QVERIFY2(message.contains("desktop session"), qPrintable(message));
        // Nothing was installed or built: neither the package manager nor the build wrote anything.
        QCOMPARE(script.readAllStandardOutput(), QByteArray());
    }

    // What the folder held before: the link is made, a link to another download program is replaced, the
    // program's own files stay, and preparing again changes nothing.
    void preparesTheFolder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("no folder") << "";
        QTest::newRow("folder with settings") << "settings";
        QTest::newRow("prepared before") << "prepared";
        QTest::newRow("link to another wget") << "other link";
    }

    void preparesTheFolder()
    {
        QFETCH(QString, before);
        KeptTemporaryDir home;
        const QString bin = home.filePath("bin");
        QVERIFY(writeProgram(bin + "/wget", "exit 0\n"));
        const QString path = bin + ":/usr/bin:/bin";
        const QString folder = home.filePath("unit/run");
        const QString script = repositoryFolder() + "/scripts/prepare-run-folder.sh";
        if (before == "settings")
            QVERIFY(writeProgram(folder + "/Setup_Files/HDX 200/CU_Setup.txt", "kept"));
        if (before == "prepared")
            QCOMPARE(runScript(script, {folder}, path, home.path()).exitCode, 0);
        if (before == "other link") {
            QVERIFY(QDir().mkpath(folder + "/wget"));
            QVERIFY(QFile::link("/nowhere/wget", folder + "/wget/wget"));
        }

        const ScriptRun run = runScript(script, {folder}, path, home.path());

        QCOMPARE(run.errors, QString());
        QCOMPARE(run.output, QString());
        QCOMPARE(run.exitCode, 0);
        const QFileInfo link(folder + "/wget/wget");
        QVERIFY(link.isSymLink());
        QCOMPARE(link.symLinkTarget(), bin + "/wget");
        QVERIFY(link.isExecutable());
        QCOMPARE(QDir(folder + "/wget").entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"wget"});
        QCOMPARE(QFileInfo::exists(folder + "/Setup_Files/HDX 200/CU_Setup.txt"), before == "settings");
    }

    // Without a path the run command links the wget of the machine, the one its package list installs.
    void linksTheInstalledWget()
    {
        KeptTemporaryDir home;
        const QString installed = QStandardPaths::findExecutable("wget", {"/usr/bin", "/bin"});
        QVERIFY2(!installed.isEmpty(), "wget is not installed");
        const ScriptRun run = runScript(repositoryFolder() + "/scripts/prepare-run-folder.sh", {"run"},
                                        "/usr/bin:/bin", home.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QFileInfo(home.filePath("run/wget/wget")).symLinkTarget(), installed);
    }

    // Without wget the preparation stops with a message and makes nothing; without a folder it names its use.
    void preparationRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no wget") << QStringList{"run"} << 1
                                 << "prepare-run-folder.sh: the download program wget is not installed (it is in "
                                    "scripts/packages.sh); without it the history of the junction box is never "
                                    "fetched.\n";
        QTest::newRow("no folder named") << QStringList{} << 2 << "usage: prepare-run-folder.sh <folder>\n";
    }

    void preparationRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        KeptTemporaryDir home;
        // A search path with nothing in it: no wget, and no mkdir or ln either.
        QVERIFY(QDir().mkpath(home.filePath("empty")));
        const ScriptRun run = runScript(repositoryFolder() + "/scripts/prepare-run-folder.sh", arguments,
                                        home.filePath("empty"), home.path());
        QCOMPARE(run.errors, message);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!QFileInfo::exists(home.filePath("run")));
    }

    // With a display, the run command prepares run/ beside the scripts before it builds, and starts the
    // program there with its window options and the caller's arguments. A copy of the scripts runs with
    // a package query that finds everything installed and a build that does nothing.
    void startsTheProgramInThePreparedFolder()
    {
        KeptTemporaryDir home;
        const QString repository = home.filePath("repository");
        QVERIFY(QDir().mkpath(repository + "/scripts"));
        for (const char* name : {"run.sh", "packages.sh", "prepare-run-folder.sh"})
            QVERIFY(QFile::copy(repositoryFolder() + "/scripts/" + name, repository + "/scripts/" + QString(name)));
        const QString bin = home.filePath("bin");
        QVERIFY(writeProgram(bin + "/wget", "exit 0\n"));
        QVERIFY(writeProgram(bin + "/dpkg-query", "printf 'install ok installed'\n"));
        QVERIFY(writeProgram(bin + "/cmake", "[ -L \"$RUN_FOLDER/wget/wget\" ] && echo \"cmake, link made\"\n"));
        QVERIFY(writeProgram(repository + "/build-release/EchosounderDisplay",
                             "echo \"program in $(pwd): $*; link to $(readlink wget/wget)\"\n"));

        const ScriptRun run = runScript(repository + "/scripts/run.sh", {"spec-net-interface", "lo"},
                                        bin + ":/usr/bin:/bin", home.path(),
                                        {{"QT_QPA_PLATFORM", "offscreen"}, {"RUN_FOLDER", repository + "/run"},
                                         {"JOBS", "1"}});

        QCOMPARE(run.errors, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output, "cmake, link made\ncmake, link made\nprogram in " + repository
                                 + "/run: maximize-window frameless-window save-net-interface load-net-interface "
                                   "spec-net-interface lo; link to "
                                 + bin + "/wget\n");
    }

    // A fresh build folder gets past the forms' headers, configured as the run command configures its folder
    // (the one place in scripts/packages.sh that both README commands use) and as a CMake user's first command
    // does (CMake's default generator, Make): the headers' target is built with the folder's own build tool
    // and a source that includes a header with a stack page compiles against them. The rest of the build is
    // what the test build compiles anyway.
    void buildsPastTheFormHeaders_data()
    {
        QTest::addColumn<QString>("configure");
        QTest::newRow("run command's folder")
            << "source scripts/packages.sh && configure_build \"$1\" . \"${RUN_BUILD_OPTIONS[@]}\"";
        QTest::newRow("CMake's default generator")
            << "unset CMAKE_GENERATOR; cmake -S . -B \"$1\" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF";
    }

    void buildsPastTheFormHeaders()
    {
        QFETCH(QString, configure);
        KeptTemporaryDir home;
        const QString build = home.filePath("build");
        const auto run = [&](const QString& program, const QStringList& arguments, const QString& folder) {
            QProcess process;
            process.setWorkingDirectory(folder);
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(program, arguments);
            const bool finished = process.waitForFinished(600000);
            const QString output = QString::fromLocal8Bit(process.readAll());
            return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                       ? QString()
                       : program + " " + arguments.join(' ') + " failed:\n" + output.right(4000);
        };

        QString failure = run("bash", {"-c", configure, "configure", build}, repositoryFolder());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = run("cmake", {"--build", build, "--target", "echocore_forms"}, repositoryFolder());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(QFileInfo::exists(build + "/forms_ui/ui_EviromentalTestScreen.h"));

        QFile commands(build + "/compile_commands.json");
        QVERIFY(commands.open(QIODevice::ReadOnly));
        QString compile;
        QString folder;
        // The libraries compile their sources several to a unit: the source is compiled as one of its unit.
        const auto compiles = [](const QString& file) {
            if (file.endsWith("/diagnostics/EviromentalTestScreen.cpp"))
                return true;
            QFile unit(file);
            return file.contains("/Unity/") && unit.open(QIODevice::ReadOnly)
                   && unit.readAll().contains("/diagnostics/EviromentalTestScreen.cpp\"");
        };
        for (const QJsonValue& entry : QJsonDocument::fromJson(commands.readAll()).array())
            if (compiles(entry["file"].toString())) {
                compile = entry["command"].toString();
                folder = entry["directory"].toString();
            }
        QVERIFY(!compile.isEmpty());
        failure = run("sh", {"-c", compile + " -fsyntax-only"}, folder);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // The README's Release build and the run command share build-release/: configured by the README's command and
    // then by the run command's options, as a run after the Release tests does, the folder still builds the tests
    // (BUILD_TESTING on, the soak benchmark a target) in a Release build. A run command that turned testing off
    // left CTest the stale test programs and took the soak benchmark's target away.
    void runCommandKeepsTheReleaseTests()
    {
        const QStringList configures = readmeCommands({"cmake ", " -B build-release "});
        QCOMPARE(configures.size(), 1);
        QVERIFY2(configures.first().contains("-DBUILD_TESTING=ON"), qPrintable(configures.first()));

        KeptTemporaryDir home;
        const QString build = home.filePath("build-release");
        const auto run = [](const QString& command, const QString& folder) {
            QProcess process;
            process.setWorkingDirectory(repositoryFolder());
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start("bash", {"-c", command, "configure", folder});
            const bool finished = process.waitForFinished(600000);
            const QString output = QString::fromLocal8Bit(process.readAll());
            return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                       ? QString()
                       : command + " failed:\n" + output.right(4000);
        };
        QString failure = run(QString(configures.first()).replace(" -B build-release ", " -B \"$1\" "), build);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = run("source scripts/packages.sh && configure_build \"$1\" . \"${RUN_BUILD_OPTIONS[@]}\"", build);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        QFile cache(build + "/CMakeCache.txt");
        QVERIFY(cache.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString entries = QString::fromUtf8(cache.readAll());
        QVERIFY2(entries.contains("\nBUILD_TESTING:BOOL=ON\n"), "the run command's options turn the tests off");
        QVERIFY2(entries.contains("\nCMAKE_BUILD_TYPE:STRING=Release\n"), "the run command's build is no Release build");
        QFile rules(build + "/build.ninja");
        QVERIFY(rules.open(QIODevice::ReadOnly | QIODevice::Text));
        QVERIFY2(rules.readAll().contains("\nbuild bench_soak: phony "), "the folder has no target bench_soak");
    }

    // The README's command for the service password, run as written from the repository root after the run
    // command has prepared run/ and built the program: the password file goes where the program started by
    // the run command reads it, and the command names that file and when the program takes the password.
    void servicePasswordCommandOfTheReadme()
    {
        const QStringList commands = readmeCommands({"set-service-password"});
        QCOMPARE(commands.size(), 1);

        KeptTemporaryDir home;
        const QString repository = home.filePath("repository");
        QVERIFY(QDir().mkpath(repository + "/build-release"));
        QVERIFY(QDir().mkpath(repository + "/run/wget"));
        QVERIFY(QFile::link(ECHO_PROGRAM_FILE, repository + "/build-release/EchosounderDisplay"));
        QProcess shell;
        shell.setWorkingDirectory(repository);
        shell.start("/bin/sh", {"-c", commands.first()});
        QVERIFY(shell.waitForStarted());
        shell.write("Pier7\n");
        shell.closeWriteChannel();
        QVERIFY(shell.waitForFinished(60000));

        const QString errors = QString::fromLocal8Bit(shell.readAllStandardError());
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        QVERIFY2(shell.exitCode() == 0, qPrintable(errors));
        const QString written =
            QFileInfo(repository).canonicalFilePath() + "/run/Setup_Files/HDX 200/CU_ServiceLoginSetup.txt";
        QCOMPARE(QString::fromLocal8Bit(shell.readAllStandardOutput()),
                 "Service password written to " + written + "; the program takes it at its next start.\n");
        QVERIFY(!QFileInfo::exists(repository + "/Setup_Files"));

        // The program in run/ reads it.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(repository + "/run"));
        ServiceLoginSetup login;
        login.load();
        const bool taken = login.checkPassword("Pier7");
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(taken);
    }
};

QTEST_GUILESS_MAIN(TestRunScript)
#include "tst_runscript.moc"
