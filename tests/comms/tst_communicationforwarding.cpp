/*
 * Drives the controller directly and reads the outcome from its signals and from the fields of the
 * information object. Sentences pushed in are gathered in a buffer and given out on a flush, while
 * packed text set on the information object is taken apart into sentences again. The packed form
 * drops the leading $, the * and the line end, turns commas into < and joins sentences with |.
 * Each data row gets fresh objects from init, so no buffer or redirection carries over to the next
 * one.
 */
#include <QtTest>

#include "comms/CommunicationForwardingController.h"
#include "comms/Port.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESCommunicationsSetup.h"
#include "data/ESPortSetup.h"
#include "data/SerializableClass.h"
#include "nmea/SignalEmitter.h"

// The control unit's monitor feed and forwarding through its serial ports.
class TestCommunicationForwarding : public QObject
{
    Q_OBJECT
private:
    ESCommunicationInformation* information = nullptr;
    ESCommunicationsSetup* ports = nullptr;
    CommunicationForwardingController* controller = nullptr;

    // The monitor signal carries two parallel lists, the entries as argument 0 and their statuses
    // as argument 1; the same position in both belongs to one sentence.
    static QList<QString> entries(const QSignalSpy& spy, int index)
    {
        return spy.at(index).at(0).value<QList<QString>>();
    }
    static QList<int> statuses(const QSignalSpy& spy, int index) { return spy.at(index).at(1).value<QList<int>>(); }

private slots:
    void initTestCase()
    {
        // The list types are registered before the first spy is made, so that QSignalSpy can store
        // them as signal arguments.
        qRegisterMetaType<QList<QString>>();
        qRegisterMetaType<QList<int>>();
    }

    void init()
    {
        information = new ESCommunicationInformation(nullptr, "ComminicationInformation");
        ports = new ESCommunicationsSetup(nullptr, "CommunicationsSetup");
        controller = new CommunicationForwardingController;
        controller->setCommunicationInformation(information);
        controller->setPortsSetup(ports);
    }
    void cleanup()
    {
        // The controller goes first because it was given pointers to the other two objects.
        delete controller;
        delete ports;
        delete information;
    }

    void watchedTraffic_data()
    {
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("inputs");
        QTest::addColumn<QList<int>>("outputs");

        // Channels 4 and 6 select Serial_1 and Serial_3, and direction 0 stands for output, 1 for
        // input and 2 for both. Channels 0 and 3 belong to the junction box, so they match none of
        // the control unit's ports even with the monitor on.
        QTest::newRow("CU NMEA 1, input") << 1 << 4 << 1 << QList<int>{Serial_1} << QList<int>{};
        QTest::newRow("CU NMEA 1, output") << 1 << 4 << 0 << QList<int>{} << QList<int>{Serial_1};
        QTest::newRow("CU NMEA 3, both") << 1 << 6 << 2 << QList<int>{Serial_3} << QList<int>{Serial_3};
        QTest::newRow("monitor off") << 0 << 4 << 2 << QList<int>{} << QList<int>{};
        QTest::newRow("junction box's network") << 1 << 3 << 2 << QList<int>{} << QList<int>{};
        QTest::newRow("junction box's port 1") << 1 << 0 << 2 << QList<int>{} << QList<int>{};
    }
    void watchedTraffic()
    {
        QFETCH(int, on);
        information->setCommsInfoOn(on);
        QFETCH(int, channel);
        information->setChannelNumber(channel);
        QFETCH(int, direction);
        information->setDataDirection(direction);
        QFETCH(QList<int>, inputs);
        QFETCH(QList<int>, outputs);
        // Every port in the range is asked, not just the chosen one, so a port that is monitored
        // by mistake also fails the row.
        for (int port = Serial_1; port <= Add_Serial_3; ++port) {
            QCOMPARE(controller->isInputMonitored(port), inputs.contains(port));
            QCOMPARE(controller->isOutputMonitored(port), outputs.contains(port));
        }
    }

