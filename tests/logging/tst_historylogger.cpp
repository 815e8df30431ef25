/*
 * Drives a HistoryLogger on its own, with data points and marks added in memory and with history
 * files written to disk and read by readFromFile(). The outcome is taken from the logger's
 * signals, caught by QSignalSpy, and from the list returned by getHistory(). Many tests give a
 * data point its index as depth, so a depth found later tells which points are there and which
 * have left. The tests share one file path, so both files are removed before each test, and a test
 * that reads files has to write them before the read.
 */
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include "HistoryFixtures.h"
#include "LoggingFixtures.h"
#include "logging/HistoryLogger.h"

using namespace HistoryFiles;

// The depth history of one channel in memory: the window of data points with its marks, the long-term
// batches, recording switched off, and the reload from the history file and its "_short" companion.
class TestHistoryLogger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowAndBatches();
    void marksLeaveWithTheirDataPoint();
    void marksAloneNeitherTrimNorCount();
    void recordingOffFreezesTheHistory();
    void batchWhileRecordingOff_data();
    void batchWhileRecordingOff();
    void readWithoutFiles();
    void drawingTimes();
    void headerErrorsDropThatFile_data();
    void headerErrorsDropThatFile();
    void fetchedFileCutOrLying_data();
    void fetchedFileCutOrLying();
    void lastDataPointOfMarksOnly();
    void shortHistoryUntil86400Points();
    void readingEmptiesTheNotRecordedList();
    void markFloodKeepsTheNewestMarks_data();
    void markFloodKeepsTheNewestMarks();
    void readMarksBeyondTheBound();
    void readDataPointsBeyondTheBoundUntilTheNextPoint();
    void refusedFiles_data();
    void refusedFiles();

private:
    // The path is handed to the logger: recordingOffFreezesTheHistory() passes this same one with
    // channel 2. The companion file is this path with "_short" appended.
    QString historyPath() const { return QDir::currentPath() + "/History/HDX_History_Ch1"; }
    static void fireReadDelay(HistoryLogger& logger);
};

namespace {
// UTC keeps the ten-second steps even, as no change to or from summer time can fall between two
// points.
const QDateTime start(QDate(2020, 6, 1), QTime(0, 0, 0), Qt::UTC);

// Time of the i-th ten-second step: nth(6) is 00:01:00 and nth(8640) is midnight of the next day,
// so 8640 points span 24 hours. The 10LL makes the product 64 bits wide.
QDateTime nth(int i)
{
    return start.addSecs(10LL * i);
}
}

// Runs before each row of a data-driven test too. remove() just returns false where there is no
// file, so its result is not checked.
void TestHistoryLogger::init()
{
    QFile::remove(historyPath());
    QFile::remove(historyPath() + "_short");
}

void TestHistoryLogger::cleanup()
{
    // A clock fixed by one test would otherwise stay in force for the next.
    setSystemUtcClock(nullptr);
}

// Ends the five-second delay after a read without waiting for it. A failing check returns from
// this helper only: the test is marked as failed, but the caller goes on.
void TestHistoryLogger::fireReadDelay(HistoryLogger& logger)
{
    const QList<QTimer*> timers = logger.findChildren<QTimer*>("readDelayTimer");
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), 5000);
    QVERIFY(timers.first()->isSingleShot() && timers.first()->isActive());
    // timeout is a private signal of QTimer and cannot be emitted from here, but it can be invoked
    // by name. The direct connection makes its handlers run before this call returns.
    QMetaObject::invokeMethod(timers.first(), "timeout", Qt::DirectConnection);
}

