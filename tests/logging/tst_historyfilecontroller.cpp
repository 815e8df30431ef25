#include <QProcess>
#include <memory>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "HistoryFixtures.h"
#include "RecordedFileSteps.h"
#include "LoggingFixtures.h"
#include "core/SpawnedProcess.h"
#include "logging/HistoryFileController.h"
#include "logging/HistoryLogger.h"

#include <sys/resource.h>
#include <unistd.h>

using namespace HistoryFiles;

// Fetching the junction box's history files with the download program W/wget/wget of the working folder W,
// here a stub script that serves files from "W/served" and exits with the code the test chooses.
class TestHistoryFileController : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void constructionRemovesPartialDownloads();
    void successfulRun();
    void failedRunsAreRetriedTenTimes();
    void newRequestDropsTheOwedRetry();
    void requestsDuringARun_data();
    void requestsDuringARun();
    void onlyOneChannelServed();
    void refusedRequests_data();
    void refusedRequests();
    void publishingStartsNoProgram();
    void downloadsBeyondTheLargestHistory_data();
    void downloadsBeyondTheLargestHistory();
    void runWithoutEndIsEndedAtItsDeadline_data();
    void runWithoutEndIsEndedAtItsDeadline();
    void programThatCannotStart_data();
    void programThatCannotStart();

private:
    static QString work() { return QDir::currentPath(); }
    static SpawnedProcess* process(HistoryFileController& controller, int channel);
    // Waits for the end of the channel's run (its handling runs in the wait); false when none is running.
    static bool finishRun(HistoryFileController& controller, int channel);
    static bool fireRetry(HistoryFileController& controller);
    static QTimer* deadline(HistoryFileController& controller, int channel);
};

void TestHistoryFileController::init()
{
    QDir(work() + "/History").removeRecursively();
    QDir(work() + "/wget").removeRecursively();
    QDir(work() + "/served").removeRecursively();
    QVERIFY(writeDownloadStub(work()));
    QVERIFY(writeHistoryFile(work() + "/served/HDX_History_Ch1", {dataPoint(utc(8, 0, 0))}));
    QVERIFY(writeHistoryFile(work() + "/served/HDX_History_Ch2", {dataPoint(utc(8, 0, 0))}));
}

SpawnedProcess* TestHistoryFileController::process(HistoryFileController& controller, int channel)
{
    return controller.findChildren<SpawnedProcess*>().value(channel, nullptr);
}

bool TestHistoryFileController::finishRun(HistoryFileController& controller, int channel)
{
    SpawnedProcess* run = process(controller, channel);
    return run && run->state() != QProcess::NotRunning && run->waitForFinished(30000);
}

bool TestHistoryFileController::fireRetry(HistoryFileController& controller)
{
    const QList<QTimer*> timers = controller.findChildren<QTimer*>("retryTimer");
    if (timers.size() != 1 || timers.first()->interval() != 2000 || !timers.first()->isActive())
        return false;
    QMetaObject::invokeMethod(timers.first(), "timeout", Qt::DirectConnection);
    return true;
}

QTimer* TestHistoryFileController::deadline(HistoryFileController& controller, int channel)
{
    return controller.findChildren<QTimer*>("downloadDeadlineTimer").value(channel, nullptr);
}

void TestHistoryFileController::constructionRemovesPartialDownloads()
{
    QVERIFY(QDir().mkpath(work() + "/History"));
    QVERIFY(LoggingFiles::write(work() + "/History/HDX_History_Ch1", "whole"));
    QVERIFY(LoggingFiles::write(work() + "/History/HDX_History_Ch1.1", "partial"));
    QVERIFY(QDir().mkpath(work() + "/History/.download"));
    QVERIFY(LoggingFiles::write(work() + "/History/.download/HDX_History_Ch2", "partial"));
    HistoryFileController controller(2);
    QVERIFY(QFile::exists(work() + "/History/HDX_History_Ch1"));
    QVERIFY(!QFile::exists(work() + "/History/HDX_History_Ch1.1"));
    QVERIFY(!QFile::exists(work() + "/History/.download/HDX_History_Ch2"));
    QCOMPARE(controller.localFilePath(0), QString("History/HDX_History_Ch1"));
    QCOMPARE(controller.localFilePath(1), QString("History/HDX_History_Ch2"));
}

