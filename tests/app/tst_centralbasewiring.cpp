/*
 * Wires one central object to a temporary board, records what happens while that runs, and then
 * checks the outcome from outside through signals, child objects, widgets and error counts. Things
 * that can be seen only during the wiring (debug lines, address signals, whether the setup file
 * appeared) are kept in members for later slots to read. The sentence routes go through
 * emitOnRoute, which turns a route into a number, so that "reached once" is 1 and "stopped" is 0.
 * The slots share the central object and the singleton setups, and Qt Test runs them in the order
 * they are declared, so a slot has to leave behind the state that later ones expect: finishWiring,
 * for one, needs a display setup that nobody has saved yet.
 */
#include <QtTest>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <unistd.h>

#include "CentralTestSystem.h"
#include "EventualWait.h"
#include "../core/PlatformRecorders.h"
#include "../core/TemporaryBoardRoot.h"
#include "alerts/SignalExtender.h"
#include "comms/CommunicationForwardingController.h"
#include "comms/CommunicationInformationTable.h"
#include "comms/ErrorLogger.h"
#include "comms/NmeaController.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "comms/NmeaParserClass.h"
#include "comms/NmeaPortsCommunicationController.h"
#include "comms/SerialReader.h"
#include "comms/Udp61162450Controller.h"
#include "comms/socketInterface.h"
#include "app/Hardware.h"
#include "widgets/NetworkSelectWidget.h"
#include "data/DU_R210_Setup.h"
#include "data/ESCommunicationsSetup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESPortSetup.h"
#include "data/ESSetup.h"
#include "data/TmpPortsSetupAdapter.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaMessage.h"
#include "nmea/NmeaPeriodicalSender.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "screens/BaseScreen.h"

namespace {
// Reached by a static call, so no handler has to be built. The tests emit on it in place of a
// handler and also spy on it to see what a setup change sends.
SignalEmitter* handlersEmitter()
{
    return NmeaHandler::getSignalEmitter();
}

// A sentence with a wrong checksum: whoever handles it counts one error for its port.
QString badChecksum(const QString& address)
{
    // The checksum is the XOR of the characters between $ and *. For "SDDPT,1" that is 4A and for
    // "PTLVPAIR,1" it is 09, so 00 is wrong for both addresses used here. An address whose own
    // characters XOR to 1D would make 00 correct and spoil the count.
    return "$" + address + ",1*00\r\n";
}
} // namespace

// The base wiring of the central object on the "WINDOWS" platform, with serial port 1 on a pseudo-terminal.
class TestCentralBaseWiring : public QObject
{
    Q_OBJECT

private:
    // Holds the terminal that serial port 1 reads from, so it has to outlive the central object.
    TemporaryBoardRoot* board = nullptr;
    CentralTestSystem* central = nullptr;
    QStringList wiringLines;
    // No count can be -1, so a value that was never taken cannot match the debug line.
    int requestsBeforeWiring = -1;
    // Starts with the failing value: ownInterfaceTexts passes only if initTestCase really looked
    // for the file.
    bool displaySavedDuringWiring = true;
    QString displayIpBefore;
    QList<QVariantList> ipSignals;
    QList<QVariantList> macSignals;