// The window holds 8640 data points and a batch goes out after each 8640 received, so the window
// has been renewed completely from one batch to the next: points 0 to 8639 go into the first, 8640
// to 17279 into the second, without overlap or gap.
void TestHistoryLogger::windowAndBatches()
{
    HistoryLogger logger(1, true, historyPath());
    QSignalSpy batches(&logger, &HistoryLogger::dataForLongTermReady);
    QSignalSpy points(&logger, &HistoryLogger::newHistoryPointSig);
    for (int i = 0; i < 8639; ++i)
        logger.addHistoryData(dataPoint(nth(i), float(i)));
    QCOMPARE(batches.count(), 0);
    logger.addHistoryData(dataPoint(nth(8639), 8639.0f));
    QCOMPARE(batches.count(), 1);
    const auto batch = batches.first().first().value<QList<BasicHistoryPoint>>();
    QCOMPARE(batch.size(), 8640);
    QCOMPARE(batch.first().depths[0], 0.0f);

    // The 8641st data point pushes out point 0, so the size stays the same and the oldest depth
    // becomes 1. The points are signalled one by one, whether or not they trim the window.
    logger.addHistoryData(dataPoint(nth(8640), 8640.0f));
    QCOMPARE(logger.historySize(), 8640);
    QCOMPARE(logger.getHistory().first().depths[0], 1.0f);
    QCOMPARE(logger.lastPoint().depths[0], 8640.0f);
    QCOMPARE(points.count(), 8641);
    QCOMPARE(points.last().first().value<BasicHistoryPoint>().depths[0], 8640.0f);

    // Together with point 8640 these make 8639 since the first batch, one short of the next; point
    // 17279 completes it.
    for (int i = 8641; i < 17279; ++i)
        logger.addHistoryData(dataPoint(nth(i), float(i)));
    QCOMPARE(batches.count(), 1);
    logger.addHistoryData(dataPoint(nth(17279), 17279.0f));
    QCOMPARE(batches.count(), 2);
    const auto second = batches.last().first().value<QList<BasicHistoryPoint>>();
    QCOMPARE(second.size(), 8640);
    QCOMPARE(second.first().depths[0], 8640.0f);
}

// When a data point leaves the window, the marks older than it leave too. A mark that follows it
// stays, even as the oldest entry of the list.
void TestHistoryLogger::marksLeaveWithTheirDataPoint()
{
    HistoryLogger logger(1, true, historyPath());
    QSignalSpy marks(&logger, &HistoryLogger::newMarkPointSig);
    logger.addMarkData(markPoint(nth(0), "before"));
    logger.addHistoryData(dataPoint(nth(1), 0.0f));
    logger.addHistoryData(dataPoint(nth(2), 1.0f));
    logger.addMarkData(markPoint(nth(3), "between"));
    logger.addHistoryData(dataPoint(nth(4), 2.0f));
    QCOMPARE(marks.count(), 2);
    // With 0, 1 and 2 already added this makes 8641 data points, one more than the window holds,
    // so a single data point leaves.
    for (int i = 3; i <= 8640; ++i)
        logger.addHistoryData(dataPoint(nth(2 + i), float(i)));
    // The oldest data point left, and the mark older than it with it.
    const QList<BasicHistoryPoint> history = logger.getHistory();
    // 8640 data points and the mark "between", which takes no place in the window.
    QCOMPARE(history.size(), 8641);
    QCOMPARE(history.at(0).depths[0], 1.0f);
    QCOMPARE(history.at(1).mark.text, QString("between"));
    QVERIFY(history.at(1).mark.isMark);
    QCOMPARE(markTexts(history).filter("before").size(), 0);

    // The mark is now the oldest point; it stays until the data point after it leaves.
    logger.addHistoryData(dataPoint(nth(9000), 9000.0f));
    QCOMPARE(logger.getHistory().first().mark.text, QString("between"));
    QCOMPARE(logger.getHistory().at(1).depths[0], 2.0f);
    // Pushes out data point 2 and the mark ahead of it. With no mark left, the size is that of the
    // window again.
    logger.addHistoryData(dataPoint(nth(9001), 9001.0f));
    QCOMPARE(logger.getHistory().first().depths[0], 3.0f);
    QCOMPARE(logger.historySize(), 8640);
}

