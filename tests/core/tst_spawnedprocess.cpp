#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "core/SpawnedProcess.h"

#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class TestSpawnedProcess : public QObject
{
    Q_OBJECT
private slots:
    void runEnds_data();
    void runEnds();
    void endNoticedByTheEventLoop();
    void killEndsTheRun();
    void startedWithStandardDescriptorsClosed();
    void programThatCannotStart_data();
    void programThatCannotStart();
    void startLeavesTheUnitsPagesWritable();
};

void TestSpawnedProcess::runEnds_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<qint64>("fileSizeLimit");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QProcess::ExitStatus>("exitStatus");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("its exit code") << "exit 3" << qint64(-1) << 3 << QProcess::NormalExit << QByteArray();
    QTest::newRow("output and errors in one channel")
        << "echo out; echo err >&2; echo more" << qint64(-1) << 0 << QProcess::NormalExit
        << QByteArray("out\nerr\nmore\n");
    QTest::newRow("more output than a pipe holds")
        << "head -c 200000 /dev/zero | tr '\\0' x" << qint64(-1) << 0 << QProcess::NormalExit
        << QByteArray(200000, 'x');
    QTest::newRow("nothing to read") << "cat; echo done" << qint64(-1) << 0 << QProcess::NormalExit
                                     << QByteArray("done\n");
    QTest::newRow("ended by a signal") << "kill -TERM $$" << qint64(-1) << int(SIGTERM) << QProcess::CrashExit
                                       << QByteArray();
    // The test ignores SIGPIPE, as the unit does; the program gets the default action back.
    QTest::newRow("SIGPIPE at its default action") << "kill -PIPE $$" << qint64(-1) << int(SIGPIPE)
                                                   << QProcess::CrashExit << QByteArray();
    QTest::newRow("a file larger than its limit") << "exec head -c 20 /dev/zero > written" << qint64(10)
                                                  << int(SIGXFSZ) << QProcess::CrashExit << QByteArray();
    QTest::newRow("a file within its limit") << "exec head -c 10 /dev/zero > written" << qint64(10) << 0
                                             << QProcess::NormalExit << QByteArray();
}

// A run ends with its code or its signal, having given its output and errors in their order; a file size limit
// holds for the program.
void TestSpawnedProcess::runEnds()
{
    QFETCH(QString, script);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(int, exitCode);
    QFETCH(QProcess::ExitStatus, exitStatus);
    QFETCH(QByteArray, output);

    QFile::remove("written");
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    SpawnedProcess process;
    process.setFileSizeLimit(fileSizeLimit);
    QSignalSpy finished(&process, &SpawnedProcess::finished);
    QSignalSpy failed(&process, &SpawnedProcess::errorOccurred);
    process.start("/bin/sh", {"-c", script});
    std::signal(SIGPIPE, previous);
    QCOMPARE(process.state(), QProcess::Running);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toInt(), exitCode);
    QCOMPARE(finished.first().at(1).value<QProcess::ExitStatus>(), exitStatus);
    QCOMPARE(process.readAll(), output);
    QCOMPARE(failed.count(), 0);
    if (fileSizeLimit >= 0)
        QCOMPARE(QFileInfo("written").size(), fileSizeLimit);
    // Ended, it starts again.
    process.start("/bin/sh", {"-c", "echo again"});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.readAll(), QByteArray("again\n"));
}

void TestSpawnedProcess::endNoticedByTheEventLoop()
{
    SpawnedProcess process;
    QSignalSpy finished(&process, &SpawnedProcess::finished);
    process.start("/bin/sh", {"-c", "echo hello; exit 4"});
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    QCOMPARE(finished.first().at(0).toInt(), 4);
    QCOMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(process.readAll(), QByteArray("hello\n"));
    QVERIFY(!process.waitForFinished(0));
}

void TestSpawnedProcess::killEndsTheRun()
{
    SpawnedProcess process;
    QSignalSpy finished(&process, &SpawnedProcess::finished);
    process.start("/bin/sh", {"-c", "exec sleep 600"});
    QVERIFY(!process.waitForFinished(0));
    process.kill();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toInt(), int(SIGKILL));
    QCOMPARE(finished.first().at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);

    // One still running when its object goes is ended with it.
    auto* left = new SpawnedProcess;
    left->start("/bin/sh", {"-c", "exec sleep 600"});
    QCOMPARE(left->state(), QProcess::Running);
    delete left;
}

