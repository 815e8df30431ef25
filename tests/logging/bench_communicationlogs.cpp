#include <QtTest>

#include <memory>
#include <vector>

#include "KeptTemporaryDir.h"
#include "logging/BufferedRecorder.h"

// The cost of one record in a full log, of the atomic save of every communication log, and of taking over
// fourteen large logs at start (time, and growth of the peak resident memory).
class BenchCommunicationLogs : public QObject
{
    Q_OBJECT
private slots:
    void addRecordAtTheLimit();
    void saveFourteenFullLogs();
    void takeOverFourteenLargeLogs();
};

namespace {
const QString text80 = QString(78, QLatin1Char('x')) + QStringLiteral("\r\n");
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
    std::vector<std::unique_ptr<BufferedRecorder>> logs;
    for (int i = 0; i < 14; ++i) {
        logs.emplace_back(new BufferedRecorder(dir.path() + "/log" + QString::number(i) + ".txt", 500));
        for (int r = 0; r < 500; ++r)
            logs.back()->addRecord(text80);
    }
    QBENCHMARK {
        for (auto& log : logs)
            log->flushToFile();
    }
}

namespace {
// "VmHWM" or "VmRSS" of this process, in kB.
qint64 memoryKb(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ":"))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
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

QTEST_GUILESS_MAIN(BenchCommunicationLogs)
#include "bench_communicationlogs.moc"