    // The UDP sentence groups the router puts out while the action runs.
    template <typename Action> int udpGroups(Action action)
    {
        // The spy lives only as long as the call, so a group counts only if it is put out before
        // the action returns. A route delivered later from the event loop would give 0.
        QSignalSpy groups(central->getNmeaController(), &NmeaController::nmeaGroupReadyToBeSentOverUdp);
        action();
        return groups.count();
    }
    // One emission of the route's signal with a sentence type that standby passes or stops; the result
    // counts what the router did with it.
    int emitOnRoute(const QString& route, bool standbyType)
    {
        // Outgoing routes are judged by the number of groups and not by their text, so the 00 in
        // these sentences need not match (the DPT one would be 56).
        const QString type = standbyType ? "PAIR" : "DPT";
        const QString sentence = standbyType ? "$PTLVPAIR,SD0108*00\r\n" : "$SDDPT,1.0,0.0*00\r\n";
        // This route carries a request for a sentence and no finished text, so it has its own pair
        // of types: in standby SLP passes and HBT is stopped.
        if (route == "type and port")
            return udpGroups([&] { emit handlersEmitter()->signalNmeaMessageTypeAndPortAndId(standbyType ? "SLP" : "HBT", UDP, standbyType ? "PTLV" : "SD"); });
        if (route == "complete sentence")
            return udpGroups([&] { emit handlersEmitter()->signalTypeAndCompleteNmeaMessageAndPort(type, sentence, UDP, false); });
        if (route == "sentence list")
            return udpGroups([&] {
                emit handlersEmitter()->signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI(type, {sentence}, UDP, "SD", "");
            });
        if (route == "transfer text")
            return udpGroups([&] {
                // Both texts go out under the same PTLVAVG, so standby can tell them apart only by
                // the property named inside the text.
                emit ESDataClass::instance()->parseData(standbyType ? "Type_Setup,SystemInNormalOrStandbyMode=1"
                                                                    : "Type_Setup,Printer=1",
                                                        "PTLVAVG", {});
            });
        // Received groups: a sentence handled by the router counts one checksum error for UDP.
        ErrorLogger* errors = ErrorLogger::instance();
        // The logger is a singleton that keeps the errors of earlier rows, so only the difference
        // means anything. Any route name without a branch above ends up here, as "received group"
        // does; a new outgoing route therefore needs its own branch as well as its row.
        const int before = errors->getPortTotalErrorCount(UDP);
        // One receiver adds one error. If the normal and the standby receiver were connected
        // together, the same sentence would add two, which is how a doubled connection shows.
        const QString received = standbyType ? badChecksum("PTLVPAIR") : badChecksum("SDDPT");
        emit central->getUdpController()->getNmeaOverUdpController()->getInputBuffer()->parse(
            NmeaGroupInfo(QString(), {}, {received}, UDP, ExternalCommunication));
        return errors->getPortTotalErrorCount(UDP) - before;
    }

    // The routes standby swaps, by the name emitOnRoute knows them.
    static void addRouteRows()
    {
        // The texts are compared literally in emitOnRoute, so a name changed here has to change
        // there too.
        QTest::addColumn<QString>("route");
        QTest::newRow("type and port") << "type and port";
        QTest::newRow("complete sentence") << "complete sentence";
        QTest::newRow("sentence list") << "sentence list";
        QTest::newRow("transfer text") << "transfer text";
        QTest::newRow("received group") << "received group";
    }

private slots:
    void initTestCase()
    {
        board = new TemporaryBoardRoot;
        // The terminal has to exist before the central object is built, or serial port 1 would
        // have nothing to open.
        QVERIFY(board->linkTerminal("ttyS3"));
        central = new CentralTestSystem;
        displaySetup()->setIP("192.168.1.50");
        displaySetup()->setMacAddress("00:11:22:33:44:55");
        // Read back before the wiring, to show later that an address really was there to be
        // replaced.
        displayIpBefore = displaySetup()->getIP();
        QSignalSpy ips(displaySetup(), &DU_R210_Setup::IPChanged);
        QSignalSpy macs(displaySetup(), &DU_R210_Setup::MacAddressChanged);
        // Removed after the setters and before the wiring, so a file found afterwards can come
        // only from the wiring.
        QFile::remove(displaySetup()->filePath());
        // Taken before the wiring, because the first debug line reports the count as it stood at
        // that moment.
        requestsBeforeWiring = SignalExtender::instance()->connectedRequestsCount();
        {
            // The block limits the log to the wiring, and the lines are copied out before the log
            // ends with it.
            DebugLog log;
            central->constructCentralBaseClass("lo");
            wiringLines = log.lines();
        }
        displaySavedDuringWiring = QFile::exists(displaySetup()->filePath());
        // A QSignalSpy is itself a list of argument lists, so assigning it to a plain list keeps
        // the recorded signals after the spies are gone.
        ipSignals = ips;
        macSignals = macs;
    }
    void cleanupTestCase()
    {
        // The chooser has to be asked for while the central object still exists, and is then
        // deleted separately. The board goes last, after the serial port that uses its terminal.
        NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
        delete central;
        delete chooser;
        delete board;
    }

