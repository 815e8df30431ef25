#include <QSignalSpy>
#include <QtTest>

#include "HistoryContainerFixture.h"
#include "HistoryFixtures.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "logging/HistoryLogger.h"

using namespace HistoryFiles;

// The history container of the single-channel product: one logger, which reads its file at once and marks
// the start with "Reboot", and announces its reloaded history as ready for the other unit.
class TestHistoryLoggerContainerHdx100 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void oneLoggerReadsItsFile();
};

void TestHistoryLoggerContainerHdx100::initTestCase()
{
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "WINDOWS", "HDX100", "SD", "161")));
    ESDataClass::instance()->getRuntime()->setAllPropertiesValidity(false);
}

void TestHistoryLoggerContainerHdx100::oneLoggerReadsItsFile()
{
    QVERIFY(writeHistoryFile(QDir::currentPath() + "/History/HDX_History_Ch1",
                             {dataPoint(utc(8, 0, 0), 1.0f), dataPoint(utc(8, 0, 10), 2.0f)}));
    HistoryContainerFixture fixture;
    HistoryLoggerContainer container(true, ESDataClass::instance()->getRuntime(), {true, true}, fixture.device.get());
    QSignalSpy ready(&container, &HistoryLoggerContainer::fileReadyForDownload);
    QCOMPARE(container.historyLoggerCount(), 1);
    QVERIFY(!container.historyLogger(1) && !container.longTermLogger(0));

    const QList<BasicHistoryPoint> history = container.historyLogger(0)->getHistory();
    QCOMPARE(markTexts(history), QStringList({"", "", "Reboot"}));
    QCOMPARE(firstDepths(history).mid(0, 2), QList<float>({1.0f, 2.0f}));
    QVERIFY(history.last().mark.isMark);

    QCOMPARE(ready.count(), 0);
    QVERIFY(HistoryTimers::fire(container.historyLogger(0), "readDelayTimer", 5000));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.first().first().toInt(), 0);

    // Samples and marks of the second channel index have nowhere to go.
    container.logHistoryDataSlot(QString(), 1);
    container.logMarkDataSlot(-1, "Manual", QDateTime(), QString());
    QCOMPARE(markTexts(container.historyLogger(0)->getHistory()), QStringList({"", "", "Reboot", "Manual"}));
}

QTEST_GUILESS_MAIN(TestHistoryLoggerContainerHdx100)
#include "tst_historyloggercontainerhdx100.moc"
