#include <QtTest>

#include <memory>

#include "HistoryContainerFixture.h"
#include "HistoryFixtures.h"
#include "HistoryViewFixture.h"
#include "KeptTemporaryDir.h"
#include "ResidentMemory.h"
#include "logging/ESHistoryModel.h"
#include "logging/ESHistoryWidget.h"
#include "logging/HistoryLogger.h"

// The history views in the GUI thread. A redraw of the graph with a day of points and 200 marks at
// 800 x 448 (target 10 ms), and the reload chain of a day: reading the history file, then the graph and
// both table models rebuilt through completeHistoryChanged (target 100 ms). And the memory a channel's
// history holds when it is full: its logger with a day of points and the most marks, its graph and its table
// model (bytes, in a Release build).
class BenchHistoryViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void redraw();
    void reloadChain();
    void fullChannelBytes();

private:
    static QList<BasicHistoryPoint> day();
};

void BenchHistoryViews::initTestCase()
{
    HistoryView::resetSettings();
}

QList<BasicHistoryPoint> BenchHistoryViews::day()
{
    const QDateTime start = HistoryView::newest().addSecs(-10 * (HistoryLogger::maxDataPoints - 1));
    QList<BasicHistoryPoint> points;
    for (int i = 0; i < HistoryLogger::maxDataPoints; ++i) {
        const float depth = float(8.0 + (i % 700) / 100.0);
        points << HistoryView::point(start.addSecs(10 * i), depth, depth - 1.5f, depth + 2.5f);
        if (i % 43 == 0 && i / 43 < 200)
            points << HistoryView::mark(start.addSecs(10 * i + 5), QStringLiteral("Manual %1").arg(i));
    }
    return points;
}

void BenchHistoryViews::redraw()
{
    HistoryLogger logger(0, true, QStringLiteral("history_ch1"));
    for (const BasicHistoryPoint& point : day()) {
        if (point.mark.isMark)
            logger.addMarkData(point);
        else
            logger.addHistoryData(point);
    }
    ESHistoryWidget graph;
    graph.resize(800, 448);
    graph.setChannel(0);
    graph.setHistoryLogger(&logger);
    graph.show();
    QCOMPARE(graph.pointCount(), HistoryLogger::maxDataPoints);
    QBENCHMARK {
        graph.changeRange(QStringLiteral("20"));
    }
}

void BenchHistoryViews::reloadChain()
{
    KeptTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + "/HDX_History_Ch1";
    QVERIFY(HistoryFiles::writeHistoryFile(path, day()));

    HistoryLogger logger(0, true, path);
    ESHistoryWidget graph;
    graph.resize(800, 448);
    graph.setChannel(0);
    graph.setHistoryLogger(&logger);
    graph.show();
    ESHistoryModel channel1(0);
    ESHistoryModel channel2(1);
    channel1.setHistoryLogger(&logger);
    channel2.setHistoryLogger(&logger);
    QBENCHMARK {
        logger.readFromFile();
        QVERIFY(HistoryTimers::fire(&logger, QStringLiteral("readDelayTimer"), HistoryLogger::readDelayMs));
    }
    QCOMPARE(graph.pointCount(), HistoryLogger::maxDataPoints);
    QCOMPARE(channel1.rowCount(), HistoryLogger::maxDataPoints / 6 + 200);
}


void BenchHistoryViews::fullChannelBytes()
{
    const QDateTime start = HistoryView::newest().addSecs(-10 * (HistoryLogger::maxDataPoints - 1));
    const qint64 before = heapInUse();
    {
        auto logger = std::make_unique<HistoryLogger>(0, true, QStringLiteral("history_ch1"));
        auto graph = std::make_unique<ESHistoryWidget>();
        graph->setChannel(0);
        graph->setHistoryLogger(logger.get());
        auto model = std::make_unique<ESHistoryModel>(0);
        model->setHistoryLogger(logger.get());
        const int markEvery = HistoryLogger::maxDataPoints / HistoryLogger::maxMarkPoints;
        for (int i = 0; i < HistoryLogger::maxDataPoints; ++i) {
            const float depth = float(8.0 + (i % 700) / 100.0);
            logger->addHistoryData(HistoryView::point(start.addSecs(10 * i), depth, depth - 1.5f, depth + 2.5f));
            if (i % markEvery == 0)
                logger->addMarkData(HistoryView::mark(start.addSecs(10 * i + 5), QStringLiteral("Manual %1").arg(i)));
        }
        QCOMPARE(logger->historySize(), HistoryLogger::maxDataPoints + HistoryLogger::maxMarkPoints);
        QCOMPARE(graph->pointCount(), HistoryLogger::maxDataPoints);
        const qint64 held = heapInUse() - before;
        QTest::setBenchmarkResult(qreal(held), QTest::BytesAllocated);
    }
}

QTEST_MAIN(BenchHistoryViews)
#include "bench_historyviews.moc"