void TestHistoryFileController::successfulRun()
{
    QDir().mkpath(work() + "/History");
    QVERIFY(LoggingFiles::write(work() + "/History/HDX_History_Ch1", "old"));
    QVERIFY(QFile::setPermissions(work() + "/History/HDX_History_Ch1", QFile::ReadOwner | QFile::WriteOwner));
    HistoryFileController controller(2);
    controller.createDownloadProcesses();
    QSignalSpy available(&controller, &HistoryFileController::newFileAvailable);
    RecordedFileSteps recorded;
    controller.downloadFile("10.0.0.5", 0);
    // The file fetched before stays whole while the program runs.
    QCOMPARE(LoggingFiles::read(work() + "/History/HDX_History_Ch1"), QByteArray("old"));
    QTest::ignoreMessage(QtDebugMsg, "DOWNLOAD FINISHED... EXIT CODE: 0");
    QVERIFY(finishRun(controller, 0));
    // It is replaced only by a whole file, synced before and after it takes the name.
    QCOMPARE(recorded.steps(), QStringList({"mode History/.download/HDX_History_Ch1 600", "sync History/.download/HDX_History_Ch1",
                                            "rename History/.download/HDX_History_Ch1 History/HDX_History_Ch1",
                                            "sync History/HDX_History_Ch1", "sync folder History"}));
    QCOMPARE(QFile::permissions(work() + "/History/HDX_History_Ch1") & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    QCOMPARE(stubCalls(work()), QList<QStringList>({{"-T10", "-P" + work() + "/History/.download/", "http://10.0.0.5/HDX_History_Ch1"}}));
    QCOMPARE(LoggingFiles::read(work() + "/wget/local"), QByteArray("absent\n"));
    QCOMPARE(LoggingFiles::read(work() + "/History/HDX_History_Ch1"), LoggingFiles::read(work() + "/served/HDX_History_Ch1"));
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.first().first().toInt(), 0);
    QVERIFY(controller.findChildren<QTimer*>("retryTimer").isEmpty());
}

void TestHistoryFileController::failedRunsAreRetriedTenTimes()
{
    QVERIFY(setStubExitCode(work(), 1));
    HistoryFileController controller(2);
    controller.createDownloadProcesses();
    QSignalSpy available(&controller, &HistoryFileController::newFileAvailable);
    for (int request = 1; request <= 2; ++request) {
        controller.downloadFile("10.0.0.5", 0);
        for (int run = 1; run <= 11; ++run) {
            QTest::ignoreMessage(QtDebugMsg, "DOWNLOAD FINISHED... EXIT CODE: 1");
            QTest::ignoreMessage(QtDebugMsg, "History file not downloaded. Wget returned with an error code: 1");
            QVERIFY(finishRun(controller, 0));
            QCOMPARE(stubCalls(work()).size(), 11 * (request - 1) + run);
            QVERIFY(fireRetry(controller));
        }
        // The retry after the eleventh failure gives up.
        QCOMPARE(process(controller, 0)->state(), QProcess::NotRunning);
        QVERIFY(controller.findChildren<QTimer*>("retryTimer").isEmpty());
        QCOMPARE(stubCalls(work()).size(), 11 * request);
    }
    QCOMPARE(available.count(), 0);
    QCOMPARE(process(controller, 1)->state(), QProcess::NotRunning);
}