// Marks do not bring a batch closer, but they are part of the one that is sent: 100 marks and 8640
// data points make 8740.
void TestHistoryLogger::marksAloneNeitherTrimNorCount()
{
    HistoryLogger logger(1, true, historyPath());
    QSignalSpy batches(&logger, &HistoryLogger::dataForLongTermReady);
    for (int i = 0; i < 100; ++i)
        logger.addMarkData(markPoint(nth(i), "Manual"));
    QCOMPARE(logger.historySize(), 100);
    // After this loop the list holds 8739 points, more than a batch needs, but only 8639 of them
    // are data points.
    for (int i = 0; i < 8639; ++i)
        logger.addHistoryData(dataPoint(nth(100 + i)));
    QCOMPARE(batches.count(), 0);
    logger.addHistoryData(dataPoint(nth(8739)));
    QCOMPARE(batches.count(), 1);
    QCOMPARE(batches.first().first().value<QList<BasicHistoryPoint>>().size(), 8740);
    QCOMPARE(logger.historySize(), 8740);
}

// While recording is off, neither data points nor marks reach the visible history or the signals.
// Switching it on again does not bring them back: the list goes on with the first point recorded
// afterwards.
void TestHistoryLogger::recordingOffFreezesTheHistory()
{
    HistoryLogger logger(2, true, historyPath());
    logger.addHistoryData(dataPoint(nth(0), 1.0f));
    logger.addMarkData(markPoint(nth(1), "Manual"));
    logger.setRecordingOn(false);
    QSignalSpy points(&logger, &HistoryLogger::newHistoryPointSig);
    QSignalSpy marks(&logger, &HistoryLogger::newMarkPointSig);
    // 9000 points exceed the window of 8640, so the recorded point would be gone if these took
    // part in the trimming.
    for (int i = 0; i < 9000; ++i)
        logger.addHistoryData(dataPoint(nth(2 + i), 2.0f));
    logger.addMarkData(markPoint(nth(9002), "Alarm"));
    QCOMPARE(points.count(), 0);
    QCOMPARE(marks.count(), 0);
    QCOMPARE(firstDepths(logger.getHistory()), QList<float>({1.0f, noHistoryValue()}));
    // The newest entry is a mark, so lastDataPoint() has to step back over it to reach the depth
    // 1.
    QCOMPARE(logger.lastDataPoint().depths[0], 1.0f);

    logger.setRecordingOn(true);
    logger.addHistoryData(dataPoint(nth(9003), 3.0f));
    QCOMPARE(firstDepths(logger.getHistory()), QList<float>({1.0f, noHistoryValue(), 3.0f}));
    QCOMPARE(points.count(), 1);
}

// The gap is the time from the last recorded point to the first one not recorded, in whole tens of
// seconds, cut off and not rounded: 125 s give 12 and 9 s give 0. With an empty history there is
// nothing to measure from and it stays 0.
void TestHistoryLogger::batchWhileRecordingOff_data()
{
    QTest::addColumn<QList<QDateTime>>("recorded");
    QTest::addColumn<QDateTime>("firstNotRecorded");
    QTest::addColumn<int>("gap");

    QTest::newRow("empty history: the list unchanged") << QList<QDateTime>() << utc(10, 2, 5) << 0;
    QTest::newRow("2 min 5 s after the history") << QList<QDateTime>({utc(9, 59, 50), utc(10, 0, 0)}) << utc(10, 2, 5) << 12;
    QTest::newRow("9 s after") << QList<QDateTime>({utc(10, 0, 0)}) << utc(10, 0, 9) << 0;
}

