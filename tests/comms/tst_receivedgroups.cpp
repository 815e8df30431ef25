#include <QtTest>

#include "RoutingFixtures.h"
#include "alerts/HeartbeatReceiver.h"
#include "comms/CommunicationForwardingController.h"
#include "comms/ErrorLogger.h"
#include "comms/ExternalNmeaController.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESCommunicationsSetup.h"
#include "data/ESDataClass.h"
#include "data/ESPortSetup.h"
#include "logging/CommunicationsLogging.h"
#include "logging/InputErrorLogger.h"

// Received groups of standard and proprietary sentences: checked, counted, logged, reported to the monitor
// and handed all or nothing to their handlers.
class TestReceivedGroups : public QObject
{
    Q_OBJECT
private:
    ESCommunicationInformation* information = nullptr;
    ESCommunicationsSetup* ports = nullptr;
    CommunicationForwardingController* forwarding = nullptr;
    CommunicationsLogging* logs = nullptr;
    ExternalNmeaController* controller = nullptr;
    RecordingHandler* depth = nullptr;
    QList<QString> reportedEntries;
    QList<int> reportedStatuses;

    static QString sentence(const QString& body) { return "$" + appendChecksum(body); }

    QStringList inputLog(const QString& file) { return loggedRecords(logs->inputMessageLogger(), "in/" + file); }
    QStringList errorLog(const QString& file) { return loggedRecords(logs->inputErrorLogger(), "errors/" + file); }

private slots:
    void initTestCase()
    {
        ESDataClass::instance();
        QVERIFY(QDir().mkpath("in"));
        QVERIFY(QDir().mkpath("errors"));
    }

    void init()
    {
        information = new ESCommunicationInformation(nullptr, "ComminicationInformation");
        ports = new ESCommunicationsSetup(nullptr, "CommunicationsSetup");
        ports->AdditionalNmeaPort1Setup()->setInputEnabled(1);
        forwarding = new CommunicationForwardingController;
        forwarding->setCommunicationInformation(information);
        forwarding->setPortsSetup(ports);
        // The monitor watches the input of the display's first serial port, whole sentences.
        information->setCommsInfoOn(1);
        information->setChannelNumber(4);
        information->setDataDirection(1);
        information->setDataFormat(1);
        reportedEntries.clear();
        reportedStatuses.clear();
        connect(forwarding, &CommunicationForwardingController::comsInformationReceived,
                [this](QList<QString> entries, QList<int> statuses) {
                    reportedEntries += entries;
                    reportedStatuses += statuses;
                });
        logs = new CommunicationsLogging;
        logs->inputMessageLogger()->setDirPath("in/");
        logs->inputErrorLogger()->setDirPath("errors/");
        for (Port port : {Serial_1, Serial_2, Serial_3, UDP}) {
            logs->inputMessageLogger()->setPortLogging(port, true);
            logs->inputErrorLogger()->setPortLogging(port, true);
        }
        controller = new ExternalNmeaController;
        controller->setCommunicationForwardingController(forwarding);
        depth = new RecordingHandler("SD", "DPT");
    }
    void cleanup()
    {
        delete depth;
        delete controller;
        delete logs;
        delete forwarding;
        delete ports;
        delete information;
        for (const char* file : {"in/NMEA_1.txt", "in/NMEA_UDP.txt", "errors/NMEA_1.txt", "errors/NMEA_UDP.txt"})
            QFile::remove(file);
    }

