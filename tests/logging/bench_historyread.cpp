#include <QtTest>

#include "HistoryFixtures.h"
#include "KeptTemporaryDir.h"
#include "logging/HistoryLogger.h"

using namespace HistoryFiles;

// Reloading a channel's history in the GUI thread: a day of points (8640, with a mark every 100 points and a
// "Reboot" mark) and a "_short" file of 60 points, read and given their drawing times. Target: 50 ms.
class BenchHistoryRead : public QObject
{
    Q_OBJECT
private slots:
    void readFromFile();
};

void BenchHistoryRead::readFromFile()
{
    KeptTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + "/HDX_History_Ch1";
    const QDateTime start(QDate(2020, 6, 1), QTime(0, 0), Qt::UTC);
    QList<BasicHistoryPoint> day;
    for (int i = 0; i < 8640; ++i) {
        day << dataPoint(start.addSecs(10 * i), float(i % 500));
        if (i % 100 == 0)
            day << markPoint(start.addSecs(10 * i + 5), i == 4000 ? "Reboot" : "Manual");
    }
    QList<BasicHistoryPoint> lastMinutes;
    for (int i = 0; i < 60; ++i)
        lastMinutes << dataPoint(start.addSecs(86400 + 10 * i));
    QVERIFY(writeHistoryFile(path, day));
    QVERIFY(writeHistoryFile(path + "_short", lastMinutes));

    HistoryLogger logger(1, true, path);
    QBENCHMARK {
        logger.readFromFile();
    }
    QCOMPARE(logger.historySize(), day.size() + 60);
    QVERIFY(logger.getHistory().first().drawingTime.isValid());
}

QTEST_GUILESS_MAIN(BenchHistoryRead)
#include "bench_historyread.moc"