// Batches go out while recording is off as well. Such a batch joins the recorded history with the
// points kept aside since, and the first of those carries the gap between the two parts.
void TestHistoryLogger::batchWhileRecordingOff()
{
    QFETCH(QList<QDateTime>, recorded);
    QFETCH(QDateTime, firstNotRecorded);
    QFETCH(int, gap);

    HistoryLogger logger(1, true, historyPath());
    QSignalSpy batches(&logger, &HistoryLogger::dataForLongTermReady);
    for (const QDateTime& time : recorded)
        logger.addHistoryData(dataPoint(time, 1.0f));
    logger.setRecordingOn(false);
    logger.addHistoryData(dataPoint(firstNotRecorded, 2.0f));
    // Recorded points and points kept aside count together. With two recorded points 8640 - 2 - 1
    // = 8637 follow the first one not recorded, and the last of them completes the batch.
    const int remaining = 8640 - recorded.size() - 1;
    for (int i = 1; i <= remaining; ++i)
        logger.addHistoryData(dataPoint(firstNotRecorded.addSecs(10 * i), 3.0f));
    QCOMPARE(batches.count(), 1);

    const auto batch = batches.first().first().value<QList<BasicHistoryPoint>>();
    QCOMPARE(batch.size(), 8640);
    const int first = recorded.size();
    QCOMPARE(batch.at(first).depths[0], 2.0f);
    QCOMPARE(batch.at(first).gapTenSeconds, gap);
    // The gap may stand at the seam alone; a value at another index would stretch the time line a
    // second time.
    for (int i = 0; i < batch.size(); ++i) {
        if (i != first)
            QCOMPARE(batch.at(i).gapTenSeconds, 0);
    }
    QCOMPARE(logger.historySize(), recorded.size());
}

// Reading replaces the history instead of adding to it, so without files the point added before is
// gone too. The change is announced only when the delay after the read has run out.
void TestHistoryLogger::readWithoutFiles()
{
    HistoryLogger logger(1, true, historyPath());
    logger.addHistoryData(dataPoint(nth(0)));
    QSignalSpy changed(&logger, &HistoryLogger::completeHistoryChanged);
    logger.readFromFile();
    QCOMPARE(logger.historySize(), 0);
    QCOMPARE(changed.count(), 0);
    fireReadDelay(logger);
    QCOMPARE(changed.count(), 1);
    // No event loop runs between the timeout and this line, so a timer merely handed to
    // deleteLater() would still be found. It has to be gone when its handler returns.
    QVERIFY(logger.findChildren<QTimer*>("readDelayTimer").isEmpty());
}

// The newest point is drawn at the current time: 09:00:10 moves by 4:50 to 09:05:00, and the
// "Reboot" mark moves with it to 09:04:50. The points before the mark move by 1:04:50, so that
// 08:00:10 meets the point after the mark at 09:05:00 and the hour without data takes no room.
void TestHistoryLogger::drawingTimes()
{
    QVERIFY(writeHistoryFile(historyPath(), {dataPoint(utc(8, 0, 0)), dataPoint(utc(8, 0, 10)),
                                             markPoint(utc(9, 0, 0), "Reboot"), dataPoint(utc(9, 0, 10))}));
    // The drawing times are reckoned from the current time during the read, so the clock has to
    // stand still before it.
    LoggingFiles::fixClock(utc(9, 5, 0));
    HistoryLogger logger(1, true, historyPath());
    logger.readFromFile();
    const QList<BasicHistoryPoint> history = logger.getHistory();
    QCOMPARE(history.size(), 4);
    QList<QDateTime> drawn;
    for (const BasicHistoryPoint& point : history)
        drawn << point.drawingTime.toUTC();
    QCOMPARE(drawn, QList<QDateTime>({utc(9, 4, 50), utc(9, 5, 0), utc(9, 4, 50), utc(9, 5, 0)}));
    QVERIFY(history.at(2).mark.isMark);
    QVERIFY(!history.at(3).mark.isMark);

    // Points added later keep no drawing time.
    logger.addHistoryData(dataPoint(utc(9, 5, 10)));
    QVERIFY(!logger.lastPoint().drawingTime.isValid());
}