// A request while the channel waits to retry an earlier one runs at once and takes the retry's place: that
// retry is dropped, and the new request has its own ten. The other channel's retry stays.
void TestHistoryFileController::newRequestDropsTheOwedRetry()
{
    QVERIFY(setStubExitCode(work(), 1));
    HistoryFileController controller(2);
    controller.createDownloadProcesses();
    controller.downloadFiles("10.0.0.5");
    QVERIFY(finishRun(controller, 0));
    QVERIFY(finishRun(controller, 1));
    QCOMPARE(controller.findChildren<QTimer*>("retryTimer").size(), 2);

    controller.downloadFile("10.0.0.6", 0);
    QCOMPARE(controller.findChildren<QTimer*>("retryTimer").size(), 1);
    // The one owed is channel 2's.
    QVERIFY(fireRetry(controller));
    QVERIFY(finishRun(controller, 0));
    QVERIFY(finishRun(controller, 1));
    const QList<QStringList> calls = stubCalls(work());
    QCOMPARE(calls.size(), 4);
    QStringList urls{calls.at(2).last(), calls.at(3).last()};
    urls.sort();
    QCOMPARE(urls, QStringList({"http://10.0.0.6/HDX_History_Ch1", "http://10.0.0.6/HDX_History_Ch2"}));
    QCOMPARE(controller.findChildren<QTimer*>("retryTimer").size(), 2);

    // Channel 1's new request is retried ten times; channel 2's, having used one retry, nine times more.
    int runs = 4;
    while (!controller.findChildren<QTimer*>("retryTimer").isEmpty()) {
        for (QTimer* retry : controller.findChildren<QTimer*>("retryTimer")) {
            retry->stop();
            QMetaObject::invokeMethod(retry, "timeout", Qt::DirectConnection);
        }
        for (int c = 0; c < 2; ++c)
            runs += finishRun(controller, c) ? 1 : 0;
    }
    int firstChannelRuns = 0;
    for (const QStringList& call : stubCalls(work()))
        firstChannelRuns += call.last().endsWith("/HDX_History_Ch1") ? 1 : 0;
    QCOMPARE(firstChannelRuns, 1 + 11);
    QCOMPARE(runs, 12 + 11);
    QCOMPARE(stubCalls(work()).size(), runs);
}

void TestHistoryFileController::requestsDuringARun_data()
{
    QTest::addColumn<QStringList>("laterIps");
    QTest::newRow("one request") << QStringList({"10.0.0.6"});
    QTest::newRow("two requests") << QStringList({"10.0.0.6", "10.0.0.7"});
}

void TestHistoryFileController::requestsDuringARun()
{
    QFETCH(QStringList, laterIps);
    HistoryFileController controller(2);
    controller.createDownloadProcesses();
    QSignalSpy available(&controller, &HistoryFileController::newFileAvailable);
    controller.downloadFile("10.0.0.5", 1);
    for (const QString& ip : laterIps)
        controller.downloadFile(ip, 1);
    QVERIFY(finishRun(controller, 1));
    // The run that ended is not announced, even though it succeeded; the latest request runs instead.
    QCOMPARE(available.count(), 0);
    QVERIFY(finishRun(controller, 1));
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.first().first().toInt(), 1);
    const QList<QStringList> calls = stubCalls(work());
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).last(), QString("http://10.0.0.5/HDX_History_Ch2"));
    QCOMPARE(calls.at(1).last(), "http://" + laterIps.last() + "/HDX_History_Ch2");
    QCOMPARE(process(controller, 1)->state(), QProcess::NotRunning);
}

void TestHistoryFileController::onlyOneChannelServed()
{
    QFile::remove(work() + "/served/HDX_History_Ch2");
    HistoryFileController controller(2);
    controller.createDownloadProcesses();
    QSignalSpy available(&controller, &HistoryFileController::newFileAvailable);
    controller.downloadFiles("10.0.0.5");
    QVERIFY(finishRun(controller, 0));
    for (int run = 1; run <= 11; ++run) {
        QVERIFY(finishRun(controller, 1));
        QVERIFY(fireRetry(controller));
    }
    QVERIFY(controller.findChildren<QTimer*>("retryTimer").isEmpty());
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.first().first().toInt(), 0);
    int secondChannelRuns = 0;
    for (const QStringList& call : stubCalls(work()))
        secondChannelRuns += call.last().endsWith("/HDX_History_Ch2") ? 1 : 0;
    QCOMPARE(secondChannelRuns, 11);
    QCOMPARE(stubCalls(work()).size(), 12);
}

void TestHistoryFileController::refusedRequests_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("withProgram");
    QTest::addColumn<QString>("message");

    const QString notIp = "History file not downloaded. Not an IPv4 address: \"%1\"";
    QTest::newRow("options after the address") << "10.0.0.5 -O x" << true << notIp.arg("10.0.0.5 -O x");
    QTest::newRow("host name") << "host.example" << true << notIp.arg("host.example");
    QTest::newRow("empty") << "" << true << notIp.arg("");
    QTest::newRow("IPv6") << "::1" << true << notIp.arg("::1");
    QTest::newRow("no download program") << "10.0.0.5" << false
                                         << "History file not downloaded. No download program at " + work() + "/wget/wget";
}

