/*
 * Drives the NMEA controller and parser by direct calls and checks what comes out in signals,
 * handlers, datagrams and log records. A long text is cut into sentences of at most 82 characters
 * and joined again, leaving out badly framed ones. Each test row gets a fresh controller whose two
 * send signals are recorded in lists, one for UDP and one for serial, for the sending tests to
 * read afterwards. Receiving tests feed in groups by hand and look at recording handlers or the
 * dataReceived signal instead.
 */
#include <QtTest>

#include "RoutingFixtures.h"
#include "comms/NmeaController.h"
#include "comms/NmeaOverUdpController.h"
#include "comms/NmeaParserClass.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/SerializationController.h"
#include "logging/CommunicationsLogging.h"

// The transfer text between the units and the routing of sentence groups in normal operation and standby.
class TestSentenceRouting : public QObject
{
    Q_OBJECT
private:
    // A plain copy of what a send signal carried, so that a test can check it after the call has
    // returned. record() fills it by position, so the order of the fields must match the order of
    // its return list.
    struct SentGroup
    {
        QStringList sentences;
        QString tag;
        QStringList destinations;
        int port;
        int type;
        bool toInternal;
    };

    NmeaController* controller = nullptr;
    QList<SentGroup> udpGroups;
    QList<SentGroup> serialGroups;

    static SentGroup record(const NmeaGroupInfo& group, bool toInternal)
    {
        return {group.getMessages(), group.getTag(), group.getDestinationSfis(), group.getPort(),
                group.getMessageType(), toInternal};
    }
    // The letters run from a to z and start over, so text(28) ends in zab. Chunks of 68 or 70
    // characters are no multiple of 26, so swapping the first two changes the joined text.
    static QString text(int length)
    {
        QString data;
        for (int i = 0; i < length; ++i)
            data += QChar('a' + i % 26);
        return data;
    }

private slots:
    void initTestCase() { ESDataClass::instance(); }

    // Qt Test runs this before every test function and data row on the same test object, so the
    // lists must be emptied here or they would keep the groups of the previous row. Deleting the
    // controller in cleanup() also ends these connections.
    void init()
    {
        udpGroups.clear();
        serialGroups.clear();
        controller = new NmeaController;
        connect(controller, &NmeaController::nmeaGroupReadyToBeSentOverUdp,
                [this](NmeaGroupInfo group, bool toInternal, QStringList) { udpGroups.append(record(group, toInternal)); });
        connect(controller, &NmeaController::nmeaGroupReadyToBeSentOverSerialPort,
                [this](NmeaGroupInfo group) { serialGroups.append(record(group, false)); });
    }
    void cleanup() { delete controller; }