// Each file's header is judged by itself. Depths 1 and 2 lie in the main file and 3 in the short
// one, so the depths left show which file was dropped.
void TestHistoryLogger::headerErrorsDropThatFile_data()
{
    QTest::addColumn<QString>("mainToken");
    QTest::addColumn<int>("mainMinor");
    QTest::addColumn<QString>("shortToken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<float>>("depths");

    const QString good = historyFileToken();
    QTest::newRow("short file with a wrong token") << good << 1 << QString("Trelvik HDXx00 history") << "Short history file header error: Wrong Token" << QList<float>({1.0f, 2.0f});
    // The token is right in this row; the other minor version is enough to drop the file.
    QTest::newRow("main file with minor version 2") << good << 2 << good << "History file header error: Wrong Minor Version" << QList<float>({3.0f});
    QTest::newRow("main file of another kind") << QString("Other History") << 1 << good << "History file header error: Wrong Token" << QList<float>({3.0f});
}

void TestHistoryLogger::headerErrorsDropThatFile()
{
    QFETCH(QString, mainToken);
    QFETCH(int, mainMinor);
    QFETCH(QString, shortToken);
    QFETCH(QString, message);
    QFETCH(QList<float>, depths);

    QVERIFY(writeHistoryFile(historyPath(), {dataPoint(utc(8, 0, 0), 1.0f), dataPoint(utc(8, 0, 10), 2.0f)}, 0,
                             mainToken, mainMinor));
    QVERIFY(writeHistoryFile(historyPath() + "_short", {dataPoint(utc(8, 0, 20), 3.0f)}, 0, shortToken));
    HistoryLogger logger(1, true, historyPath());
    // Besides hiding the message, ignoreMessage() demands it: the test fails if it does not come.
    // It has to be set up before the read that prints it.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    logger.readFromFile();
    QCOMPARE(firstDepths(logger.getHistory()), depths);
}

void TestHistoryLogger::fetchedFileCutOrLying_data()
{
    QTest::addColumn<int>("cutBytes");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QList<float>>("depths");
    // Header 90 bytes, count 4, points of 113 bytes.
    QTest::newRow("whole") << 0 << 3u << QList<float>({1.0f, 2.0f, 3.0f});
    // The whole file has 90 + 4 + 3 * 113 = 433 bytes. With 428 left, the third point has 108 of
    // its 113 bytes and is dropped entirely.
    QTest::newRow("last point cut") << 5 << 3u << QList<float>({1.0f, 2.0f});
    // Cutting 319 bytes leaves 114: the header, the count and 20 bytes of the first point.
    QTest::newRow("cut inside the first point") << 3 * 113 - 20 << 3u << QList<float>();
    // The count is only an upper bound: reading ends with the data, and the three complete points
    // are kept.
    QTest::newRow("count far above the points") << 0 << 0xFFFFFFF0u << QList<float>({1.0f, 2.0f, 3.0f});
}

void TestHistoryLogger::fetchedFileCutOrLying()
{
    QFETCH(int, cutBytes);
    QFETCH(quint32, count);
    QFETCH(QList<float>, depths);
    QVERIFY(writeHistoryFile(historyPath(), {dataPoint(utc(8, 0, 0), 1.0f), dataPoint(utc(8, 0, 10), 2.0f),
                                             dataPoint(utc(8, 0, 20), 3.0f)}));
    QFile file(historyPath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The count follows the 90-byte header. A quint32 fills exactly its four bytes, so the points
    // behind it stay as they are.
    QVERIFY(file.seek(90));
    QDataStream(&file) << count;
    QVERIFY(file.resize(file.size() - cutBytes));
    file.close();

    HistoryLogger logger(1, true, historyPath());
    logger.readFromFile();
    QCOMPARE(firstDepths(logger.getHistory()), depths);
    // No entry may remain from a point that could be read only in part.
    for (const BasicHistoryPoint& point : logger.getHistory())
        QVERIFY(point.time.isValid());
}

// Without any data point, lastDataPoint() does not fall back on the mark: it gives a point without
// values, stamped with the current time.
void TestHistoryLogger::lastDataPointOfMarksOnly()
{
    LoggingFiles::fixClock(utc(12, 30, 0));
    HistoryLogger logger(1, true, historyPath());
    logger.addMarkData(markPoint(utc(12, 0, 0), "Manual"));
    const BasicHistoryPoint point = logger.lastDataPoint();
    QCOMPARE(point.time.toUTC(), utc(12, 30, 0));
    QCOMPARE(point.mark.text, QString(""));
    QVERIFY(!point.mark.isMark);
    QVERIFY(point.depths == HistoryDepths());
    QVERIFY(point.position == HistoryPosition());
    QVERIFY(point.speeds == HistorySpeeds());
}

// The history counts as short until 86400 data points have been recorded, ten days at ten-second
// steps. The list cannot tell this, as it keeps 8640 data points at most.
void TestHistoryLogger::shortHistoryUntil86400Points()
{
    HistoryLogger logger(1, true, historyPath());
    for (int i = 0; i < 86399; ++i)
        logger.addHistoryData(dataPoint(nth(i)));
    QVERIFY(logger.isHistoryShort());
    // Points received while recording is off do not count.
    logger.setRecordingOn(false);
    logger.addHistoryData(dataPoint(nth(86399)));
    QVERIFY(logger.isHistoryShort());
    logger.setRecordingOn(true);
    // The 86400th recorded point: 86399 from the loop and this one, with the one received in
    // between left out.
    logger.addHistoryData(dataPoint(nth(86400)));
    QVERIFY(!logger.isHistoryShort());
    // One point past the threshold, then a read that finds no file: the list is emptied, but the
    // history is not taken for short again.
    logger.addHistoryData(dataPoint(nth(86401)));
    logger.readFromFile();
    QVERIFY(!logger.isHistoryShort());
}

// A read drops the points kept aside while recording was off, but the count towards the next batch
// runs on.
void TestHistoryLogger::readingEmptiesTheNotRecordedList()
{
    QVERIFY(writeHistoryFile(historyPath(), {dataPoint(utc(8, 0, 0), -1.0f), markPoint(utc(8, 0, 5), "Manual")}));
    HistoryLogger logger(1, false, historyPath());
    QSignalSpy batches(&logger, &HistoryLogger::dataForLongTermReady);
    // A full not-recorded list and 3000 points towards the next batch.
    for (int i = 0; i < 8640 + 3000; ++i)
        logger.addHistoryData(dataPoint(nth(i), 0.0f));
    QCOMPARE(batches.count(), 1);
    logger.readFromFile();
    QCOMPARE(logger.historySize(), 2);
    // The 3000 points counted before the read and these 5640 make 8640, so the batch is due at the
    // last of them.
    for (int i = 0; i < 5640; ++i)
        logger.addHistoryData(dataPoint(utc(9, 0, 0).addSecs(10 * i), float(i)));
    QCOMPARE(batches.count(), 2);
    const auto batch = batches.last().first().value<QList<BasicHistoryPoint>>();
    // The two points of the file and those received after the read. The 3000 received before it
    // are missing, although they were counted.
    QCOMPARE(batch.size(), 2 + 5640);
    QCOMPARE(batch.at(2).depths[0], 0.0f);
    QCOMPARE(batch.last().depths[0], 5639.0f);
}

void TestHistoryLogger::markFloodKeepsTheNewestMarks_data()
{
    // The flood runs against both lists in turn: the visible history and the one filled while
    // recording is off.
    QTest::addColumn<bool>("recording");
    QTest::newRow("recording") << true;
    QTest::newRow("recording off") << false;
}

// 100,000 received marks among a full window of data points: every data point stays, the marks are the
// newest 1000 in their order. The batch shows the list that is not visible while recording is off.
void TestHistoryLogger::markFloodKeepsTheNewestMarks()
{
    QFETCH(bool, recording);
    HistoryLogger logger(1, recording, historyPath());
    QSignalSpy batches(&logger, &HistoryLogger::dataForLongTermReady);
    for (int i = 0; i < 10; ++i)
        logger.addHistoryData(dataPoint(nth(i), float(i)));
    // These marks share one time, so their order in the list can only be that of their arrival.
    for (int i = 0; i < 100000; ++i)
        logger.addMarkData(markPoint(nth(10), "Mark " + QString::number(i)));
    for (int i = 10; i < 8640; ++i)
        logger.addHistoryData(dataPoint(nth(i), float(i)));

    QCOMPARE(batches.count(), 1);
    const auto batch = batches.first().first().value<QList<BasicHistoryPoint>>();
    QCOMPARE(batch.size(), 8640 + 1000);
    // Data points show as empty texts: ten before the marks and 8630 after them, with Mark 99000
    // to Mark 99999 in between.
    QStringList expected;
    for (int i = 0; i < 10; ++i)
        expected << QString();
    for (int i = 99000; i < 100000; ++i)
        expected << "Mark " + QString::number(i);
    for (int i = 10; i < 8640; ++i)
        expected << QString();
    QCOMPARE(markTexts(batch), expected);
    QCOMPARE(logger.historySize(), recording ? 9640 : 0);

    // A new mark pushes out the oldest mark, not a data point; a data point beyond the window still takes
    // the oldest data point.
    logger.addMarkData(markPoint(nth(8640), "Newest"));
    logger.addHistoryData(dataPoint(nth(8641), 8641.0f));
    if (recording) {
        const QList<BasicHistoryPoint> history = logger.getHistory();
        QCOMPARE(history.size(), 9640);
        QCOMPARE(history.first().depths[0], 1.0f);
        // Data point 0 and Mark 99000 have left. Data points 1 to 9 take the indexes 0 to 8, so
        // Mark 99001 stands at 9. After 999 marks and 8630 data points "Newest" follows at 9 + 999
        // + 8630 = 9638.
        QCOMPARE(history.at(9).mark.text, QString("Mark 99001"));
        QCOMPARE(history.at(9638).mark.text, QString("Newest"));
    }
}

// A history read from a file holds at most the newest 1000 marks; reading leaves the data points as they are.
void TestHistoryLogger::readMarksBeyondTheBound()
{
    QList<BasicHistoryPoint> points;
    // 1500 data points and 1500 marks take turns. The marks exceed their bound by 500, so "Reboot"
    // and Mark 1 to Mark 499 leave, and 1500 + 1000 = 2500 points remain.
    for (int i = 0; i < 1500; ++i) {
        points << dataPoint(nth(2 * i), float(i));
        points << markPoint(nth(2 * i + 1), i == 0 ? QString("Reboot") : "Mark " + QString::number(i));
    }
    QVERIFY(writeHistoryFile(historyPath(), points));
    HistoryLogger logger(1, true, historyPath());
    logger.readFromFile();
    const QList<BasicHistoryPoint> history = logger.getHistory();
    QCOMPARE(history.size(), 2500);
    QCOMPARE(history.first().depths[0], 0.0f);
    // "Reboot" stood between these two data points; with it gone they are neighbours.
    QCOMPARE(history.at(1).depths[0], 1.0f);
    QStringList marks = markTexts(history);
    marks.removeAll(QString());
    QCOMPARE(marks.size(), 1000);
    QCOMPARE(marks.first(), QString("Mark 500"));
    QCOMPARE(marks.last(), QString("Mark 1499"));
    // The drawing times were set before the oldest marks left: the "Reboot" mark still joins the data
    // points around it.
    QCOMPARE(history.at(0).drawingTime, history.at(1).drawingTime);
}

// Reading keeps every data point of both files, more than new points may leave (the files' size limit bounds them);
// the next recorded data point drops all beyond the bound at once.
void TestHistoryLogger::readDataPointsBeyondTheBoundUntilTheNextPoint()
{
    QList<BasicHistoryPoint> points;
    QList<BasicHistoryPoint> shortPoints;
    // The short file goes on where the main file ends, and its points are put after those of the
    // main file, so the list stays in the order of time.
    for (int i = 0; i < 8000; ++i)
        points << dataPoint(nth(i), float(i));
    for (int i = 8000; i < 12000; ++i)
        shortPoints << dataPoint(nth(i), float(i));
    QVERIFY(writeHistoryFile(historyPath(), points));
    QVERIFY(writeHistoryFile(historyPath() + "_short", shortPoints));
    HistoryLogger logger(1, true, historyPath());
    logger.readFromFile();
    QCOMPARE(logger.historySize(), 12000);
    QCOMPARE(logger.lastPoint().depths[0], 11999.0f);

    // This is the 12001st data point. With the window of 8640 the oldest 3361 leave in one step,
    // and the first one left has depth 3361.
    logger.addHistoryData(dataPoint(nth(12000), 12000.0f));
    QCOMPARE(logger.historySize(), HistoryLogger::maxDataPoints);
    QCOMPARE(logger.getHistory().first().depths[0], float(12001 - HistoryLogger::maxDataPoints));
}

void TestHistoryLogger::refusedFiles_data()
{
    // kind: "fifo", "folder", "device" (a link to /dev/zero), or the size of a history file padded with
    // zero bytes after its points.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shortFile");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<float>>("depths");

    const qint64 largest = HistoryLogger::maxFileBytes;
    // The message below spells the limit out as a number, so a changed limit shows up here first.
    QCOMPARE(largest, qint64(2690742));
    const QString notRegular = "History file refused, not a regular file: ";
    const QString tooLarge = "History file refused, larger than 2690742 bytes: ";
    // With an odd main file, depth 3 of the short file remains; with an odd short file, depth 1 of
    // the main file.
    QTest::newRow("FIFO named like the history file") << "fifo" << false << notRegular << QList<float>({3.0f});
    QTest::newRow("FIFO named like the short file") << "fifo" << true << notRegular << QList<float>({1.0f});
    QTest::newRow("folder") << "folder" << false << notRegular << QList<float>({3.0f});
    QTest::newRow("link to an endless device") << "device" << true << notRegular << QList<float>({1.0f});
    QTest::newRow("one byte above the largest history") << QString::number(largest + 1) << false << tooLarge << QList<float>({3.0f});
    QTest::newRow("short file of 200 MB") << QString::number(200LL << 20) << true << tooLarge << QList<float>({1.0f});
    // A file of exactly the limit is still read, so both depths appear. The zero bytes behind its
    // point add no further points.
    QTest::newRow("largest history") << QString::number(largest) << false << QString() << QList<float>({1.0f, 3.0f});
}

// Neither file blocks the reading nor costs more memory than a history file can fill; the other file is
// still read.
void TestHistoryLogger::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, shortFile);
    QFETCH(QString, message);
    QFETCH(QList<float>, depths);

    const QString good = shortFile ? historyPath() : historyPath() + "_short";
    const QString odd = shortFile ? historyPath() + "_short" : historyPath();
    QVERIFY(writeHistoryFile(good, {dataPoint(utc(8, 0, 0), shortFile ? 1.0f : 3.0f)}));
    QFile::remove(odd);
    if (kind == "fifo") {
        // Opening a FIFO for reading waits until another process opens it for writing, and none
        // does here: a plain open would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0644), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(odd));
    } else if (kind == "device") {
        // The device can be read without end, yet its size is reported as 0, so a check of the
        // size alone would not stop it.
        QVERIFY(QFile::link("/dev/zero", odd));
    } else {
        QVERIFY(writeHistoryFile(odd, {dataPoint(utc(7, 0, 0), 1.0f)}));
        QFile file(odd);
        // resize() fills the added length with zero bytes.
        QVERIFY(file.resize(kind.toLongLong()));
    }

    HistoryLogger logger(1, true, historyPath());
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message + odd));
    logger.readFromFile();
    QCOMPARE(firstDepths(logger.getHistory()), depths);

    // init() removes files only, so a folder left behind would stand in the way of the next row.
    // For the link, the remove() below takes away the link and not the device.
    if (kind == "folder")
        QVERIFY(QDir(odd).removeRecursively());
    QFile::remove(odd);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestHistoryLogger)
#include "tst_historylogger.moc"