void TestHistoryFileController::refusedRequests()
{
    QFETCH(QString, ip);
    QFETCH(bool, withProgram);
    QFETCH(QString, message);

    if (!withProgram)
        QVERIFY(QFile::remove(work() + "/wget/wget"));
    HistoryFileController controller(2);
    controller.createDownloadProcesses();
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    controller.downloadFile(ip, 0);
    QCOMPARE(process(controller, 0)->state(), QProcess::NotRunning);
    QVERIFY(controller.findChildren<QTimer*>("retryTimer").isEmpty());
    QVERIFY(stubCalls(work()).isEmpty());

    // The channel takes the next request.
    QVERIFY(writeDownloadStub(work()));
    QSignalSpy available(&controller, &HistoryFileController::newFileAvailable);
    controller.downloadFile("10.0.0.9", 0);
    QVERIFY(finishRun(controller, 0));
    QCOMPARE(available.count(), 1);
    QCOMPARE(stubCalls(work()).size(), 1);
    QCOMPARE(stubCalls(work()).first().last(), QString("http://10.0.0.9/HDX_History_Ch1"));
}

void TestHistoryFileController::publishingStartsNoProgram()
{
    // "ln" and "chmod" on the search path only record that they ran.
    const QString bin = work() + "/fakebin";
    QDir().mkpath(bin);
    for (const QString& name : {QString("ln"), QString("chmod")}) {
        QVERIFY(LoggingFiles::write(bin + "/" + name, "#!/bin/sh\necho " + name.toUtf8() + " >> \"" + work().toUtf8() + "/ran\"\n"));
        QVERIFY(QFile::setPermissions(bin + "/" + name, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());

    HistoryFileController controller(2);
    QVERIFY(LoggingFiles::write(work() + "/www-link", "stale"));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("ABS FILE PATH: " + work() + "/History/published"));
    const bool published = controller.publishFileForDownload("History/published", work() + "/www-link");
    qputenv("PATH", path);

    QVERIFY(published);
    QVERIFY(!QFile::exists(work() + "/ran"));
    const QFileInfo link(work() + "/www-link");
    QVERIFY(link.isSymLink());
    QCOMPARE(link.symLinkTarget(), work() + "/History/published");
    QCOMPARE(QFileInfo(work() + "/History/published").permissions() & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther);
}

void TestHistoryFileController::downloadsBeyondTheLargestHistory_data()
{
    // What the download program writes into the file it fetches; it always reports success.
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("announced");
    const QString largest = QString::number(HistoryLogger::maxFileBytes);
    QTest::newRow("a peer that sends without end") << "cat /dev/zero" << false;
    QTest::newRow("one byte above the largest history") << "head -c " + QString::number(HistoryLogger::maxFileBytes + 1) + " /dev/zero" << false;
    QTest::newRow("the largest history") << "head -c " + largest + " /dev/zero" << true;
}

// The download program cannot write beyond one byte above the largest history file: a run that reaches it
// ends, its file is deleted and neither announced nor fetched again; the next request runs as usual.
void TestHistoryFileController::downloadsBeyondTheLargestHistory()
{
    QFETCH(QString, writer);
    QFETCH(bool, announced);

    const QString program = work() + "/wget/wget";
    QFile::remove(program);
    QVERIFY(LoggingFiles::write(program, "#!/bin/sh\n"
                                         "for a in \"$@\"; do case \"$a\" in -P*) target=\"${a#-P}\";; esac; url=\"$a\"; done\n"
                                         + writer.toUtf8() + " > \"$target${url##*/}\"\n"
                                         "exit 0\n"));
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    HistoryFileController controller(2);
    controller.createDownloadProcesses();
    QSignalSpy available(&controller, &HistoryFileController::newFileAvailable);
    controller.downloadFile("10.0.0.5", 0);
    QTest::ignoreMessage(QtDebugMsg, "DOWNLOAD FINISHED... EXIT CODE: 0");
    if (!announced)
        QTest::ignoreMessage(QtDebugMsg, "History file not downloaded. Larger than 2690742 bytes: History/HDX_History_Ch1");
    QVERIFY(finishRun(controller, 0));

    const QFileInfo local(work() + "/History/HDX_History_Ch1");
    QCOMPARE(available.count(), announced ? 1 : 0);
    QCOMPARE(local.exists(), announced);
    if (announced)
        QCOMPARE(local.size(), HistoryLogger::maxFileBytes);
    QVERIFY(controller.findChildren<QTimer*>("retryTimer").isEmpty());
    QCOMPARE(process(controller, 0)->state(), QProcess::NotRunning);

    QVERIFY(writeDownloadStub(work()));
    controller.downloadFile("10.0.0.5", 0);
    QVERIFY(finishRun(controller, 0));
    QCOMPARE(available.count(), announced ? 2 : 1);
    QCOMPARE(LoggingFiles::read(local.filePath()), LoggingFiles::read(work() + "/served/HDX_History_Ch1"));
}

void TestHistoryFileController::runWithoutEndIsEndedAtItsDeadline_data()
{
    QTest::addColumn<QString>("laterIp");
    QTest::newRow("no request during the run") << QString();
    QTest::newRow("a request during the run") << "10.0.0.6";
}

// A peer that keeps sending a byte now and then holds the program's own timeout off for ever. The run is
// ended at its deadline, the largest history file at a slow link's rate, and counts as a failed run: it is
// retried, or a request that came during it runs at once. A run that ends in time stops its deadline, so
// it cannot end a later run.
void TestHistoryFileController::runWithoutEndIsEndedAtItsDeadline()
{
    QFETCH(QString, laterIp);

    // Never ends by itself.
    const QString program = work() + "/wget/wget";
    QFile::remove(program);
    QVERIFY(LoggingFiles::write(program, "#!/bin/sh\n"
                                         "for a in \"$@\"; do case \"$a\" in -P*) target=\"${a#-P}\";; esac; url=\"$a\"; done\n"
                                         "echo waiting\n"
                                         "exec sleep 100000 > \"$target${url##*/}\"\n"));
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    HistoryFileController controller(2);
    controller.createDownloadProcesses();
    QSignalSpy available(&controller, &HistoryFileController::newFileAvailable);
    controller.downloadFile("10.0.0.5", 1);
    QVERIFY(process(controller, 1)->waitForReadyRead(30000));
    QVERIFY(deadline(controller, 0) && deadline(controller, 1));
    QCOMPARE(deadline(controller, 1)->interval(), 337000);
    QVERIFY(deadline(controller, 1)->isActive());
    QVERIFY(!deadline(controller, 0)->isActive());
    if (!laterIp.isEmpty())
        controller.downloadFile(laterIp, 1);
    // The run has read its script; the next run takes a new file.
    QVERIFY(QFile::remove(program));
    QVERIFY(writeDownloadStub(work()));

    QTest::ignoreMessage(QtDebugMsg, "History file not downloaded. The run did not end within 337 s: History/HDX_History_Ch2");
    QTest::ignoreMessage(QtDebugMsg, "DOWNLOAD FINISHED... EXIT CODE: 9");
    if (laterIp.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, "History file not downloaded. Wget returned with an error code: 9");
    QMetaObject::invokeMethod(deadline(controller, 1), "timeout", Qt::DirectConnection);
    QVERIFY(finishRun(controller, 1));
    QCOMPARE(available.count(), 0);
    if (laterIp.isEmpty()) {
        QCOMPARE(process(controller, 1)->state(), QProcess::NotRunning);
        QVERIFY(fireRetry(controller));
    } else {
        QVERIFY(controller.findChildren<QTimer*>("retryTimer").isEmpty());
    }

    QVERIFY(deadline(controller, 1)->isActive());
    QVERIFY(finishRun(controller, 1));
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.first().first().toInt(), 1);
    QVERIFY(!deadline(controller, 1)->isActive());
    const QString ip = laterIp.isEmpty() ? QString("10.0.0.5") : laterIp;
    QCOMPARE(stubCalls(work()), QList<QStringList>({{"-T10", "-P" + work() + "/History/.download/", "http://" + ip + "/HDX_History_Ch2"}}));
}