    void cutIntoSentences()
    {
        NmeaParserClass parser;
        const QString data = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SpeedOfSound=2";
        const NmeaGroupInfo group = parser.dataToNmeaList(data, "PTLVAVG");
        QCOMPARE(group.getMessages(),
                 QStringList({"$PTLVAVG,Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SpeedOfSou*12\r\n",
                              "$PTLVAVG,nd=2*67\r\n"}));
        QCOMPARE(group.getTag(), QString());
        QCOMPARE(group.getPort(), UDP);
        QCOMPARE(int(group.getMessageType()), int(InternalCommunication));

        QSignalSpy received(&parser, &NmeaParserClass::dataReceived);
        QCOMPARE(parser.nmeaListToData(group), data);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), data);
        QCOMPARE(data.size(), 72);
    }

    void chunkLengths_data()
    {
        QTest::addColumn<QString>("formatter");
        QTest::addColumn<QList<int>>("chunks");
        // 150 characters make 68 + 68 + 14 here; two formatter characters fewer leave room for two
        // more data characters, so the next row gives 70 + 70 + 10.
        QTest::newRow("7-character formatter") << "PTLVAVG" << QList<int>{68, 68, 14};
        QTest::newRow("5-character formatter") << "PTLVX" << QList<int>{70, 70, 10};
    }
    void chunkLengths()
    {
        QFETCH(QString, formatter);
        QFETCH(QList<int>, chunks);
        NmeaParserClass parser;
        const QString data = text(150);
        const QStringList sentences = parser.dataToNmeaList(data, formatter).getMessages();
        QCOMPARE(sentences.size(), chunks.size());
        for (int i = 0; i < sentences.size(); ++i) {
            const QString& sentence = sentences.at(i);
            QVERIFY(sentence.size() <= 82);
            QVERIFY(sentence.startsWith("$" + formatter + ","));
            QCOMPARE(sentence.mid(sentence.size() - 5, 1), QString("*"));
            QVERIFY(sentence.endsWith("\r\n"));
            QCOMPARE(sentence.size() - formatter.size() - 7, chunks.at(i));
        }
        QCOMPARE(parser.nmeaListToData(NmeaGroupInfo("", {}, sentences, UDP, InternalCommunication)), data);
    }

    // A sentence that fails the framing checks drops out alone, and its neighbours still join to
    // AAACCC. The checksum value plays no part: the XOR over PTLVAVG,AAA is 23 in hex, yet the
    // sentence marked *00 is joined.
    void joinSkipsMalformedSentences_data()
    {
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("joined");
        QTest::newRow("no CR LF") << "$PTLVAVG,BBB*00" << "AAACCC";
        // The formatter inside the data, with no comma after it, drops the sentence, whereas the
        // last row repeats it with its comma and keeps the data.
        QTest::newRow("formatter in the data") << "$PTLVAVG,BPTLVAVGB*00\r\n" << "AAACCC";
        QTest::newRow("no asterisk") << "$PTLVAVG,BBB\r\n" << "AAACCC";
        QTest::newRow("well formed") << "$PTLVAVG,BBB*00\r\n" << "AAABBBCCC";
        QTest::newRow("no comma") << "$PTLVAVG*00\r\n" << "AAACCC";
        QTest::newRow("no formatter") << "$,BBB*00\r\n" << "AAACCC";
        // Joined as the sentence's text without any line end, checksum or formatter with its comma.
        QTest::newRow("line end inside") << "$PTLVAVG,B\r\nBB*00\r\n" << "AAABBBCCC";
        QTest::newRow("text after the checksum") << "$PTLVAVG,BB*00B\r\n" << "AAABBBCCC";
        QTest::newRow("formatter twice before the data") << "$PTLVAVG,PTLVAVG,BBB*00\r\n" << "AAABBBCCC";
    }
    void joinSkipsMalformedSentences()
    {
        QFETCH(QString, middle);
        QFETCH(QString, joined);
        NmeaParserClass parser;
        const NmeaGroupInfo group("", {}, {"$PTLVAVG,AAA*00\r\n", middle, "$PTLVAVG,CCC*00\r\n"}, UDP,
                                  InternalCommunication);
        QCOMPARE(parser.nmeaListToData(group), joined);
    }

    void otherFormatterJoinsAlike()
    {
        NmeaParserClass parser;
        const QString data = text(100);
        QCOMPARE(parser.nmeaListToData(parser.dataToNmeaList(data)), data);
        QVERIFY(parser.dataToNmeaList(data).getMessages().first().startsWith("$PTLVMMM,"));
    }

    void unframableTextIsNotSent_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("backslash") << "AB\\CD";
        QTest::newRow("carriage return") << "AB\rCD";
        QTest::newRow("line feed") << "AB\nCD";
        // Built from parts because a plain string literal would end at the NUL and lose CD.
        QTest::newRow("NUL") << QString("AB") + QChar(0) + "CD";
    }
    void unframableTextIsNotSent()
    {
        QFETCH(QString, value);
        // The expected text stops before the equals sign: the log names the property but leaves
        // out its value. Qt Test compares the whole message and fails the test if it does not
        // appear, so a changed wording in the sender shows up here.
        QTest::ignoreMessage(QtDebugMsg, "Transfer text not sent, it holds a character that cannot be framed: "
                                         "Type_Setup,SingleProperty,ESSetup,KX70Setup,SystemName");
        controller->sendProprietaryNmeaList("Type_Setup,SingleProperty,ESSetup,KX70Setup,SystemName=" + value);
        QCOMPARE(udpGroups.size(), 0);
    }

    void transferDataGoesToTheNetwork()
    {
        controller->sendProprietaryNmeaList("Type_Setup,A=1", "PTLVAVG", {"SD0110"});
        QCOMPARE(udpGroups.size(), 1);
        QCOMPARE(udpGroups.at(0).sentences.size(), 1);
        QCOMPARE(udpGroups.at(0).type, int(InternalCommunication));
        QVERIFY(udpGroups.at(0).toInternal);
        QCOMPARE(serialGroups.size(), 0);
    }

    void receivedTransferGroupReachesTheDataModel()
    {
        ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
        // The options object is shared by the whole process, so the value is reset first;
        // otherwise a 2 left from before would pass the check.
        options->setSpeedOfSound(0);
        connect(controller->getNmeaParser(), &NmeaParserClass::dataReceived, SerializationController::instance(),
                &SerializationController::deserializeData);
        RecordingHandler handler("SD", "DPT");
        // The 72 characters arrive as two sentences with the number in the second, so the value is
        // known only once the controller's parser has joined them. The separate cutter keeps the
        // sending side out of that parser's signal.
        NmeaParserClass cutter;
        controller->handleReceivedNmeaList(cutter.dataToNmeaList(
            "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SpeedOfSound=2", "PTLVAVG"));
        QCOMPARE(options->SpeedOfSound(), 2);
        QVERIFY(handler.received.isEmpty());

        controller->handleReceivedNmeaList(NmeaGroupInfo({"$SDDPT,12.3,0.5*62\r\n"}, UDP));
        QCOMPARE(handler.received, QStringList{"UDP  $SDDPT,12.3,0.5*62\r\n"});
    }

    void standbyReceiving_data()
    {
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<QStringList>("handled");
        // In standby the group is thinned out rather than refused: the sleep sentence is handled
        // and the depth sentence beside it is dropped.
        QTest::newRow("sleep and depth") << QStringList{"$PTLVSLP,SD0108,1*7E\r\n", "$SDDPT,12.3,0.5*62\r\n"}
                                         << QStringList{"SLP $PTLVSLP,SD0108,1*7E\r\n"};
        QTest::newRow("only other standard sentences")
            << QStringList{"$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*69\r\n"}
            << QStringList{};
        // A sentence whose address gives no formatter is kept for the checks, which reject it: the sleep
        // sentence of its group is not handled either.
        QTest::newRow("sleep and a short address") << QStringList{"$PTLVSLP,SD0108,1*7E\r\n", "$SDDP,1*1E\r\n"}
                                                   << QStringList{};
    }
    void standbyReceiving()
    {
        QFETCH(QStringList, group);
        QFETCH(QStringList, handled);
        // Handlers for the three formatters exist in every row, so a sentence missing from the
        // result was held back on the way, not for want of a handler. The result is collected in
        // handler order, not in order of arrival.
        RecordingHandler sleep("PTLV", "SLP");
        RecordingHandler depth("SD", "DPT");
        RecordingHandler position("GP", "GGA");
        controller->handleReceivedNmeaListInStandby(NmeaGroupInfo(group, UDP));
        QStringList seen;
        for (RecordingHandler* handler : {&sleep, &depth, &position}) {
            for (const QString& entry : handler->received)
                seen.append(handler->getFormatter() + " " + entry.section(' ', -1));
        }
        QCOMPARE(seen, handled);
    }

    void standbyTakesTransferGroups()
    {
        QSignalSpy received(controller->getNmeaParser(), &NmeaParserClass::dataReceived);
        NmeaParserClass cutter;
        controller->handleReceivedNmeaListInStandby(cutter.dataToNmeaList("Type_Runtime,A=1", "PTLVAVG"));
        QCOMPARE(received.count(), 1);
    }

    // Standby lets a transfer text out by what it sets: the mode and the polling test pass, while
    // another setting from the same ESSetup branch is dropped.
    void standbySending_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("sent");
        QTest::newRow("mode") << "Type_Setup,SingleProperty,ESSetup,SystemInNormalOrStandbyMode=1" << true;
        QTest::newRow("polling test") << "Type_Runtime,PollingTest=1" << true;
        QTest::newRow("other setting") << "Type_Setup,SingleProperty,ESSetup,SetupSetup,ScalesDepth=1" << false;
    }
    void standbySending()
    {
        QFETCH(QString, data);
        QFETCH(bool, sent);
        controller->sendProprietaryNmeaListInStandby(data);
        QCOMPARE(udpGroups.size(), sent ? 1 : 0);
    }

    void standbyPreparedSentences()
    {
        controller->sendPreparedStandardNmeaMessageOverPortInStandby("DPT", "$SDDPT,12.3,0.5*62\r\n", UDP, false);
        QCOMPARE(udpGroups.size(), 0);
        controller->sendPreparedStandardNmeaMessageOverPortInStandby("SLP", "$PTLVSLP,SD0108,1*7E\r\n", UDP, false);
        QCOMPARE(udpGroups.size(), 1);
        QCOMPARE(udpGroups.at(0).sentences, QStringList{"$PTLVSLP,SD0108,1*7E\r\n"});
    }

    void preparedSentence_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("overUdp");
        QTest::newRow("UDP") << int(UDP) << true;
        QTest::newRow("Serial_1") << int(Serial_1) << false;
    }
    void preparedSentence()
    {
        QFETCH(int, port);
        QFETCH(bool, overUdp);
        controller->sendPreparedStandardNmeaMessageOverPort("DPT", "$SDDPT,12.3,0.5*62\r\n", Port(port), true);
        const QList<SentGroup>& hit = overUdp ? udpGroups : serialGroups;
        // The sum over both lists rules out a sentence sent both ways; the size of hit then shows
        // that it took the right one.
        QCOMPARE(udpGroups.size() + serialGroups.size(), 1);
        QCOMPARE(hit.size(), 1);
        QCOMPARE(hit.at(0).sentences, QStringList{"$SDDPT,12.3,0.5*62\r\n"});
        QCOMPARE(hit.at(0).type, int(ExternalCommunication));
        QCOMPARE(hit.at(0).port, port);
        QCOMPARE(hit.at(0).tag, QString());
        if (overUdp)
            QVERIFY(hit.at(0).toInternal);
    }

    void networkAdministrationAndDestinationThroughTheSender()
    {
        NmeaOverUdpController sender(56, 5, 10);
        // Passing the sender as context object ends this connection when the sender leaves scope,
        // before cleanup() deletes the controller, so the lambda is not called with a destroyed
        // sender.
        connect(controller, &NmeaController::nmeaGroupReadyToBeSentOverUdp, &sender,
                [&sender](NmeaGroupInfo group, bool toDevices, QStringList destinations) {
                    sender.packSerializedString(group, toDevices, destinations);
                });
        QSignalSpy administration(&sender, &NmeaOverUdpController::sendNetworkAdministrationDatagrams);
        QSignalSpy datagrams(&sender, &NmeaOverUdpController::sendDatagrams);

        // SRP takes the administration signal and leaves the ordinary one silent. The DPT group
        // below then gives the first ordinary datagram, and its destination reaches the packet as
        // d:SD0110.
        controller->sendPreparedStandardNmeaMessageOverPort("SRP", "$SDSRP,SD0108,1*00\r\n", UDP, false);
        QCOMPARE(administration.count(), 1);
        QCOMPARE(datagrams.count(), 0);

        controller->sendPreparedStandardNmeaListWithCustomDestinationSFI("DPT", {"$SDDPT,12.3,0.5*62\r\n"}, UDP, "",
                                                                         "SD0110");
        QCOMPARE(datagrams.count(), 1);
        const QByteArrayList packets = datagrams.at(0).at(0).value<QByteArrayList>();
        QCOMPARE(packets.size(), 1);
        QVERIFY2(packets.at(0).contains("d:SD0110"), packets.at(0).constData());
        QVERIFY(packets.at(0).contains("$SDDPT,12.3,0.5*62\r\n"));
    }

    // Here just the type is given: the handler is asked to refresh its sentence under talker SD,
    // and that sentence is sent as a group without tag, with toInternal false.
    void sentenceOfATypeIsRefreshedUnderTheOwnTalker()
    {
        RecordingHandler handler("SD", "DPT");
        controller->sendStandardNmeaMessageOfTypeOverPort("DPT", UDP);
        QCOMPARE(handler.refreshedTalkers, QStringList{"SD"});
        QCOMPARE(udpGroups.size(), 1);
        QCOMPARE(udpGroups.at(0).sentences, QStringList{"$SDDPT,12.3,0.5*62\r\n"});
        QCOMPARE(udpGroups.at(0).type, int(ExternalCommunication));
        QCOMPARE(udpGroups.at(0).tag, QString());
        QVERIFY(!udpGroups.at(0).toInternal);
    }

    void outputLog()
    {
        CommunicationsLogging logs;
        logs.outputMessageLogger()->setPortLogging(UDP, true);
        logs.outputMessageLogger()->setPortLogging(Serial_3, true);
        // This transfer text is sent over UDP as well but must not appear in NMEA_UDP.txt, where
        // the comparison expects the two depth sentences and nothing else.
        controller->sendProprietaryNmeaList("Type_Setup,A=1");
        controller->sendPreparedStandardNmeaListWithCustomDestinationSFI(
            "DPT", {"$SDDPT,12.3,0.5*62\r\n", "$SDDPT,1.0,0.5*62\r\n"}, UDP, "", "");
        controller->sendMessagesToCuPort({"$IIDPT,12.3,0.5*75\r\n"}, Serial_3);
        QCOMPARE(loggedRecords(logs.outputMessageLogger(), "NMEA_UDP.txt"),
                 QStringList({"$SDDPT,12.3,0.5*62\r\n", "$SDDPT,1.0,0.5*62\r\n"}));
        QCOMPARE(loggedRecords(logs.outputMessageLogger(), "NMEA_3.txt"), QStringList{"$IIDPT,12.3,0.5*75\r\n"});
    }
};

QTEST_GUILESS_MAIN(TestSentenceRouting)
#include "tst_sentencerouting.moc"