    void firstDebugLine()
    {
        // Calling first() on an empty list is not allowed, so a wiring that logged nothing has to
        // stop here.
        QVERIFY(!wiringLines.isEmpty());
        QCOMPARE(wiringLines.first(), "Initialize signal extender: " + QString::number(requestsBeforeWiring));
    }

    // The children of the central object come into being in the order of the wiring.
    void creationOrder()
    {
        // QObject keeps its children in the order they were added, so the class names read as the
        // order of creation. A new child of the central object has to be entered here at its own
        // place.
        QStringList kinds;
        for (QObject* child : central->children())
            kinds << child->metaObject()->className();
        QCOMPARE(kinds, QStringList({"QThread", "QTimer", "QTimer", "Hardware", "CommunicationForwardingController",
                                     "NmeaPortsCommunicationController", "NmeaController", "NmeaPeriodicalSender",
                                     "PacedAction", "BeepGenerator"}));
        QCOMPARE(central->getInterfaceName(), QString("lo"));
        // The wiring only prepares this timer: one shot of ten seconds, not started until a Group
        // change.
        QCOMPARE(central->getGroupChangeTimer()->interval(), 10000);
        QVERIFY(central->getGroupChangeTimer()->isSingleShot());
        QVERIFY(!central->getGroupChangeTimer()->isActive());
        // Without a QObject parent these two are missing from the list above, and no parent
        // deletes them.
        QVERIFY(!central->getUdpController()->parent());
        QVERIFY(!central->getSocketInterface()->parent());
    }

    // Every handler sends on the ports the communications setup enables, through one adapter that the
    // periodic sender uses as well.
    void portsAdapter()
    {
        TmpPortsSetupAdapter* adapter = central->getPortsSetupAdapter();
        QVERIFY(adapter);
        QCOMPARE(NmeaHandler::getPortsSetupAdapter(), adapter);
        QVERIFY(!adapter->parent());
        ESPortSetup* port1 = ESDataClass::instance()->getSetup()->getCommunicationsSetup()->NmeaPort1Setup();
        const int dpt = port1->DPT();
        // The adapter follows the setup as it is at the time of the question, and the value runs
        // the other way round from a flag: DPT 0 means enabled, 1 means disabled.
        port1->setDPT(0);
        QVERIFY(adapter->isMessageEnabled("DPT", Serial_1));
        port1->setDPT(1);
        QVERIFY(!adapter->isMessageEnabled("DPT", Serial_1));
        // The port setup belongs to the shared data model, so the value found at the start is put
        // back for later slots.
        port1->setDPT(dpt);
        const QList<QTimer*> senderTimers = central->getPeriodicalSender()->findChildren<QTimer*>();
        QCOMPARE(senderTimers.size(), 1);
        QVERIFY(senderTimers.first()->isActive());
    }

    void mainWindowAndMonitorTable()
    {
        BaseScreen* screen = central->getBaseScreen();
        QVERIFY(screen);
        QVERIFY(!screen->parent());
        QVERIFY(screen->isWindow());
        QVERIFY(ESDataInfoClass::instance());

        // The monitor table shows what the forwarding controller reports once the table is on screen.
        CommunicationInformationTable* table = screen->getCommunicationInformationTable();
        // A widget is visible only if its ancestors are, and a stacked widget shows just its
        // current page. The walk goes from the table up to the window and makes each page on the
        // way current; otherwise isVisible below would fail.
        for (QWidget* w = table; w->parentWidget(); w = w->parentWidget()) {
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
                stack->setCurrentWidget(w);
        }
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QVERIFY(table->isVisible());
        emit central->getForwardingController()->comsInformationReceived({"$SDDPT,12.3,0.5*7B"}, {0});
        auto* cells = table->findChild<QTableWidget*>();
        QVERIFY(cells);
        bool shown = false;
        // The row in which the sentence lands is not part of the check, so the whole table is
        // searched. item() returns null for a cell that was never filled and has to be tested
        // before text().
        for (int row = 0; row < cells->rowCount(); ++row)
            for (int column = 0; column < cells->columnCount(); ++column)
                shown = shown || (cells->item(row, column) && cells->item(row, column)->text() == "$SDDPT,12.3,0.5*7B");
        QVERIFY(shown);
        screen->hide();
    }