    void monitorEntries_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QList<QString>>("expected");
        // Format 0 keeps the part before the first comma, so "$SDDPT,12.3,0.5*62" becomes
        // "$SDDPT"; format 1 keeps the whole sentence and loses only the line end.
        QTest::newRow("headers") << 0 << QList<QString>{"$SDDPT", "$IIDPT"};
        QTest::newRow("full messages") << 1 << QList<QString>{"$SDDPT,12.3,0.5*62", "$IIDPT,12.3,0.5*75"};
    }
    void monitorEntries()
    {
        QFETCH(int, format);
        information->setDataFormat(format);
        QFETCH(QList<QString>, expected);
        QSignalSpy spy(controller, &CommunicationForwardingController::comsInformationReceived);
        // The last argument set to true flushes at once, so this single sentence is emitted
        // without waiting for more.
        controller->addCommunicationInformation(QString("$SDDPT,12.3,0.5*62\r\n"), 0, true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(entries(spy, 0), QList<QString>{expected.first()});
        QCOMPARE(statuses(spy, 0), QList<int>{0});

        // Without the flush argument the next two calls only fill the buffer, whether they pass a
        // string or a list. The empty list with true then flushes both in order of arrival; its
        // own status 1 appears nowhere, because it brings no sentence. A flush of the emptied
        // buffer emits nothing.
        controller->addCommunicationInformation(QString("$IIDPT,12.3,0.5*75\r\n"), 3);
        controller->addCommunicationInformation(QList<QString>{"$SDDPT,12.3,0.5*62\r\n"}, 2);
        QCOMPARE(spy.count(), 1);
        controller->addCommunicationInformation(QList<QString>{}, 1, true);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(entries(spy, 1), (QList<QString>{expected.at(1), expected.at(0)}));
        QCOMPARE(statuses(spy, 1), (QList<int>{3, 2}));
        controller->flushInformationBuffer();
        QCOMPARE(spy.count(), 2);
    }

    void junctionBoxMonitorText_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QString>>("expected");
        QTest::addColumn<QList<int>>("status");

        // The last character of each part is its status, so "PTLVSLP1" gives "$PTLVSLP" with
        // status 1. The empty part between the two bars is skipped and takes no status entry.
        QTest::newRow("headers") << 0 << "SDDPT0||PTLVSLP1" << QList<QString>{"$SDDPT", "$PTLVSLP"}
                                 << QList<int>{0, 1};
        // After the status 0 is cut off, "SDDPT<12.3<0.562" remains; the * goes back in before the
        // last two characters, which are the checksum.
        QTest::newRow("full message") << 1 << "SDDPT<12.3<0.5620" << QList<QString>{"$SDDPT,12.3,0.5*62"}
                                      << QList<int>{0};
        // A last character that is no digit is still removed, and the status falls back to 0.
        QTest::newRow("status not a digit") << 0 << "SDDPTx|SDMTW3" << QList<QString>{"$SDDPT", "$SDMTW"}
                                            << QList<int>{0, 3};
        // "A1" leaves one character and "0" leaves none, too few for a checksum, so no * is
        // inserted and only the $ is put in front.
        QTest::newRow("full messages shorter than a checksum") << 1 << "A1|0" << QList<QString>{"$A", "$"}
                                                             << QList<int>{1, 0};
    }
    void junctionBoxMonitorText()
    {
        QFETCH(int, format);
        information->setDataFormat(format);
        QSignalSpy spy(controller, &CommunicationForwardingController::comsInformationReceived);
        QFETCH(QString, text);
        information->setCommsData(text);
        QCOMPARE(spy.count(), 1);
        QFETCH(QList<QString>, expected);
        QCOMPARE(entries(spy, 0), expected);
        QFETCH(QList<int>, status);
        QCOMPARE(statuses(spy, 0), status);
        // Empty text still emits once, with empty lists, so a listener is told even when there are
        // no entries.
        controller->comsInformationChanged(QString());
        QCOMPARE(spy.count(), 2);
        QVERIFY(entries(spy, 1).isEmpty());
    }

    void receivedPortSentencesTravelAsOneText()
    {
        QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
        // UDP is not one of the control unit's serial ports, so its sentence is not passed on even
        // though a flush is asked for.
        controller->addCuPortMessage("$SDDPT,12.3,0.5*62\r\n", UDP, true);
        QCOMPARE(sent.count(), 0);
        controller->addCuPortMessage("$SDDPT,12.3,0.5*62\r\n", Serial_1, true);
        QCOMPARE(information->CuPortsIn(), QString("SDDPT<12.3<0.562"));
        QCOMPARE(sent.count(), 1);
        const QString record = sent.first().first().toString();
        QVERIFY2(record.startsWith("Type_SetupCommsInfoNoAck,") && record.contains("CuPortsIn=SDDPT<12.3<0.562"),
                 qPrintable(record));

        // Two sentences from one call share one text and one record. The new text replaces the
        // earlier CuPortsIn value and is not appended to it.
        controller->addCuPortMessages({"$SDDPT,12.3,0.5*62\r\n", "$IIDPT,12.3,0.5*75\r\n"}, Serial_2, true);
        QCOMPARE(information->CuPortsIn(), QString("SDDPT<12.3<0.562|IIDPT<12.3<0.575"));
        QCOMPARE(sent.count(), 2);
        // With nothing buffered, neither an empty list with the flush argument nor an explicit
        // flush sends a record.
        controller->addCuPortMessages({}, Serial_2, true);
        controller->flushCuPortBuffer(Serial_2);
        QCOMPARE(sent.count(), 2);
    }

    void portTextToWrite_data()
    {
        QTest::addColumn<bool>("third");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sentences");
        QTest::addColumn<int>("port");
        const QString two = "SDDPT<12.3<0.562|IIDPT<12.3<0.575";
        const QStringList twoSentences = {"$SDDPT,12.3,0.5*62\r\n", "$IIDPT,12.3,0.5*75\r\n"};
        // The field that is set decides the target: CuPort3Out yields port index 2 and CuPort1Out
        // yields 0.
        QTest::newRow("CuPort3Out") << true << two << twoSentences << 2;
        QTest::newRow("CuPort1Out") << false << two << twoSentences << 0;
        // Every complete communication-information record carries both texts, mostly empty.
        QTest::newRow("empty") << false << "" << QStringList{"$\r\n"} << 0;
        QTest::newRow("one character") << true << "A" << QStringList{"$A\r\n"} << 2;
        // An empty part between two bars is kept here and becomes "$\r\n", unlike in the monitor
        // text, where it is dropped.
        QTest::newRow("empty part between two") << true << "SDDPT<12.3<0.562||A"
                                                << QStringList{"$SDDPT,12.3,0.5*62\r\n", "$\r\n", "$A\r\n"} << 2;
    }
    void portTextToWrite()
    {
        QFETCH(bool, third);
        QFETCH(QString, text);
        QSignalSpy spy(controller, &CommunicationForwardingController::cuPortOutMessagesToSend);
        if (third)
            information->setCuPort3Out(text);
        else
            information->setCuPort1Out(text);
        QCOMPARE(spy.count(), 1);
        QFETCH(QStringList, sentences);
        QCOMPARE(spy.first().at(0).toStringList(), sentences);
        QFETCH(int, port);
        QCOMPARE(spy.first().at(1).toInt(), port);
    }

    void inputEnabledAndRedirection()
    {
        QVERIFY(controller->isCuPortInputEnabled(Add_Serial_1));
        // The setup value 1 makes the controller report this input as not enabled, while an
        // untouched port is reported as enabled; the second additional port shows that the setting
        // is held per port.
        ports->AdditionalNmeaPort1Setup()->setInputEnabled(1);
        QVERIFY(!controller->isCuPortInputEnabled(Add_Serial_1));
        QVERIFY(controller->isCuPortInputEnabled(Add_Serial_2));

        QVERIFY(!controller->isPortRedirected(Serial_1));
        QCOMPARE(controller->getRedirectionTarget(Serial_1), -1);
        // A port has at most one target: redirecting Serial_1 to Serial_2 replaces Serial_3, and
        // clearing leaves it without one, which getRedirectionTarget reports as -1.
        controller->setPortRedirection(Serial_1, Serial_3, true);
        controller->setPortRedirection(Serial_1, Serial_2, true);
        QCOMPARE(controller->getRedirectionTarget(Serial_1), int(Serial_2));
        controller->setPortRedirection(Serial_1, Serial_2, false);
        QVERIFY(!controller->isPortRedirected(Serial_1));
    }
};

QTEST_GUILESS_MAIN(TestCommunicationForwarding)
#include "tst_communicationforwarding.moc"
