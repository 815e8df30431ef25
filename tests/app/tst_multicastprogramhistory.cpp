#include <QtTest>

#include <QNetworkInterface>
#include <QTimer>

#include "../comms/MulticastFixtures.h"
#include "../logging/HistoryWebServer.h"
#include "comms/NmeaController.h"
#include "comms/NmeaParserClass.h"
#include "app/HdxSystem.h"
#include "widgets/NetworkSelectWidget.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESHistorySetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "logging/ESHistoryModel.h"
#include "logging/ESHistoryScreen.h"
#include "logging/HistoryLogger.h"
#include "logging/HistoryLoggerContainer.h"
#include "screens/BaseScreen.h"

namespace {

// Fires the one active timer of that name below the object; false when there is not exactly one.
bool fire(QObject* owner, const QString& name)
{
    const QList<QTimer*> timers = owner->findChildren<QTimer*>(name);
    if (timers.size() != 1 || !timers.first()->isActive())
        return false;
    timers.first()->stop();
    QMetaObject::invokeMethod(timers.first(), "timeout", Qt::DirectConnection);
    return true;
}

QStringList rowOf(const ESHistoryModel* model, int row)
{
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->data(model->index(row, column)).toString();
    return cells;
}

} // namespace

// The echosounder program built as its command line builds it, in a working folder prepared as the run
// command prepares it, inside a private network namespace: once the junction box it is paired with answers
// with its setup, the program fetches that unit's history files from the unit's web server on the loopback
// and shows them on the history screen.
class TestMulticastProgramHistory : public QObject
{
    Q_OBJECT

private:
    HdxSystem* system = nullptr;

private slots:
    void initTestCase()
    {
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            QVERIFY2(candidate.name() == "lo", "must run inside a private network namespace");
        clearProxies();
        QCOMPARE(prepareRunFolder(QDir::cleanPath(TEST_DATA_DIR "/../../.."), "run"), QString());
        QVERIFY(QDir::setCurrent("run"));

        system = new HdxSystem;
        QByteArrayList arguments{"program", "spec-net-interface", "lo"};
        QVector<char*> argv;
        for (QByteArray& argument : arguments)
            argv << argument.data();
        system->processCommandLine(argv.size(), argv.data());
        QVERIFY(system->getBaseScreen());
        QVERIFY(system->getBaseScreen()->getHistoryScreen());
    }

    void cleanupTestCase()
    {
        NetworkSelectWidget* chooser = system->getNetworkSelectWidget();
        delete system;
        delete chooser;
    }

    void fetchesTheJunctionBoxHistoryOntoTheHistoryScreen()
    {
        HistoryWebServer server;
        QVERIFY(server.listen("127.0.0.5"));
        server.files.insert("/HDX_History_Ch1", historyFileBytes(12, 3.5f));
        server.files.insert("/HDX_History_Ch2", historyFileBytes(6, 7.5f));
        ESHistoryScreen* screen = system->getBaseScreen()->getHistoryScreen();
        QCOMPARE(screen->channelModel(0)->rowCount(), 0);
        QCOMPARE(screen->channelModel(1)->rowCount(), 0);

        // The junction box this display is paired with answers with its complete setup, which names its
        // address; it arrives as the sentence parser hands every received record on.
        ESSetup* setup = ESDataClass::instance()->getSetup();
        ESKX70Setup* junctionBox = setup->getKX70Setup();
        const QString pairedSfi = ESDataClass::instance()->getLocalSetup()->getDisplaySetup()->getPairedSFI();
        junctionBox->setLocalSFI(pairedSfi);
        junctionBox->setIP("127.0.0.5");
        const QString completeSetup = setup->serialize();
        junctionBox->setIP("0.0.0.0");
        MessageCapture log;
        emit system->getNmeaController()->getNmeaParser()->dataReceived(completeSetup, pairedSfi);
        QCOMPARE(junctionBox->IP(), QString("127.0.0.5"));

        HistoryLoggerContainer* history = system->getHistoryLoggerContainer();
        QVERIFY(fire(history, "downloadDelayTimer"));
        QTRY_COMPARE_WITH_TIMEOUT(history->historyLogger(0)->historySize(), 13, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(history->historyLogger(1)->historySize(), 7, 60000);
        QVERIFY(fire(history->historyLogger(0), "readDelayTimer"));
        QVERIFY(fire(history->historyLogger(1), "readDelayTimer"));

        // One row per sixth data point and one per mark.
        const ESHistoryModel* first = screen->channelModel(0);
        QCOMPARE(first->rowCount(), 3);
        QCOMPARE(rowOf(first, 0), (QStringList{"01/Jun/2020     08:00:50", "3.5 m", ""}));
        QCOMPARE(rowOf(first, 1), (QStringList{"01/Jun/2020     08:01:50", "3.5 m", ""}));
        QCOMPARE(rowOf(first, 2), (QStringList{"01/Jun/2020     08:02:00", "-", "Manual"}));
        const ESHistoryModel* second = screen->channelModel(1);
        QCOMPARE(second->rowCount(), 2);
        QCOMPARE(rowOf(second, 0), (QStringList{"01/Jun/2020     08:00:50", "7.5 m", ""}));
        QCOMPARE(rowOf(second, 1), (QStringList{"01/Jun/2020     08:01:00", "-", "Manual"}));

        // One download run per channel. Within its run the download program asks again by itself when the
        // answer is slow to come (this process answers, and may be slow on a busy machine).
        server.requested.sort();
        server.requested.removeDuplicates();
        QCOMPARE(server.requested, (QStringList{"/HDX_History_Ch1", "/HDX_History_Ch2"}));
        QCOMPARE(log.count("DOWNLOAD FINISHED... EXIT CODE: 0"), 2);
        QCOMPARE(log.count("History file not downloaded"), 0);
    }
};

QTEST_MAIN(TestMulticastProgramHistory)
#include "tst_multicastprogramhistory.moc"