    void routesReachNormalReceiversOnce_data()
    {
        addRouteRows();
    }
    // After the wiring every route reaches its normal receiver exactly once, whatever the sentence type.
    void routesReachNormalReceiversOnce()
    {
        QFETCH(QString, route);
        QCOMPARE(emitOnRoute(route, false), 1);
        QCOMPARE(emitOnRoute(route, true), 1);
    }

    // Received proprietary text goes to the data model; a received sentence group reaches the router once.
    void receivedTransferText()
    {
        NmeaParserClass* parser = central->getNmeaController()->getNmeaParser();
        // A round trip: the parser packs the text as it would for sending, the result is fed in as
        // if received, and the same text has to come out once.
        const NmeaGroupInfo group = parser->dataToNmeaList("Type_Setup,Printer=1", "PTLVAVG");
        QSignalSpy texts(parser, &NmeaParserClass::dataReceived);
        emit central->getUdpController()->getNmeaOverUdpController()->getInputBuffer()->parse(group);
        QCOMPARE(texts.count(), 1);
        QCOMPARE(texts.first().first().toString(), QString("Type_Setup,Printer=1"));
    }

    // What the sockets receive is processed later, from the event loop.
    void socketReceptionIsQueued()
    {
        // The datagram is built by hand: "UdPbC" and a zero byte, then the field block between
        // backslashes with its own checksum, then the sentence with a second checksum. Both
        // checksums are calculated so that the datagram is well formed.
        const QString sentence = "$SDDPT,1.0,0.0*" + calculateChecksum("SDDPT,1.0,0.0") + "\r\n";
        const QString fields = "s:SD0108,n:1";
        QByteArray datagram("UdPbC", 5);
        datagram.append('\0');
        datagram += ("\\" + fields + "*" + calculateChecksum(fields) + "\\" + sentence).toLatin1();
        QSignalSpy parsed(central->getUdpController()->getNmeaOverUdpController()->getInputBuffer(),
                          &NmeaInputBuffer::parse);
        emit central->getSocketInterface()->recievedMessage(datagram, false, false);
        // A direct connection would have parsed the datagram before emit returned, so 0 here and 1
        // later shows that the connection is queued.
        QCOMPARE(parsed.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(parsed.count(), 1, eventualWaitMs);

        DebugLog log;
        // Here the debug line about the header is the only sign watched for: absent right after
        // the emit, there once the event loop has run.
        emit central->getSocketInterface()->recievedBinaryMessage(QByteArray("RaUdP short"));
        QCOMPARE(log.count("Wrong HEADER of binary datagram: "), 0);
        QTRY_COMPARE_WITH_TIMEOUT(log.count("Wrong HEADER of binary datagram: "), 1, eventualWaitMs);
    }

    // On "WINDOWS" a line that serial port 1 reads goes nowhere.
    void serialLinesNotRouted()
    {
        // The line is written to the master end of the pseudo-terminal, so the reader receives it
        // as from a cable. Its wrong checksum makes any handler leave a trace in the error count.
        SerialReader* port1 = central->getHardware()->getFirstSerialPort();
        QVERIFY(port1);
        QSignalSpy lines(port1, &SerialReader::lineReceived);
        QSignalSpy routed(central->getSerialPortController(), &NmeaPortsCommunicationController::receivedNmeaListFromSerial);
        ErrorLogger* errors = ErrorLogger::instance();
        const int before = errors->getPortTotalErrorCount(Serial_1);
        const QByteArray line = badChecksum("SDDPT").toLatin1();
        QCOMPARE(::write(board->master("ttyS3"), line.constData(), size_t(line.size())), ssize_t(line.size()));
        // The reader must be seen to get the line first; without that, the zeros below would prove
        // nothing.
        QTRY_COMPARE_WITH_TIMEOUT(lines.count(), 1, eventualWaitMs);
        // Gives a queued delivery its chance to run before its absence is checked.
        QCoreApplication::processEvents();
        QCOMPARE(routed.count(), 0);
        QCOMPARE(errors->getPortTotalErrorCount(Serial_1), before);
    }

    void groupChoices_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("junction box") << false;
        QTest::newRow("display") << true;
    }
    void groupChoices()
    {
        QFETCH(bool, local);
        ESDataInfoClass* info = ESDataInfoClass::instance();
        // The two Group settings have separate descriptors, so the choices have to be limited in
        // both.
        EnumPropertyInfo* group = local ? info->getLocalSettingsDataInfo()->getEnumPropertyInfo("Group", "DisplaySetup")
                                        : info->getSetupDataInfo()->getEnumPropertyInfo("Group", "KX70Setup");
        QVERIFY(group);
        // Values are excluded by position, while the texts show what remains. A value inserted
        // into the enumeration could leave the indexes as they are and still offer the wrong
        // choices, which the second check catches.
        QCOMPARE(group->getExcludedIndexes(), QList<int>({0, 1, 2, 4, 6}));
        QCOMPARE(group->getAllowedValuesToDisplay(), QStringList({"NAVD", "RCOM", "PROP"}));
    }

