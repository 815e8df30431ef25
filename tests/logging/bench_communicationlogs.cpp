#include <QtTest>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "logging/BufferedRecorder.h"

// The cost of one record in a full log and of the atomic save of every communication log.
class BenchCommunicationLogs : public QObject
{
    Q_OBJECT
private slots:
    void addRecordAtTheLimit();
    void saveFourteenFullLogs();
};

namespace {
const QString text80 = QString(78, QLatin1Char('x')) + QStringLiteral("\r\n");
}

void BenchCommunicationLogs::addRecordAtTheLimit()
{
    QTemporaryDir dir;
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
    QTemporaryDir dir;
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

QTEST_GUILESS_MAIN(BenchCommunicationLogs)
#include "bench_communicationlogs.moc"
