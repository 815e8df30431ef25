/*
 * Feeds received groups to an ExternalNmeaController and reads the outcome from the recording
 * handler, the entries and statuses signalled for the monitor, the log files and the ErrorLogger
 * counts. A sentence is cleaned and checked, then shown to a serial sensor if one is set for its
 * port, then handed on by its address. init() builds this chain anew for each test and data row
 * and cleanup() takes it down. ErrorLogger is a shared instance that outlives them, so its counts
 * are compared before and after a call. The log paths are relative to the working directory.
 */
#include <QtTest>

#include "RoutingFixtures.h"
#include "alerts/HeartbeatReceiver.h"
#include "comms/CommunicationForwardingController.h"
#include "comms/ErrorLogger.h"
#include "comms/ExternalNmeaController.h"
#include "comms/SerialSensorCommunication.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESCommunicationsSetup.h"
#include "data/ESDataClass.h"
#include "data/ESPortSetup.h"
#include "logging/CommunicationsLogging.h"
#include "logging/InputErrorLogger.h"

// A sensor on one serial port that puts a fixed text in the place of every sentence it sees, and keeps
// the sentence (monitor status 7) when that text is empty.
class ReplacingSensor : public SerialSensorCommunication
{
public:
    ReplacingSensor(int port, const QString& replacement)
        : SerialSensorCommunication(port)
        , replacement(replacement)
    {
        // Set in the body because the member belongs to the base class and cannot stand in this
        // initializer list.
        monitorStatus = 7;
    }
    // The answer goes back through the inherited replacementText, not through a return value. It
    // is set again for each sentence, so no earlier answer is left standing.
    void handleSentence(QString sentence) override
    {
        seen.append(sentence);
        replacementText = replacement;
    }

    QString replacement;
    QStringList seen;
};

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
    // Entry and status at the same position belong together; both lists grow over all signals of
    // one test.
    QList<QString> reportedEntries;
    QList<int> reportedStatuses;

    // The "$" is put in front afterwards because an NMEA checksum covers only the characters
    // between "$" and "*".
    static QString sentence(const QString& body) { return "$" + appendChecksum(body); }

    QStringList inputLog(const QString& file) { return loggedRecords(logs->inputMessageLogger(), "in/" + file); }
    QStringList errorLog(const QString& file) { return loggedRecords(logs->inputErrorLogger(), "errors/" + file); }