    // The display's own address and MAC are those of the primary interface ("" on "WINDOWS"), announced
    // but not saved.
    void ownInterfaceTexts()
    {
        // The display held an address before the wiring, so the empty text below was written by it
        // and is not just a value never set.
        QCOMPARE(displayIpBefore, QString("192.168.1.50"));
        QCOMPARE(displaySetup()->getIP(), QString());
        QCOMPARE(displaySetup()->getMacAddress(), QString());
        QVERIFY(!ipSignals.isEmpty() && !macSignals.isEmpty());
        // Only the last signal counts: it must agree with the value the display ends up with.
        QCOMPARE(ipSignals.last().first().toString(), QString());
        QCOMPARE(macSignals.last().first().toString(), QString());
        QVERIFY(!displaySavedDuringWiring);
    }

    void baudRates_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("rate");
        // The index picks the rate: 0 is 4800, 1 is 38400 and 2 is 115200. The rows work on the
        // same readers in turn, so the last one brings port 2 down from the 38400 set two rows
        // before.
        QTest::newRow("port 1, 115200") << 1 << 2 << 115200;
        QTest::newRow("port 2, 38400") << 2 << 1 << 38400;
        QTest::newRow("port 3, 38400") << 3 << 1 << 38400;
        QTest::newRow("port 2 back to 4800") << 2 << 0 << 4800;
    }
    void baudRates()
    {
        QFETCH(int, port);
        QFETCH(int, index);
        QFETCH(int, rate);
        ESCommunicationsSetup* setup = ESDataClass::instance()->getSetup()->getCommunicationsSetup();
        const QList<ESPortSetup*> setups = {setup->NmeaPort1Setup(), setup->NmeaPort2Setup(), setup->NmeaPort3Setup()};
        Hardware* hardware = central->getHardware();
        const QList<SerialReader*> readers = {hardware->getFirstSerialPort(), hardware->getSecondSerialPort(),
                                              hardware->getThirdSerialPort()};
        // Emitting the signal directly makes the reader's reaction independent of the index
        // already stored, which a setter might find unchanged. Ports count from 1 and the lists
        // from 0.
        emit setups.at(port - 1)->BaudChanged(index);
        QCOMPARE(readers.at(port - 1)->getBaudRate(), rate);
    }

    void standbyRouting_data()
    {
        addRouteRows();
    }
    // In standby only the standby receivers are reached (they pass what a unit in standby may send or take),
    // back in normal only the normal ones; each exactly once, also after repeated and repeated-same modes. The
    // cover follows once the frame ends.
    void standbyRouting()
    {
        QFETCH(QString, route);
        ESKX70Setup* setup = kx70Setup();
        // The second round finds what the first left behind: a receiver not disconnected on the
        // way back to normal would now be counted twice.
        for (int round = 0; round < 2; ++round) {
            setup->setSystemInNormalOrStandbyMode(1);
            // Announces the same mode again without a change. If each announcement connected the
            // standby receivers anew, the passing sentence would count 2 and not 1.
            emit setup->SystemInNormalOrStandbyModeChanged(1);
            // The frame is ended by hand, so the cover can be checked without waiting for a timer.
            central->endStandbyScreenFrame();
            QVERIFY(central->standbyCover());
            QCOMPARE(emitOnRoute(route, false), 0);
            QCOMPARE(emitOnRoute(route, true), 1);

            setup->setSystemInNormalOrStandbyMode(0);
            emit setup->SystemInNormalOrStandbyModeChanged(0);
            central->endStandbyScreenFrame();
            QVERIFY(!central->standbyCover());
            QCOMPARE(emitOnRoute(route, false), 1);
            QCOMPARE(emitOnRoute(route, true), 1);
        }
    }

    // The display setup is saved when the wiring is finished; from then on the display's Group follows the
    // junction box's, and a display Group change starts the group-change timer.
    void finishWiring()
    {
        // Still absent since initTestCase removed it, so the file found after the call is the work
        // of finishWiring.
        QVERIFY(!QFile::exists(displaySetup()->filePath()));
        central->finishWiring();
        QVERIFY(QFile::exists(displaySetup()->filePath()));

        displaySetup()->setGroup(3);
        // Setting the Group to 3 may itself have started the timer. It is stopped so that the
        // check below speaks only for the change from 3 to 5 that comes from the junction box.
        central->getGroupChangeTimer()->stop();
        QSignalSpy displayGroup(displaySetup(), &DU_R210_Setup::GroupChanged);
        kx70Setup()->setGroup(5);
        QCOMPARE(displaySetup()->getGroup(), 5);
        QCOMPARE(displaySetup()->previousGroup, 3);
        QCOMPARE(displayGroup.count(), 1);
        QCOMPARE(displayGroup.first().first().toInt(), 5);
        QVERIFY(central->getGroupChangeTimer()->isActive());
        // Left running, the timer could fire ten seconds later in the middle of another slot.
        central->getGroupChangeTimer()->stop();
    }

    void displaySfiChangeAnnounced()
    {
        // Two changes in a row fix both names in the sentence: SD0110 is the new SFI and SD0109
        // the one before it. The new one comes first, and 4C is the XOR of the text between $ and
        // *.
        displaySetup()->setLocalSFI("SD0109");
        displaySetup()->setLocalSFI("SD0110");
        // Installed after the setters, so what they may send is not taken for the announcement.
        QSignalSpy sent(handlersEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort);
        central->displayLocalSfiChanged("SD0110");
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().at(1).toString(), QString("$PTLVSFICHANGE,SD0110,SD0109*4C\r\n"));
    }

    // The junction box's new SFI becomes the display's paired SFI without a pairing round.
    void junctionBoxSfiBecomesPaired()
    {
        QCOMPARE(displaySetup()->getPairedSFI(), QString("SD0108"));
        QSignalSpy paired(displaySetup(), &DU_R210_Setup::PairedSFIChanged);
        QSignalSpy sent(handlersEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort);
        // A pairing sentence could leave by any of these three signals, so each is watched.
        QSignalSpy sentLists(handlersEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI);
        QSignalSpy requested(handlersEmitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
        kx70Setup()->setLocalSFI("SD0120");
        QCOMPARE(displaySetup()->getPairedSFI(), QString("SD0120"));
        QCOMPARE(displaySetup()->previousPairedSFI, QString("SD0108"));
        // The descriptor is what the settings data shows for the property, and it has to agree
        // with the display setup although no change signal is emitted.
        auto* descriptor = ESDataInfoClass::instance()->getLocalSettingsDataInfo()->getValuePropertyInfo("PairedSFI", "DisplaySetup");
        QVERIFY(descriptor);
        QCOMPARE(descriptor->getValue(), QString("SD0120"));
        QCOMPARE(paired.count(), 0);
        // Other sentences may go out with the new SFI; only a type containing PAIR would mean a
        // pairing round.
        for (const QVariantList& call : qAsConst(sent))
            QVERIFY2(!call.at(0).toString().contains("PAIR"), qPrintable(call.at(1).toString()));
        for (const QVariantList& call : qAsConst(sentLists))
            QVERIFY(!call.at(0).toString().contains("PAIR"));
        for (const QVariantList& call : qAsConst(requested))
            QVERIFY(!call.at(0).toString().contains("PAIR"));
    }
};

// The Q_OBJECT class is defined in a source file and not in a header, so its moc output has to be
// included here, after the class.
QTEST_MAIN(TestCentralBaseWiring)
#include "tst_centralbasewiring.moc"