// A unit started with 0, 1 and 2 closed hands their numbers to the pipes it makes: the program still gets its input,
// output and errors where they belong, and a failed start still gives its reason.
void TestSpawnedProcess::startedWithStandardDescriptorsClosed()
{
    int saved[3];
    for (int descriptor = 0; descriptor < 3; ++descriptor)
        saved[descriptor] = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 10);
    for (int descriptor = 0; descriptor < 3; ++descriptor)
        ::close(descriptor);
    QByteArray output;
    QString missingReason;
    {
        SpawnedProcess process;
        process.start("/bin/sh", {"-c", "echo out; echo err >&2; cat; echo done"});
        const bool ended = process.waitForFinished(30000);
        output = ended ? process.readAll() : QByteArray("did not end");
        process.start(QDir::currentPath() + "/missing program", {});
        missingReason = process.errorString();
    }
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        ::dup2(saved[descriptor], descriptor);
        ::close(saved[descriptor]);
    }
    QCOMPARE(output, QByteArray("out\nerr\ndone\n"));
    QCOMPARE(missingReason, QString("No such file or directory"));
}

void TestSpawnedProcess::programThatCannotStart_data()
{
    QTest::addColumn<QByteArray>("content"); // of the program's file; none for a missing file
    QTest::addColumn<int>("permissions");
    QTest::addColumn<QString>("reason");
    const int runnable = int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTest::newRow("missing") << QByteArray() << runnable << "No such file or directory";
    QTest::newRow("not executable") << QByteArray("#!/bin/sh\n") << int(QFile::ReadOwner | QFile::WriteOwner)
                                    << "Permission denied";
    QTest::newRow("not a program") << QByteArray("\x7f" "ELF garbage\n") << runnable << "Exec format error";
    QTest::newRow("its interpreter missing") << QByteArray("#!/nonexistent/sh\n") << runnable
                                             << "No such file or directory";
}

// A start that fails says so before it returns, with the system's reason alone, and leaves nothing running.
void TestSpawnedProcess::programThatCannotStart()
{
    QFETCH(QByteArray, content);
    QFETCH(int, permissions);
    QFETCH(QString, reason);

    const QString program = QDir::currentPath() + "/program";
    QFile::remove(program);
    if (!content.isEmpty()) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        QVERIFY(file.setPermissions(QFile::Permissions(permissions)));
    }
    SpawnedProcess process;
    QSignalSpy finished(&process, &SpawnedProcess::finished);
    QSignalSpy failed(&process, &SpawnedProcess::errorOccurred);
    process.start(program, {"an argument"});
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().value<QProcess::ProcessError>(), QProcess::FailedToStart);
    QCOMPARE(process.errorString(), reason);
    QCOMPARE(process.state(), QProcess::NotRunning);
    QVERIFY(!process.waitForFinished(0));
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    // The failed child is gone, not left for anyone to wait for.
    siginfo_t info = {};
    QCOMPARE(::waitid(P_ALL, 0, &info, WEXITED | WNOHANG), -1);
    QCOMPARE(errno, ECHILD);
}

// A fork marks every written page of the process copy-on-write, and the process then takes a fault at its
// first write to each page after it; a start here shares the memory until the program's exec instead.
void TestSpawnedProcess::startLeavesTheUnitsPagesWritable()
{
    const size_t pageBytes = size_t(::sysconf(_SC_PAGESIZE));
    const size_t pages = 4096;
    const size_t bytes = pages * pageBytes;
    void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(mapped != MAP_FAILED);
    auto* memory = static_cast<volatile char*>(mapped);
    // Pages of their own size, so that a fault is one a page.
    ::madvise(mapped, bytes, MADV_NOHUGEPAGE);
    const auto faultsWritingEveryPage = [&] {
        struct rusage before = {};
        struct rusage after = {};
        ::getrusage(RUSAGE_THREAD, &before);
        for (size_t i = 0; i < bytes; i += pageBytes)
            memory[i] = char(memory[i] + 1);
        ::getrusage(RUSAGE_THREAD, &after);
        return after.ru_minflt - before.ru_minflt;
    };
    faultsWritingEveryPage();
    QVERIFY(faultsWritingEveryPage() < long(pages / 8));

    // The measure shows a fork's cost on this machine.
    QCOMPARE(QProcess::execute("/bin/true", {}), 0);
    const long afterFork = faultsWritingEveryPage();
    QVERIFY2(afterFork >= long(pages / 2), qPrintable(QString::number(afterFork)));

    SpawnedProcess process;
    process.start("/bin/true", {});
    QVERIFY(process.waitForFinished(30000));
    const long afterSpawn = faultsWritingEveryPage();
    QVERIFY2(afterSpawn < long(pages / 8), qPrintable(QString::number(afterSpawn)));
    ::munmap(mapped, bytes);
}

QTEST_GUILESS_MAIN(TestSpawnedProcess)
#include "tst_spawnedprocess.moc"
