#include <QtTest>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "KeptTemporaryDir.h"
#include "logging/BufferedRecorder.h"

// The cost of one record in a full log, of the atomic save of every communication log, of taking over
// fourteen large logs at start (time, and growth of the peak resident memory), and the bytes an hour of the
// logs' writes sends to the volume.
class BenchCommunicationLogs : public QObject
{
    Q_OBJECT
private slots:
    void addRecordAtTheLimit();
    void saveFourteenFullLogs();
    void takeOverFourteenLargeLogs();
    void bytesWrittenInAnHour();
};

namespace {
const QString text80 = QString(78, QLatin1Char('x')) + QStringLiteral("\r\n");

// Fourteen logs in the folder, each full of 500 records of 80 characters, not yet written.
std::vector<std::unique_ptr<BufferedRecorder>> fourteenFullLogs(const QString& folder)
{
    std::vector<std::unique_ptr<BufferedRecorder>> logs;
    for (int i = 0; i < 14; ++i) {
        logs.emplace_back(new BufferedRecorder(folder + "/log" + QString::number(i) + ".txt", 500));
        for (int r = 0; r < 500; ++r)
            logs.back()->addRecord(text80);
    }
    return logs;
}
}

void BenchCommunicationLogs::addRecordAtTheLimit()
{
    KeptTemporaryDir dir;
    BufferedRecorder recorder(dir.path() + "/NMEA_UDP.txt", 500);
    for (int i = 0; i < 500; ++i)
        recorder.addRecord(text80);
    // Every record added now also trims the oldest.
    QBENCHMARK {
        recorder.addRecord(text80);
    }
}

void BenchCommunicationLogs::saveFourteenFullLogs()
{
    KeptTemporaryDir dir;
    std::vector<std::unique_ptr<BufferedRecorder>> logs = fourteenFullLogs(dir.path());
    QBENCHMARK {
        for (auto& log : logs)
            log->flushToFile();
    }
}

namespace {
// The number behind "<field>:" in a file of /proc/self ("status", "io"); -1 where there is none.
qint64 procNumber(const QString& file, const QByteArray& field)
{
    QFile proc("/proc/self/" + file);
    if (!proc.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : proc.readAll().split('\n')) {
        if (line.startsWith(field + ":"))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// "VmHWM" or "VmRSS" of this process, in kB.
qint64 memoryKb(const QByteArray& field)
{
    return procNumber("status", field);
}

// "write_bytes", "cancelled_write_bytes": bytes this process sent, or took back before they were sent, to the
// storage under its files; -1 where the kernel does not count them.
qint64 ioBytes(const QByteArray& field)
{
    return procNumber("io", field);
}

// Bytes the block device holding the folder has written since it came up, journal and metadata included, by
// every process; -1 where it has no counts (a tmpfs).
qint64 deviceBytesWritten(const QString& folder)
{
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    QFile counts(QStringLiteral("/sys/dev/block/%1:%2/stat").arg(major(info.st_dev)).arg(minor(info.st_dev)));
    if (!counts.open(QIODevice::ReadOnly))
        return -1;
    // The seventh count: sectors written, of 512 bytes.
    const QList<QByteArray> fields = counts.readAll().simplified().split(' ');
    return fields.size() > 6 ? fields.at(6).toLongLong() * 512 : -1;
}
}

// Fourteen logs of 32 MB of records of 64 KiB, each holding line ends: the end of each is taken over.
void BenchCommunicationLogs::takeOverFourteenLargeLogs()
{
    KeptTemporaryDir dir;
    const QByteArray record = "05-Mar-2019_14:07:09 (UTC) >> 82: " + QByteArray(65536, 'd') + "\r\n<<";
    const int records = 32 * 1000 * 1000 / record.size();
    for (int i = 0; i < 14; ++i) {
        QFile file(dir.path() + "/log" + QString::number(i) + ".txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int r = 0; r < records; ++r)
            QCOMPARE(file.write(record), qint64(record.size()));
    }
    std::vector<std::unique_ptr<BufferedRecorder>> logs;
    // The peak starts again from the resident memory now.
    QFile clear("/proc/self/clear_refs");
    const bool peakReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const qint64 before = memoryKb(peakReset ? "VmHWM" : "VmRSS");
    QBENCHMARK_ONCE {
        for (int i = 0; i < 14; ++i)
            logs.emplace_back(new BufferedRecorder(dir.path() + "/log" + QString::number(i) + ".txt", 500));
    }
    const qint64 after = memoryKb("VmHWM");
    qInfo("Peak resident memory grew by %lld kB taking over 14 logs", after - before);
}

// An hour of the fourteen communication logs, full, each taking a sentence a second, written as the unit writes
// them: every 60 s in turn, every eleventh time regardless of change. After each minute the volume is synced, as
// the kernel's write-back would have done within it, so no write is taken back before it reaches the volume.
// It prints what this process wrote to its files and what the volume wrote, journal included: run it in a
// folder on a volume of its own (TMPDIR, which KeptTemporaryDir follows), as on a fresh ext4 image on a loop
// device, or the volume's figure counts every other writer too; a tmpfs counts nothing.
void BenchCommunicationLogs::bytesWrittenInAnHour()
{
    const int writePeriodSeconds = 60;
    const int writesBetweenSaves = 10;
    KeptTemporaryDir dir;
    std::vector<std::unique_ptr<BufferedRecorder>> logs = fourteenFullLogs(dir.path());
    for (auto& log : logs)
        log->flushToFile();
    const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(folder >= 0);
    QVERIFY(::syncfs(folder) == 0);
    const qint64 deviceBefore = deviceBytesWritten(dir.path());
    const qint64 writtenBefore = ioBytes("write_bytes");
    const qint64 cancelledBefore = ioBytes("cancelled_write_bytes");
    qint64 handedOver = 0;
    int ticks = 0;
    for (int minute = 0; minute < 60; ++minute) {
        for (auto& log : logs) {
            for (int second = 0; second < writePeriodSeconds; ++second)
                log->addRecord(text80);
        }
        const bool whole = ++ticks > writesBetweenSaves;
        if (whole)
            ticks = 0;
        for (auto& log : logs) {
            if (whole)
                log->flushToFile();
            else
                log->writeToFile();
            handedOver += QFileInfo(log->getFilePath()).size();
        }
        QVERIFY(::syncfs(folder) == 0);
    }
    ::close(folder);
    qInfo("An hour of 14 full logs: %lld bytes handed to the files, %lld bytes written under them (%lld taken "
          "back before they reached the volume), %lld bytes written by the volume",
          handedOver, ioBytes("write_bytes") - writtenBefore, ioBytes("cancelled_write_bytes") - cancelledBefore,
          deviceBytesWritten(dir.path()) - deviceBefore);
}

QTEST_GUILESS_MAIN(BenchCommunicationLogs)
#include "bench_communicationlogs.moc"
