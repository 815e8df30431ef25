/*
 * Runs a two-channel history container against files on disk, with long-term logging on for the
 * first channel and off for the second. The history files are written before the container is
 * built, because its constructor already copies and reads them. After that the test drives the
 * container through signals: it fires the read-delay timers by hand, emits batches from the
 * loggers and announces a new device folder. File checks after a batch wait for the global thread
 * pool.
 */
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include "HistoryContainerFixture.h"
#include "HistoryFixtures.h"
#include "LoggingFixtures.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "logging/HistoryLogger.h"
#include "logging/LongTermLogger.h"

using namespace HistoryFiles;

// The history container of the junction-box software of the two-channel product: long-term loggers with
// their start-up copies, loggers that read their files at once, and batches that become long-term files.
class TestHistoryLoggerContainerJunctionBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void longTermLoggersAndStartUpReading();
};

void TestHistoryLoggerContainerJunctionBox::initTestCase()
{
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("JB", "JB", "WINDOWS", "HDX200", "SD", "162")));
    ESDataClass::instance()->getRuntime()->setAllPropertiesValidity(false);
}

void TestHistoryLoggerContainerJunctionBox::cleanup()
{
    // QtTest calls this after each test function, even a failed one, so no pool task is left
    // writing when the fixture's folders are used again.
    QThreadPool::globalInstance()->waitForDone();
}

void TestHistoryLoggerContainerJunctionBox::longTermLoggersAndStartUpReading()
{
    const QString work = QDir::currentPath();
    QVERIFY(writeHistoryFile(work + "/History/HDX_History_Ch1", {dataPoint(utc(8, 0, 0), 1.0f)}, 4));
    QVERIFY(writeHistoryFile(work + "/History/HDX_History_Ch1_short", {dataPoint(utc(8, 0, 0), 1.0f)}, 0));
    QVERIFY(writeHistoryFile(work + "/History/HDX_History_Ch2", {dataPoint(utc(8, 0, 0), 2.0f)}, 4));
    // Declared before the container and so destroyed after it, which keeps the device pointer
    // handed to the container valid for its whole life.
    HistoryContainerFixture fixture;
    const QString logFolder = fixture.device->getCurrentLogPath();
    // An expected message that never arrives fails the test, so these two lines also check that
    // both start-up copies of channel 1 are reported.
    QTest::ignoreMessage(QtDebugMsg, "12h file ch: 1");
    QTest::ignoreMessage(QtDebugMsg, "10min file ch: 1");
    HistoryLoggerContainer container(true, ESDataClass::instance()->getRuntime(), {true, false}, fixture.device.get());
    QSignalSpy ready(&container, &HistoryLoggerContainer::fileReadyForDownload);

    QCOMPARE(container.historyLoggerCount(), 2);
    QVERIFY(container.longTermLogger(0) && container.longTermLogger(1));
    // Start-up copies only for the channel whose long-term logging is on.
    const QString ch1 = logFolder + "/HDX_Long_Term_History/Ch1";
    QCOMPARE(QDir(ch1).entryList(QDir::Files),
             QStringList({"HDX_History_n00001_ch1_utcNA_OL", "HDX_History_n00004_ch1_utcNA_OL"}));
    QVERIFY(QDir(logFolder + "/HDX_Long_Term_History/Ch2").entryList(QDir::Files).isEmpty());
    // The number does not follow the highest copy, n00004: it stands at 2, and the batch sent
    // below is stored as n00002.
    QCOMPARE(container.longTermLogger(0)->newestFileNumber(), 2u);

    // Each logger read its files and marked the start.
    QCOMPARE(markTexts(container.historyLogger(0)->getHistory()), QStringList({"", "", "Reboot"}));
    // Channel 2 has no short file, so one point precedes its mark, where channel 1 has two.
    QCOMPARE(markTexts(container.historyLogger(1)->getHistory()), QStringList({"", "Reboot"}));
    QCOMPARE(container.historyLogger(1)->getHistory().first().depths[0], 2.0f);
    // Channel 2 fires first, so the expected indexes 1 and then 0 show that each signal names its
    // own logger.
    QVERIFY(HistoryTimers::fire(container.historyLogger(1), "readDelayTimer", 5000));
    QVERIFY(HistoryTimers::fire(container.historyLogger(0), "readDelayTimer", 5000));
    QCOMPARE(ready.count(), 2);
    QCOMPARE(ready.at(0).first().toInt(), 1);
    QCOMPARE(ready.at(1).first().toInt(), 0);

    // A batch of channel 1 becomes a long-term file; channel 2's logger is switched off.
    QSignalSpy ordinals(container.longTermLogger(0), &LongTermLogger::newOrdinalNumber);
    emit container.historyLogger(0)->dataForLongTermReady({dataPoint(utc(9, 0, 0), 9.0f)});
    emit container.historyLogger(1)->dataForLongTermReady({dataPoint(utc(9, 0, 0), 9.0f)});
    // The new file is looked for only once the pool is idle; an earlier check could run ahead of
    // the write.
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(ordinals.count(), 1);
    QVERIFY(QFile::exists(ch1 + "/HDX_History_n00002_ch1_utcNA"));
    QVERIFY(QDir(logFolder + "/HDX_Long_Term_History/Ch2").entryList(QDir::Files).isEmpty());

    // A new device folder moves the long-term files.
    const QString next = work + "/device/Logs/Next";
    // No event loop runs before the next check, so the folders must exist when the emit returns,
    // even for channel 2.
    emit fixture.device->deviceInfoChanged(true, true, next);
    QVERIFY(QFileInfo(next + "/HDX_Long_Term_History/Ch2").isDir());
}

QTEST_GUILESS_MAIN(TestHistoryLoggerContainerJunctionBox)
#include "tst_historyloggercontainerjunctionbox.moc"