private slots:
    void initTestCase()
    {
        ESDataClass::instance();
        // The loggers set up in init() write below these two folders, so they must exist before
        // the first test.
        QVERIFY(QDir().mkpath("in"));
        QVERIFY(QDir().mkpath("errors"));
    }

    void init()
    {
        information = new ESCommunicationInformation(nullptr, "ComminicationInformation");
        ports = new ESCommunicationsSetup(nullptr, "CommunicationsSetup");
        // 1 means disabled here, as the rows of copyForTheJunctionBox_data() show; the other tests
        // thus run without the copy.
        ports->AdditionalNmeaPort1Setup()->setInputEnabled(1);
        forwarding = new CommunicationForwardingController;
        forwarding->setCommunicationInformation(information);
        forwarding->setPortsSetup(ports);
        // The monitor watches the input of the display's first serial port, whole sentences.
        information->setCommsInfoOn(1);
        information->setChannelNumber(4);
        information->setDataDirection(1);
        information->setDataFormat(1);
        // The test object lives through all tests, so what an earlier row reported has to be
        // dropped here.
        reportedEntries.clear();
        reportedStatuses.clear();
        // The lambda is connected without a context object, so the connection lasts until
        // cleanup() deletes the forwarding controller.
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
        // Nothing here passes the handler to the controller: constructing it is enough for DPT
        // sentences to reach it, those of talker II included.
        depth = new RecordingHandler("SD", "DPT");
    }
    void cleanup()
    {
        // Deleted in the reverse order of creation, so that the controllers go before the objects
        // they were given.
        delete depth;
        delete controller;
        delete logs;
        delete forwarding;
        delete ports;
        delete information;
        // Runs after the loggers are gone. Records left in these files would otherwise show up in
        // the next row's comparison.
        for (const char* file : {"in/NMEA_1.txt", "in/NMEA_UDP.txt", "errors/NMEA_1.txt", "errors/NMEA_UDP.txt"})
            QFile::remove(file);
    }

    // A group in which one sentence fails the checks or the field parse delivers none of its messages,
    // wherever the faulty one stands.
    void faultySentenceBlocksTheGroup_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<QString>("faulty");  // its record, reported only for the watched Serial_1
        QTest::addColumn<int>("code");
        const QString good = "$SDDPT,12.3,0.5*62\r\n";
        // Same text as the good sentence, whose checksum is 62, so only the checksum is at fault:
        // code 1.
        const QString badChecksum = "$SDDPT,12.3,0.5*00";
        // 1C is the right checksum for this text, so the sentence passes that check and fails only
        // when "abc" is parsed as a number: code 6.
        const QString badField = "$SDDPT,abc,0.5*1C";
        QTest::newRow("UDP") << int(UDP) << "NMEA_UDP.txt" << QStringList{good, badChecksum + "\r\n"} << badChecksum << 1;
        QTest::newRow("Serial_1") << int(Serial_1) << "NMEA_1.txt" << QStringList{good, badChecksum + "\r\n"}
                                  << badChecksum << 1;
        QTest::newRow("Serial_1, faulty sentence first")
            << int(Serial_1) << "NMEA_1.txt" << QStringList{badChecksum + "\r\n", good} << badChecksum << 1;
        QTest::newRow("UDP, field fault") << int(UDP) << "NMEA_UDP.txt" << QStringList{good, badField + "\r\n"}
                                          << badField << 6;
        QTest::newRow("Serial_1, field fault") << int(Serial_1) << "NMEA_1.txt"
                                               << QStringList{good, badField + "\r\n", good} << badField << 6;
    }
    void faultySentenceBlocksTheGroup()
    {
        QFETCH(int, port);
        QFETCH(QString, file);
        QFETCH(QStringList, group);
        QFETCH(QString, faulty);
        QFETCH(int, code);
        // The monitor watches Serial_1 alone, so a fault on UDP is expected in the counts and the
        // log but not in the report.
        const QList<QString> entries = port == Serial_1 ? QList<QString>{faulty} : QList<QString>{};
        ErrorLogger* errors = ErrorLogger::instance();
        const int serialBefore = errors->getNmeaErrorCount(code, Serial_1);
        const int udpBefore = errors->getNmeaErrorCount(code, UDP);
        // A faulty group over UDP adds one to this count too, on top of the count for its own
        // code; a serial group leaves it as it was.
        const int code76Before = errors->getNmeaOverUdpErrorCount(76);

        controller->handleReceivedNmeaList(NmeaGroupInfo(group, Port(port)));

        // The good sentences of the group must not arrive either, even one that stands before the
        // faulty one.
        QVERIFY(depth->received.isEmpty());
        QCOMPARE(errors->getNmeaErrorCount(code, Serial_1) - serialBefore, port == Serial_1 ? 1 : 0);
        QCOMPARE(errors->getNmeaErrorCount(code, UDP) - udpBefore, port == UDP ? 1 : 0);
        QCOMPARE(errors->getNmeaOverUdpErrorCount(76) - code76Before, port == UDP ? 1 : 0);
        // The record is the code, a colon and the sentence, such as "1: $SDDPT,12.3,0.5*00". The
        // good sentences of the group are in neither log.
        QCOMPARE(errorLog(file), QStringList{QString::number(code) + ": " + faulty + "\r\n"});
        QCOMPARE(inputLog(file), QStringList{});
        QCOMPARE(reportedEntries, entries);
        // Status 2 marks a faulty sentence, for a checksum and a field fault alike.
        QCOMPARE(reportedStatuses, entries.isEmpty() ? QList<int>{} : QList<int>{2});
    }

    void sentenceIsCleanedBeforeTheChecks_data()
    {
        QTest::addColumn<QString>("received");
        // The block between the two backslashes carries a checksum of its own, 5F; only what
        // follows the second backslash is the sentence.
        QTest::newRow("TAG block in front") << "\\g:1-1-2,s:SD0108,n:3*5F\\$IIDPT,12.3,0.5*75\r\n";
        QTest::newRow("characters after the checksum") << "$IIDPT,12.3,0.5*75XX\r\n";
        QTest::newRow("noise in front") << "x$IIDPT,12.3,0.5*75\r\n";
    }
    void sentenceIsCleanedBeforeTheChecks()
    {
        QFETCH(QString, received);
        // The source is given to the group directly, so the handler sees SD0108 in the rows
        // without a TAG block as well.
        controller->handleReceivedNmeaList(NmeaGroupInfo("SD0108", {}, {received}, Serial_1, ExternalCommunication));
        // All three rows come down to the same sentence. Handler and log get it with its line end,
        // the monitor without.
        QCOMPARE(depth->received, QStringList{"Serial_1 SD0108 $IIDPT,12.3,0.5*75\r\n"});
        QCOMPARE(reportedEntries, QList<QString>{"$IIDPT,12.3,0.5*75"});
        QCOMPARE(reportedStatuses, QList<int>{0});
        QCOMPARE(inputLog("NMEA_1.txt"), QStringList{"$IIDPT,12.3,0.5*75\r\n"});
        QCOMPARE(errorLog("NMEA_1.txt"), QStringList{});
    }

    void heartbeatPassesAFaultyGroup()
    {
        // The receiver is a shared instance; the spy is made just before the call, so it counts
        // this group's heartbeats alone.
        QSignalSpy heartbeats(HeartbeatReceiver::instance(), &HeartbeatReceiver::signalHeartbeatReceived);
        // The second sentence has a wrong checksum, which would hold back a depth sentence in the
        // same group. The heartbeat is signalled all the same, with its talker CA and the group's
        // source CA0001.
        controller->handleReceivedNmeaList(NmeaGroupInfo(
            "CA0001", {}, {"$CAHBT,30,A,9*0B\r\n", "$SDDPT,12.3,0.5*00\r\n"}, UDP, ExternalCommunication));
        QCOMPARE(heartbeats.count(), 1);
        QCOMPARE(heartbeats.at(0), QVariantList({"CA", "CA0001"}));
    }

    void monitorStatuses_data()
    {
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<bool>("handlerValid");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("logged");
        const QString depthSentence = sentence("SDDPT,12.3,0.5");
        QTest::newRow("taken") << QStringList{depthSentence} << true << QList<int>{0} << 1;
        // The handler is called and the sentence is logged even though it answers invalid; only
        // the status changes, from 0 to 3.
        QTest::newRow("rejected by the handler") << QStringList{depthSentence} << false << QList<int>{3} << 1;
        // With no handler for QQQ the sentence is reported with status 1 but is left out of the
        // input log.
        QTest::newRow("no sentence class") << QStringList{sentence("SDQQQ,1")} << true << QList<int>{1} << 0;
        // A proprietary address of five characters is cut like a standard one: talker "PA", formatter "BCD".
        QTest::newRow("five-character proprietary address") << QStringList{sentence("PABCD,1")} << true
                                                            << QList<int>{1} << 0;
        QTest::newRow("long address without PTLV") << QStringList{sentence("PABCDE,1")} << true << QList<int>{} << 0;
        // Passed over without a trace: the rest of the group is handled.
        QTest::newRow("long address without PTLV, then depth")
            << QStringList{sentence("PABCDE,1"), depthSentence} << true << QList<int>{0} << 1;
    }
    void monitorStatuses()
    {
        QFETCH(QStringList, group);
        QFETCH(bool, handlerValid);
        QFETCH(QList<int>, statuses);
        QFETCH(int, logged);
        depth->answerValid = handlerValid;
        // Statuses 1 and 3 are not errors: the port's total must stay the same through every row.
        const int errorsBefore = ErrorLogger::instance()->getPortTotalErrorCount(Serial_1);
        controller->handleReceivedNmeaList(NmeaGroupInfo(group, Serial_1));
        QCOMPARE(reportedStatuses, statuses);
        QCOMPARE(inputLog("NMEA_1.txt").size(), logged);
        // Holds for a rejected sentence too, since the handler records it before its answer
        // counts.
        QCOMPARE(depth->received.size(), group.contains(sentence("SDDPT,12.3,0.5")) ? 1 : 0);
        QCOMPARE(errorLog("NMEA_1.txt"), QStringList{});
        QCOMPARE(ErrorLogger::instance()->getPortTotalErrorCount(Serial_1), errorsBefore);
    }

    // A serial sensor on the group's port sees each checked sentence, cut at its "*", before anything else;
    // its replacement text takes the sentence's place from the address on, while the monitor and the
    // logs keep the received text. Without a replacement the sentence ends with the sensor.
    void serialSensorComesBetweenTheChecksAndTheAddress_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QStringList>("handled");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QStringList>("logged");
        QTest::addColumn<QStringList>("errors");
        const QString depthSentence = "$IIDPT,12.3,0.5*75";
        const QStringList depthLogged{depthSentence + "\r\n"};
        // The sensor sees "$IIDPT,12.3,0.5" and answers without a checksum; the handler gets its
        // answer with one appended. The two spaces after "Serial_1" enclose the empty source of
        // the group.
        QTest::newRow("replaced") << int(Serial_1) << depthSentence << "$SDDPT,45.6,1.0" << QStringList{"$IIDPT,12.3,0.5"}
                                  << QStringList{"Serial_1  " + sentence("SDDPT,45.6,1.0")} << QList<int>{0}
                                  << depthLogged << QStringList{};
        // The handler gets nothing, and the monitor shows the sensor's own status 7 instead of 0.
        // The sentence is still logged as received.
        QTest::newRow("kept by the sensor") << int(Serial_1) << depthSentence << "" << QStringList{"$IIDPT,12.3,0.5"}
                                            << QStringList{} << QList<int>{7} << depthLogged << QStringList{};
        // The checksum fails before the sensor's turn, so its list of seen sentences stays empty.
        QTest::newRow("faulty: not seen") << int(Serial_1) << "$IIDPT,12.3,0.5*00" << "$SDDPT,45.6,1.0"
                                          << QStringList{} << QStringList{} << QList<int>{2} << QStringList{}
                                          << QStringList{"1: $IIDPT,12.3,0.5*00\r\n"};
        QTest::newRow("replaced by a long address without PTLV")
            << int(Serial_1) << depthSentence << "$PABCDE,1" << QStringList{"$IIDPT,12.3,0.5"} << QStringList{}
            << QList<int>{} << QStringList{} << QStringList{};
        QTest::newRow("replaced by an unknown sentence")
            << int(Serial_1) << depthSentence << "$SDQQQ,1" << QStringList{"$IIDPT,12.3,0.5"} << QStringList{}
            << QList<int>{1} << QStringList{} << QStringList{};
        // The fault lies in the replacement, but the error record holds the received sentence,
        // whose own fields are in order.
        QTest::newRow("replaced by a faulty field") << int(Serial_1) << depthSentence << "$SDDPT,abc,0.5"
                                                    << QStringList{"$IIDPT,12.3,0.5"} << QStringList{} << QList<int>{2}
                                                    << QStringList{} << QStringList{"6: " + depthSentence + "\r\n"};
        // The group comes in on Serial_1 and the sensor is set to Serial_2, so the received
        // sentence goes to the handler unchanged.
        QTest::newRow("sensor on another port") << int(Serial_2) << depthSentence << "$SDDPT,45.6,1.0"
                                                << QStringList{} << QStringList{"Serial_1  " + depthSentence + "\r\n"}
                                                << QList<int>{0} << depthLogged << QStringList{};
    }
    void serialSensorComesBetweenTheChecksAndTheAddress()
    {
        QFETCH(int, port);
        QFETCH(QString, received);
        QFETCH(QString, replacement);
        QFETCH(QStringList, seen);
        QFETCH(QStringList, handled);
        QFETCH(QList<int>, statuses);
        QFETCH(QStringList, logged);
        QFETCH(QStringList, errors);
        ReplacingSensor sensor(port, replacement);
        controller->setSerialSensorCommunication(&sensor);
        controller->handleReceivedNmeaList(NmeaGroupInfo({received + "\r\n"}, Serial_1));
        // The sensor is a local object and the controller lives on until cleanup(). It is detached
        // before the comparisons because a failing QCOMPARE returns at once and would leave a
        // dangling pointer behind.
        controller->setSerialSensorCommunication(nullptr);
        QCOMPARE(sensor.seen, seen);
        QCOMPARE(depth->received, handled);
        QCOMPARE(reportedEntries, statuses.isEmpty() ? QList<QString>{} : QList<QString>{received});
        QCOMPARE(reportedStatuses, statuses);
        QCOMPARE(inputLog("NMEA_1.txt"), logged);
        QCOMPARE(errorLog("NMEA_1.txt"), errors);
    }

    void copyForTheJunctionBox_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<int>("inputEnabled");
        QTest::addColumn<QString>("copied");
        // The copy loses "$", "*" and the line end, and each comma becomes "<". The last field 0.5
        // and the checksum 75 therefore run together as "0.575".
        QTest::newRow("depth, input enabled") << "$IIDPT,12.3,0.5*75\r\n" << 0 << "IIDPT<12.3<0.575";
        QTest::newRow("depth, input disabled") << "$IIDPT,12.3,0.5*75\r\n" << 1 << "";
        // A dimming sentence is handled and logged like the depth one but is not copied, even with
        // the input enabled.
        QTest::newRow("dimming, input enabled") << "$IIDDC,N,40,N,C*04\r\n" << 0 << "";
    }
    void copyForTheJunctionBox()
    {
        QFETCH(QString, received);
        QFETCH(int, inputEnabled);
        QFETCH(QString, copied);
        // Gives the DDC row a handler, so that the missing copy there cannot come from an unknown
        // sentence.
        RecordingHandler dimming("SD", "DDC");
        ports->AdditionalNmeaPort1Setup()->setInputEnabled(inputEnabled);
        controller->handleReceivedNmeaList(NmeaGroupInfo({received}, Serial_1));
        // Exactly one of the two handlers must have been called, whichever type the row holds.
        QCOMPARE(depth->received.size() + dimming.received.size(), 1);
        QCOMPARE(inputLog("NMEA_1.txt"), QStringList{received});
        QCOMPARE(information->CuPortsIn(), copied);
    }

    void emptyGroupOnlyFlushes()
    {
        // The entry is put in directly, not through a received sentence; once the empty group has
        // been handled it must have been reported, without its line end.
        forwarding->addCommunicationInformation("$SDDPT,12.3,0.5*62\r\n", 0, false);
        controller->handleReceivedNmeaList(NmeaGroupInfo({}, Serial_1));
        QCOMPARE(reportedEntries, QList<QString>{"$SDDPT,12.3,0.5*62"});
        QVERIFY(depth->received.isEmpty());
    }

    void sentenceOfATypeUnderTheOwnTalker()
    {
        // The other direction: the controller has the DPT handler refresh its sentence and returns
        // it as a group for the given port. The handler must be asked under talker SD, and the
        // group carries an empty tag.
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