namespace {
// While it lives, this process has no descriptor left: every new one fails with EMFILE ("Too many open
// files"), as on a host at its limit. The soft limit comes down to a little above the descriptors open, the
// rest are taken; both are given back when it goes.
class DescriptorsUsedUp
{
public:
    DescriptorsUsedUp()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved);
        int highest = 0;
        for (const QString& name : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System))
            highest = qMax(highest, name.toInt());
        struct rlimit lowered = saved;
        lowered.rlim_cur = qMin<rlim_t>(saved.rlim_cur, rlim_t(highest) + 64);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int taken = ::dup(0); taken >= 0; taken = ::dup(0))
            descriptors.append(taken);
    }
    ~DescriptorsUsedUp()
    {
        for (int descriptor : qAsConst(descriptors))
            ::close(descriptor);
        ::setrlimit(RLIMIT_NOFILE, &saved);
    }
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

private:
    struct rlimit saved = {};
    QList<int> descriptors;
};
} // namespace

void TestHistoryFileController::programThatCannotStart_data()
{
    QTest::addColumn<bool>("descriptorsUsedUp");
    QTest::addColumn<QByteArray>("program"); // the content of W/wget/wget, empty for the stub
    QTest::addColumn<QString>("reason");
    QTest::newRow("no descriptor left for its pipes") << true << QByteArray() << "Too many open files";
    QTest::newRow("a file the system cannot execute") << false << QByteArray("\x7f" "ELF garbage\n")
                                                       << "Exec format error";
    QTest::newRow("its interpreter missing") << false << QByteArray("#!/nonexistent/sh\n")
                                             << "No such file or directory";
}