    void faultySentenceBlocksTheGroup_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QString>>("entries");
        QTest::newRow("UDP") << int(UDP) << "NMEA_UDP.txt" << QList<QString>{};
        QTest::newRow("Serial_1") << int(Serial_1) << "NMEA_1.txt" << QList<QString>{"$SDDPT,12.3,0.5*00"};
    }
    void faultySentenceBlocksTheGroup()
    {
        QFETCH(int, port);
        QFETCH(QString, file);
        QFETCH(QList<QString>, entries);
        ErrorLogger* errors = ErrorLogger::instance();
        const int serialBefore = errors->getNmeaErrorCount(1, Serial_1);
        const int udpBefore = errors->getNmeaErrorCount(1, UDP);
        const int code76Before = errors->getNmeaOverUdpErrorCount(76);

        controller->handleReceivedNmeaList(
            NmeaGroupInfo({"$SDDPT,12.3,0.5*62\r\n", "$SDDPT,12.3,0.5*00\r\n"}, Port(port)));

        QVERIFY(depth->received.isEmpty());
        QCOMPARE(errors->getNmeaErrorCount(1, Serial_1) - serialBefore, port == Serial_1 ? 1 : 0);
        QCOMPARE(errors->getNmeaErrorCount(1, UDP) - udpBefore, port == UDP ? 1 : 0);
        QCOMPARE(errors->getNmeaOverUdpErrorCount(76) - code76Before, port == UDP ? 1 : 0);
        QCOMPARE(errorLog(file), QStringList{"1: $SDDPT,12.3,0.5*00\r\n"});
        QCOMPARE(inputLog(file), QStringList{});
        QCOMPARE(reportedEntries, entries);
        QCOMPARE(reportedStatuses, entries.isEmpty() ? QList<int>{} : QList<int>{2});
    }

    void sentenceIsCleanedBeforeTheChecks_data()
    {
        QTest::addColumn<QString>("received");
        QTest::newRow("TAG block in front") << "\\g:1-1-2,s:SD0108,n:3*5F\\$IIDPT,12.3,0.5*75\r\n";
        QTest::newRow("characters after the checksum") << "$IIDPT,12.3,0.5*75XX\r\n";
        QTest::newRow("noise in front") << "x$IIDPT,12.3,0.5*75\r\n";
    }
    void sentenceIsCleanedBeforeTheChecks()
    {
        QFETCH(QString, received);
        controller->handleReceivedNmeaList(NmeaGroupInfo("SD0108", {}, {received}, Serial_1, ExternalCommunication));
        QCOMPARE(depth->received, QStringList{"Serial_1 SD0108 $IIDPT,12.3,0.5*75\r\n"});
        QCOMPARE(reportedEntries, QList<QString>{"$IIDPT,12.3,0.5*75"});
        QCOMPARE(reportedStatuses, QList<int>{0});
        QCOMPARE(inputLog("NMEA_1.txt"), QStringList{"$IIDPT,12.3,0.5*75\r\n"});
        QCOMPARE(errorLog("NMEA_1.txt"), QStringList{});
    }

    void heartbeatPassesAFaultyGroup()
    {
        QSignalSpy heartbeats(HeartbeatReceiver::instance(), &HeartbeatReceiver::signalHeartbeatReceived);
        controller->handleReceivedNmeaList(NmeaGroupInfo(
            "CA0001", {}, {"$CAHBT,30,A,9*0B\r\n", "$SDDPT,12.3,0.5*00\r\n"}, UDP, ExternalCommunication));
        QCOMPARE(heartbeats.count(), 1);
        QCOMPARE(heartbeats.at(0), QVariantList({"CA", "CA0001"}));
    }

    void monitorStatuses_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<bool>("handlerValid");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("logged");
        QTest::newRow("taken") << sentence("SDDPT,12.3,0.5") << true << QList<int>{0} << 1;
        QTest::newRow("rejected by the handler") << sentence("SDDPT,12.3,0.5") << false << QList<int>{3} << 1;
        QTest::newRow("no sentence class") << sentence("SDQQQ,1") << true << QList<int>{1} << 0;
        QTest::newRow("long address without PTLV") << sentence("PABCDE,1") << true << QList<int>{} << 0;
    }
    void monitorStatuses()
    {
        QFETCH(QString, received);
        QFETCH(bool, handlerValid);
        QFETCH(QList<int>, statuses);
        QFETCH(int, logged);
        depth->answerValid = handlerValid;
        const int errorsBefore = ErrorLogger::instance()->getPortTotalErrorCount(Serial_1);
        controller->handleReceivedNmeaList(NmeaGroupInfo({received}, Serial_1));
        QCOMPARE(reportedStatuses, statuses);
        QCOMPARE(inputLog("NMEA_1.txt").size(), logged);
        QCOMPARE(errorLog("NMEA_1.txt"), QStringList{});
        QCOMPARE(ErrorLogger::instance()->getPortTotalErrorCount(Serial_1), errorsBefore);
    }

    void copyForTheJunctionBox_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<int>("inputEnabled");
        QTest::addColumn<QString>("copied");
        QTest::newRow("depth, input enabled") << "$IIDPT,12.3,0.5*75\r\n" << 0 << "IIDPT<12.3<0.575";
        QTest::newRow("depth, input disabled") << "$IIDPT,12.3,0.5*75\r\n" << 1 << "";
        QTest::newRow("dimming, input enabled") << "$IIDDC,N,40,N,C*04\r\n" << 0 << "";
    }
    void copyForTheJunctionBox()
    {
        QFETCH(QString, received);
        QFETCH(int, inputEnabled);
        QFETCH(QString, copied);
        RecordingHandler dimming("SD", "DDC");
        ports->AdditionalNmeaPort1Setup()->setInputEnabled(inputEnabled);
        controller->handleReceivedNmeaList(NmeaGroupInfo({received}, Serial_1));
        QCOMPARE(depth->received.size() + dimming.received.size(), 1);
        QCOMPARE(inputLog("NMEA_1.txt"), QStringList{received});
        QCOMPARE(information->CuPortsIn(), copied);
    }

    void emptyGroupOnlyFlushes()
    {
        forwarding->addCommunicationInformation("$SDDPT,12.3,0.5*62\r\n", 0, false);
        controller->handleReceivedNmeaList(NmeaGroupInfo({}, Serial_1));
        QCOMPARE(reportedEntries, QList<QString>{"$SDDPT,12.3,0.5*62"});
        QVERIFY(depth->received.isEmpty());
    }

    void sentenceOfATypeUnderTheOwnTalker()
    {
        const NmeaGroupInfo group = controller->sendNmeaMessageOfTypeOverPort("DPT", UDP);
        QCOMPARE(depth->refreshedTalkers, QStringList{"SD"});
        QCOMPARE(group.getMessages(), QStringList{"$SDDPT,12.3,0.5*62\r\n"});
        QCOMPARE(int(group.getMessageType()), int(ExternalCommunication));
        QCOMPARE(group.getTag(), QString());
        QCOMPARE(group.getPort(), UDP);
    }
};

QTEST_GUILESS_MAIN(TestReceivedGroups)
#include "tst_receivedgroups.moc"
