#include <QSignalSpy>
#include <QtTest>

#include "core/SpawnedProcess.h"
#include "../comms/MulticastFixtures.h"
#include "HistoryContainerFixture.h"
#include "HistoryFixtures.h"
#include "HistoryWebServer.h"
#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "data/ESHistorySetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESSetup.h"
#include "data/SerializationController.h"
#include "logging/HistoryLogger.h"

using namespace HistoryFiles;

// The display unit fetching the junction box's history files with the system's download program from a
// web server on the loopback of a private network namespace, driven by the setup records it receives.
class TestMulticastHistoryFetch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fetchedOnPairingAndOnNewFiles();
};

void TestMulticastHistoryFetch::initTestCase()
{
    QVERIFY2(insidePrivateNetworkNamespace(), "must run inside a private network namespace");
    // The working folder as the run command prepares it: wget/wget is the installed download program.
    QCOMPARE(prepareRunFolder(QDir::cleanPath(TEST_DATA_DIR "/../../.."), QDir::currentPath()), QString());
    QVERIFY2(QFileInfo(QDir::currentPath() + "/wget/wget").isExecutable(), "the download program wget is not installed");
    clearProxies();
    ESDataClass::instance();
}

void TestMulticastHistoryFetch::fetchedOnPairingAndOnNewFiles()
{
    HistoryWebServer server;
    QVERIFY(server.listen());
    server.files.insert("/HDX_History_Ch1", historyFileBytes(6, 1.0f));
    server.files.insert("/HDX_History_Ch2", historyFileBytes(6, 2.0f));

    ESSetup* setup = ESDataClass::instance()->getSetup();
    SerializationController receiver;
    HistoryContainerFixture fixture;
    HistoryLoggerContainer container(true, ESDataClass::instance()->getRuntime(), {true, true}, fixture.device.get());
    container.connectSources(setup->getHistorySetup(), setup->getKX70Setup(), &receiver,
                             ESDataClass::instance()->getMarkObject(), nullptr);

    // The first complete setup from the junction box, which names its address.
    setup->getKX70Setup()->setIP("127.0.0.5");
    setup->getHistorySetup()->setNewFileReadyCounterCh1(4);
    const QString completeSetup = setup->serialize();
    setup->getKX70Setup()->setIP("0.0.0.0");
    QSignalSpy finished(&receiver, &SerializationController::finishedDeserializingCompleteSetup);
    receiver.deserializeData(completeSetup, setup->getKX70Setup()->LocalSFI());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(server.requested.isEmpty());

    QVERIFY(HistoryTimers::fire(&container, "downloadDelayTimer", 5000));
    QTRY_COMPARE_WITH_TIMEOUT(container.historyLogger(0)->historySize(), 7, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(container.historyLogger(1)->historySize(), 7, 60000);
    QCOMPARE(markTexts(container.historyLogger(0)->getHistory()).last(), QString("Manual"));
    QCOMPARE(firstDepths(container.historyLogger(1)->getHistory()).first(), 2.0f);
    QCOMPARE(QFile(QDir::currentPath() + "/History/HDX_History_Ch1").size(), qint64(server.files.value("/HDX_History_Ch1").size()));
    server.requested.sort();
    QCOMPARE(server.requested, QStringList({"/HDX_History_Ch1", "/HDX_History_Ch2"}));

    // A new file of channel 1: fetched and read again.
    server.requested.clear();
    server.files.insert("/HDX_History_Ch1", historyFileBytes(9, 3.0f));
    receiver.deserializeData("Type_Setup,SingleProperty,ESSetup,HistorySetup,NewFileReadyCounterCh1=5");
    QTRY_COMPARE_WITH_TIMEOUT(container.historyLogger(0)->historySize(), 10, 60000);
    QCOMPARE(server.requested, QStringList({"/HDX_History_Ch1"}));

    // A lower counter fetches nothing: no download program runs.
    receiver.deserializeData("Type_Setup,SingleProperty,ESSetup,HistorySetup,NewFileReadyCounterCh1=2");
    for (SpawnedProcess* process : container.fileController()->findChildren<SpawnedProcess*>())
        QCOMPARE(process->state(), QProcess::NotRunning);
    QCOMPARE(server.requested.size(), 1);
}

QTEST_GUILESS_MAIN(TestMulticastHistoryFetch)
#include "tst_multicasthistoryfetch.moc"