// A run whose program cannot start is named once, with the system's reason, the channel and its file, and is
// retried as a failed run is: ten times, and a retry that starts gets the file.
void TestHistoryFileController::programThatCannotStart()
{
    QFETCH(bool, descriptorsUsedUp);
    QFETCH(QByteArray, program);
    QFETCH(QString, reason);

    HistoryFileController controller(2);
    controller.createDownloadProcesses();
    QSignalSpy available(&controller, &HistoryFileController::newFileAvailable);
    // The other channel has fetched its file before. (It also has the sanitizers meet, with descriptors to spare,
    // the types the failing starts meet: a type met the first time is checked through a pipe of their own.)
    controller.downloadFile("10.0.0.5", 0);
    QVERIFY(finishRun(controller, 0));
    QCOMPARE(available.count(), 1);
    QCOMPARE(stubCalls(work()).size(), 1);
    available.clear();

    if (!program.isEmpty()) {
        QVERIFY(LoggingFiles::write(work() + "/wget/wget", program));
        QVERIFY(QFile::setPermissions(work() + "/wget/wget",
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const QString line = "History file not downloaded. The download program did not start for channel 2 "
                         "(History/HDX_History_Ch2): " + reason;
    {
        std::unique_ptr<DescriptorsUsedUp> full(descriptorsUsedUp ? new DescriptorsUsedUp : nullptr);
        for (int run = 1; run <= 11; ++run) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
            if (run == 1)
                controller.downloadFile("10.0.0.5", 1);
            else
                QVERIFY(fireRetry(controller));
            QCOMPARE(process(controller, 1)->state(), QProcess::NotRunning);
            QVERIFY(!deadline(controller, 1)->isActive());
            QCOMPARE(controller.findChildren<QTimer*>("retryTimer").size(), 1);
        }
        // The retry after the eleventh failure gives up.
        QVERIFY(fireRetry(controller));
        QVERIFY(controller.findChildren<QTimer*>("retryTimer").isEmpty());
    }
    QCOMPARE(stubCalls(work()).size(), 1);
    QCOMPARE(available.count(), 0);

    // A later request fails alike; once the program can start, its retry fetches the file.
    {
        std::unique_ptr<DescriptorsUsedUp> full(descriptorsUsedUp ? new DescriptorsUsedUp : nullptr);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
        controller.downloadFile("10.0.0.6", 1);
    }
    QVERIFY(writeDownloadStub(work()));
    QVERIFY(fireRetry(controller));
    QVERIFY(finishRun(controller, 1));
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.first().first().toInt(), 1);
    QCOMPARE(stubCalls(work()).size(), 2);
    QCOMPARE(stubCalls(work()).last(), QStringList({"-T10", "-P" + work() + "/History/.download/", "http://10.0.0.6/HDX_History_Ch2"}));
}

QTEST_GUILESS_MAIN(TestHistoryFileController)
#include "tst_historyfilecontroller.moc"
