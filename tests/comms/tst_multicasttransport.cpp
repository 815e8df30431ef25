/*
 * Drives the transport through real UDP sockets and checks its signals, error counters, log lines
 * and pending datagrams. initTestCase() builds the logger and the interfaces for the whole run,
 * while init() and cleanup() put a new transport, socketInterface and peer around each test row.
 * Typically a test calls start(), has the peer write to a group, calls a read slot and compares
 * signal spies and counters. The SFI list and the error counters are singletons that outlive a
 * row, so init() resets what the tests rely on.
 */
#include <QtTest>

#include <climits>

#include <algorithm>

#include "CommsFixtures.h"
#include "MulticastFixtures.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/CommunicationForwardingController.h"
#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaOverUdpController.h"
#include "comms/Port.h"
#include "comms/Udp61162450Controller.h"
#include "comms/UdpErrorLogger.h"
#include "comms/socketInterface.h"
#include "core/EthernetInterfaces.h"
#include "logging/CommunicationsLogging.h"

// The transport's sockets on real multicast groups, inside the test's private network namespace on "lo".
// The unit is "SD0109", connected to "SD0108"; a peer socket of the test writes to the unit's groups and
// the test calls the read slots itself.
class TestMulticastTransport : public QObject
{
    Q_OBJECT
private:
    // Lives through the whole run. init() clears its calls, so a test sees just the codes recorded
    // since its own row began.
    RecordingInputErrorLogger* recorder = nullptr;
    CommunicationsLogging* logs = nullptr;
    // Every transport is given this pointer, so it is deleted in cleanupTestCase(), after the last
    // transport has gone.
    EthernetInterfaces* interfaces = nullptr;
    Udp61162450Controller* transport = nullptr;
    socketInterface* sockets = nullptr;
    QUdpSocket* peer = nullptr;

    static QByteArray goodDatagram() { return sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3*5F\\$IIDPT,12.3,0.5*75"}); }

    // Starts the transport on group 3 with reading enabled and the start-up backlog already discarded.
    void start()
    {
        // The order matters: the group is set and the sockets are initialised before reading is
        // allowed. The first sentence read after that hands on nothing, so without the last call
        // here the first datagram of a test would be swallowed.
        transport->setNmeaGroupAddress("239.192.0.4", 60004);
        sockets->init();
        sockets->setReadingEnabled(true);
        sockets->processPendingDatagrams(transport->getNmeaSocket());
    }
    void toUnit(const QByteArray& datagram, const QString& group = "239.192.0.4", quint16 port = 60004)
    {
        // A failed comparison leaves this helper only. The test is marked as failed, but the
        // calling function runs on.
        QCOMPARE(peer->writeDatagram(datagram, QHostAddress(group), port), qint64(datagram.size()));
    }
    // Code 70 stands at index 0 and code 79 at index 9. Index 8, code 78, moves together with each
    // of the counted reasons, so a test that expects one error raises two entries.
    QList<int> sentenceCounts() const
    {
        QList<int> counts;
        for (int code = 70; code <= 79; ++code)
            counts.append(ErrorLogger::instance()->getNmeaOverUdpErrorCount(code));
        return counts;
    }

private slots:
    void initTestCase()
    {
        // When initTestCase() fails, QTest runs none of the test functions, so no datagram is
        // written outside the private namespace.
        QVERIFY2(insidePrivateNetworkNamespace(), "multicast tests run only inside a private network namespace");
        recorder = new RecordingInputErrorLogger;
        logs = new CommunicationsLogging(recorder);
        // Rows such as "own SFI" and those with d:SD0109 have this local SFI written into them and
        // would test something else under another one.
        QCOMPARE(ListOfSfisOnNetwork::instance()->getLocalSfi(), QString("SD0109"));
        interfaces = new EthernetInterfaces(nullptr, "lo");
    }
    void cleanupTestCase()
    {
        delete interfaces;
        delete logs;
    }
    void init()
    {
        // Repeated before every row because binaryImagesOnlyFromTheFirstConnectedSfi() disconnects
        // this SFI in some of its rows, and the list is a singleton that would carry the change
        // on.
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        recorder->calls.clear();
        // Several tests compare totals with fixed numbers, not with a difference, so the counters
        // have to begin at zero.
        ErrorLogger::instance()->resetAllCounters();
        transport = new Udp61162450Controller(interfaces);
        sockets = new socketInterface(transport);
        peer = new QUdpSocket;
        // Port 0 lets the system choose a free port, so the peer does not take one of the group
        // ports the transport binds.
        peer->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    }
    void cleanup()
    {
        // The socketInterface was built on the transport and works on its sockets, so it goes
        // first.
        delete peer;
        delete sockets;
        delete transport;
    }

    void groupSettingChoosesGroupAndPort_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::newRow("NAVD") << 3 << "239.192.0.4" << 60004;
        QTest::newRow("MISC") << 0 << "239.192.0.1" << 60001;
        QTest::newRow("PROP") << 7 << "239.192.0.8" << 60008;
    }
    void groupSettingChoosesGroupAndPort()
    {
        QFETCH(int, group);
        QFETCH(QString, address);
        QFETCH(int, port);
        MessageCapture capture;
        QSignalSpy changed(transport, &Udp61162450Controller::nmeaGroupChanged);
        // start() is not called here, so the group setting alone has to bind the socket, join the
        // group and raise the signal.
        transport->updateNmeaGroup(group);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(transport->getNmeaGroupAddress(), QHostAddress(address));
        QCOMPARE(int(transport->getNmeaGroupPort()), port);
        QCOMPARE(int(transport->getNmeaSocket()->localPort()), port);
        QCOMPARE(capture.count(QString("Socket: nmeaSocket Address: %1 Port: %2 Interface: lo").arg(address).arg(port)), 1);
        QVERIFY(capture.lines.filter("Socket: nmeaSocket").first().endsWith("JOIN MULTICAST OK!"));
        // The log line merely claims the join. A datagram that arrives through the group proves
        // it, and it stays pending because no read slot is called.
        toUnit("x", address, quint16(port));
        QVERIFY(transport->getNmeaSocket()->hasPendingDatagrams());
    }

    // A received Group names none of the eight groups: the unit stays on its group, reachable, and says so.
    void groupOutsideTheGroupsKeepsTheGroup_data()
    {
        QTest::addColumn<int>("group");
        // 8 and -1 lie directly beside the valid range. The two extreme values catch arithmetic
        // done ahead of the range check: 60001 + INT_MAX, for instance, overflows an int.
        QTest::newRow("one past PROP") << 8;
        QTest::newRow("largest int") << INT_MAX;
        QTest::newRow("-1") << -1;
        QTest::newRow("lowest int") << INT_MIN;
    }
    void groupOutsideTheGroupsKeepsTheGroup()
    {
        QFETCH(int, group);
        start();
        MessageCapture capture;
        QSignalSpy changed(transport, &Udp61162450Controller::nmeaGroupChanged);
        transport->updateNmeaGroup(group);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(capture.count(QString("NMEA group %1 is none of the groups 0 to 7, the group is kept").arg(group)), 1);
        // No "Socket: " line means that nothing was bound again. The refusal has to come before
        // the old socket is touched, or the unit would lose the group it is on.
        QCOMPARE(capture.count("Socket: "), 0);
        QCOMPARE(transport->getNmeaGroupAddress(), QHostAddress("239.192.0.4"));
        QCOMPARE(int(transport->getNmeaSocket()->localPort()), 60004);
        toUnit("x");
        QVERIFY(transport->getNmeaSocket()->hasPendingDatagrams());
    }

    void fourSocketsOnTheirGroups()
    {
        // Created before start(), because the lines looked for below are printed while the sockets
        // are being bound.
        MessageCapture capture;
        start();
        // Sentences for the local group share the ordinary sentence socket, which is why the
        // transport has four child sockets and not five.
        QCOMPARE(transport->getNmeaLocalSocket(), transport->getNmeaSocket());
        QCOMPARE(transport->findChildren<QUdpSocket*>().size(), 4);
        const struct
        {
            QUdpSocket* socket;
            const char* group;
            quint16 port;
        } expected[] = {{transport->getNmeaSocket(), "239.192.0.4", 60004},
                        {transport->getNetworkAdministrationSocket(), "239.192.0.56", 60056},
                        {transport->getBinaryLocalSocket(), "239.192.0.24", 60024},
                        {transport->getBinarySocketForWindowsLogging(), "239.192.0.23", 60023}};
        for (const auto& entry : expected) {
            QVERIFY(entry.socket);
            QCOMPARE(entry.socket->localPort(), entry.port);
            QCOMPARE(capture.count(QString("Socket: %1 Address: %2 Port: %3 Interface: lo")
                                       .arg(entry.socket->objectName(), entry.group)
                                       .arg(entry.port)),
                     1);
            // Each socket is tried with its own group and port, so a socket that logged the right
            // address but joined another group fails here.
            toUnit("x", entry.group, entry.port);
            QVERIFY2(entry.socket->hasPendingDatagrams(), entry.group);
            drain(entry.socket);
        }
        QCOMPARE(capture.count("Error! "), 0);
    }

    void sameGroupTwiceRebindsOnce()
    {
        start();
        MessageCapture capture;
        QSignalSpy changed(transport, &Udp61162450Controller::nmeaGroupChanged);
        // start() has already set the same address and port through setNmeaGroupAddress(), yet the
        // first updateNmeaGroup(3) still binds anew and signals. The second one changes nothing,
        // hence one signal and one log line for two calls.
        transport->updateNmeaGroup(3);
        transport->updateNmeaGroup(3);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(capture.count("Socket: nmeaSocket Address: 239.192.0.4 Port: 60004"), 1);
        QSignalSpy sent(transport->getNmeaOverUdpController(), &NmeaOverUdpController::sendDatagrams);
        transport->getNmeaOverUdpController()->packUdp({"$IIDPT,1.0,0.5*75\r\n"}, ExternalCommunication, false, "");
        transport->getNmeaOverUdpController()->packUdp({"$PTLVAVG,a\r\n"}, InternalCommunication, false, "");
        // The line number n starts at 1 after the rebinding and is shared by external and internal
        // sentences: the external one takes 1, the internal one 2. at(0).at(0) is the first
        // argument of the first signal.
        QVERIFY(sent.at(0).at(0).value<QByteArrayList>().first().contains(",n:1*"));
        QVERIFY(sent.at(1).at(0).value<QByteArrayList>().first().contains(",n:2*"));
        transport->updateNmeaGroup(5);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(int(transport->getNmeaSocket()->localPort()), 60006);
    }

    void nothingReadBeforeReadingIsEnabled()
    {
        transport->setNmeaGroupAddress("239.192.0.4", 60004);
        sockets->init();
        QSignalSpy received(sockets, &socketInterface::recievedMessage);
        QSignalSpy binary(sockets, &socketInterface::recievedBinaryMessage);
        // Both datagrams are sent while reading is still off. The read slots called below must
        // return without taking them, so that they are still pending afterwards.
        toUnit(goodDatagram());
        BinaryFields fields;
        const QByteArray image = imageDatagrams(patternImage(100), "info", fields).first();
        toUnit(image, "239.192.0.24", 60024);
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        sockets->processPendingBinaryDatagrams(transport->getBinaryLocalSocket());
        QVERIFY(transport->getNmeaSocket()->hasPendingDatagrams());
        QVERIFY(transport->getBinaryLocalSocket()->hasPendingDatagrams());

        // From here the two sockets differ. The sentence that waited is taken and thrown away,
        // whereas the image that waited is handed on unchanged.
        sockets->setReadingEnabled(true);
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        QCOMPARE(received.count(), 0);
        QVERIFY(!transport->getNmeaSocket()->hasPendingDatagrams());
        sockets->processPendingBinaryDatagrams(transport->getBinaryLocalSocket());
        QCOMPARE(binary.count(), 1);
        QCOMPARE(binary.first().first().toByteArray(), image);

        // The same datagram that was discarded above now passes, because the earlier read found
        // the socket empty and so ended the discard. The second signal argument is false since the
        // TAG block carries no "t:ptlv".
        toUnit(goodDatagram());
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.first().at(0).toByteArray(), goodDatagram());
        QCOMPARE(received.first().at(1).toBool(), false);
        QCOMPARE(received.first().at(2).toBool(), false);
    }

    void ownDatagramsHeardBackAreDropped()
    {
        start();
        NmeaOverUdpController* controller = transport->getNmeaOverUdpController();
        // Joins packing to sending: each list the controller signals goes straight out through
        // sendNmeaDatagrams() to the group the unit itself has joined.
        connect(controller, &NmeaOverUdpController::sendDatagrams, sockets, &socketInterface::sendNmeaDatagrams);
        QSignalSpy received(sockets, &socketInterface::recievedMessage);
        controller->packUdp({"$IIDPT,1.0,0.5*75\r\n"}, ExternalCommunication, false, "");
        controller->packSerializedString(NmeaGroupInfo("", {}, {"$PTLVAVG,Type_Setup,a\r\n"}, UDP, InternalCommunication),
                                         true);
        // Proves that the unit's own datagrams did come back. Without this check the test would
        // also pass if nothing had been delivered, and the drop in the read would go untested.
        QVERIFY(transport->getNmeaSocket()->hasPendingDatagrams());
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        QVERIFY(!transport->getNmeaSocket()->hasPendingDatagrams());
        QCOMPARE(received.count(), 0);
        // Hearing oneself is normal on a multicast group, so the drop must raise no error counter.
        QCOMPARE(ErrorLogger::instance()->getUdpTotalErrorCount(), 0);
    }

    void stalledSocketsAreReadByTheCheck()
    {
        start();
        MessageCapture capture;
        QSignalSpy received(sockets, &socketInterface::recievedMessage);
        QSignalSpy binary(sockets, &socketInterface::recievedBinaryMessage);
        const QByteArray image = imageDatagrams(patternImage(100), "info", BinaryFields()).first();
        toUnit(goodDatagram());
        toUnit(image, "239.192.0.24", 60024);
        toUnit(image, "239.192.0.23", 60023);
        // Called by name through the meta-object system, and directly, as both sides live in the
        // same thread. The first check just notes which sockets have datagrams waiting; the second
        // finds them still waiting and reads them.
        QMetaObject::invokeMethod(sockets, "checkForJammedSockets");
        QCOMPARE(received.count() + binary.count(), 0);
        QMetaObject::invokeMethod(sockets, "checkForJammedSockets");
        QCOMPARE(received.count(), 1);
        QCOMPARE(binary.count(), 2);
        QCOMPARE(capture.count("######## N"), 1);
        // The text for the second binary socket, "######## BW", begins with "######## B" and is
        // counted here too, so 2 means one line for each binary socket.
        QCOMPARE(capture.count("######## B"), 2);
        QCOMPARE(capture.count("######## BW"), 1);

        // A read in between clears the stall.
        toUnit(goodDatagram());
        // This check notes the first datagram, and the read that follows clears the note. The
        // second datagram is therefore new to the next check, which leaves it alone: the count
        // goes from 1 to 2 through the direct read alone.
        QMetaObject::invokeMethod(sockets, "checkForJammedSockets");
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        toUnit(goodDatagram());
        QMetaObject::invokeMethod(sockets, "checkForJammedSockets");
        QCOMPARE(received.count(), 2);
        QCOMPARE(capture.count("######## N"), 1);
        // One datagram is still waiting at this point. With reading off, even two checks in a row
        // must not take it.
        sockets->setReadingEnabled(false);
        QMetaObject::invokeMethod(sockets, "checkForJammedSockets");
        QMetaObject::invokeMethod(sockets, "checkForJammedSockets");
        QCOMPARE(received.count(), 2);
    }

    // A backlog of 2,000 datagrams, sentence and binary alike, is read over several turns of the event loop:
    // a timer due meanwhile runs before the last datagram is handed on, and every datagram is handed on once,
    // in the order sent. A read that drained its socket whole would hold the thread for as long as a flood
    // outran its checks.
    void aBacklogIsReadOverTurnsOfTheEventLoop_data()
    {
        QTest::addColumn<bool>("binary");
        QTest::newRow("sentences") << false;
        QTest::newRow("binary images") << true;
    }
    void aBacklogIsReadOverTurnsOfTheEventLoop()
    {
        QFETCH(bool, binary);
        start();
        const int backlog = 2000;
        QSignalSpy received(sockets, &socketInterface::recievedMessage);
        QSignalSpy images(sockets, &socketInterface::recievedBinaryMessage);
        QSignalSpy& handedOn = binary ? images : received;
        QByteArrayList sent;
        BinaryFields fields;
        // Everything is written before the event loop runs, so the socket's receive buffer has to
        // hold the whole backlog. UDP drops what does not fit, and the wait below would then end
        // in a timeout.
        for (int n = 0; n < backlog; ++n) {
            if (binary) {
                // A block number of its own makes every image different, so the comparison of the
                // lists at the end notices a swapped, lost or repeated datagram.
                fields.blockId = quint32(n);
                sent.append(imageDatagrams(patternImage(100), "info", fields).first());
                toUnit(sent.last(), "239.192.0.24", 60024);
            } else {
                // The depth keeps every sentence unique, as the line number cannot: n % 999 + 1
                // stays within the accepted 1 to 999, so n = 998 gives 999 and n = 999 gives 1
                // again.
                const QString depth = QString("IIDPT,%1,0.5").arg(n);
                sent.append(sentenceDatagram({tagLine(QString("g:1-1-2,s:SD0108,n:%1").arg(n % 999 + 1),
                                                      "$" + depth + "*" + calculateChecksum(depth))}));
                toUnit(sent.last());
            }
        }
        QList<int> handedOnAtTicks;
        QTimer tick;
        // Notes at each firing how many datagrams have been handed on so far. With an interval of
        // 0 the timer is due at every turn of the event loop.
        connect(&tick, &QTimer::timeout, this, [&] { handedOnAtTicks.append(handedOn.count()); });
        tick.start(0);
        // The test calls no read slot here. Waiting runs the event loop, and the sockets' own
        // notifications have to carry the reading to its end.
        QTRY_COMPARE_WITH_TIMEOUT(handedOn.count(), backlog, 60000);
        tick.stop();
        // A count of 0 or of 2000 would prove nothing, as the timer may fire before or after one
        // long read. Only a value in between shows that it ran during the backlog.
        QVERIFY2(std::any_of(handedOnAtTicks.cbegin(), handedOnAtTicks.cend(),
                             [&](int count) { return count > 0 && count < backlog; }),
                 "the whole backlog was read in one turn of the event loop");
        QByteArrayList got;
        for (const QList<QVariant>& arguments : qAsConst(handedOn))
            got.append(arguments.first().toByteArray());
        QCOMPARE(got, sent);
        // The signal under test alone has reached the backlog, so an equal sum means that the
        // other signal was never raised.
        QCOMPARE(received.count() + images.count(), backlog);
        QCOMPARE(ErrorLogger::instance()->getUdpTotalErrorCount(), 0);
    }

    // A backlog discarded at the start or read later is taken over turns of the event loop, turned as the
    // program's loop turns them, at most one read a turn; a timer of the thread (as the watchdog's kick) keeps
    // firing while datagrams still wait, though the socket is readable at every turn and the discard queues
    // no work. A discard that drained its socket whole would hold the thread for as long as a flood outran it:
    // at the start, the program froze, or the watchdog ended it. Turns are counted; no time passes.
    void aTimerKeepsFiringWhileABacklogWaits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("start-up backlog, discarded") << "start-up";
        QTest::newRow("sentences, handed on") << "sentences";
        QTest::newRow("sentences without header, rejected") << "rejected";
        QTest::newRow("binary images, handed on") << "binary";
    }
    void aTimerKeepsFiringWhileABacklogWaits()
    {
        QFETCH(QString, kind);
        const bool binary = kind == "binary";
        if (kind == "start-up") {
            // start() is avoided for this kind because it would already perform the discarding
            // read. Here the discard must still lie ahead when the event loop turns.
            transport->setNmeaGroupAddress("239.192.0.4", 60004);
            sockets->init();
        } else {
            start();
        }
        QUdpSocket* socket = binary ? transport->getBinaryLocalSocket() : transport->getNmeaSocket();
        const int reads = 9;
        // One datagram more than eight full reads can take, so a ninth read is needed. With a
        // limit of 50, for example, the backlog would be 8 * 50 + 1 = 401.
        const int backlog = (reads - 1) * socketInterface::maxDatagramsPerRead + 1;
        BinaryFields fields;
        for (int n = 0; n < backlog; ++n) {
            if (binary) {
                fields.blockId = quint32(n);
                toUnit(imageDatagrams(patternImage(100), "info", fields).first(), "239.192.0.24", 60024);
            } else {
                const QString depth = QString("IIDPT,%1,0.5").arg(n);
                const QByteArray datagram = sentenceDatagram(
                    {tagLine(QString("g:1-1-2,s:SD0108,n:%1").arg(n % 999 + 1), "$" + depth + "*" + calculateChecksum(depth))});
                // mid(6) cuts off "UdPbC" and the NUL after it, so the datagram fails at its
                // header and is never handed on.
                toUnit(kind == "rejected" ? datagram.mid(6) : datagram);
            }
        }
        QVERIFY(socket->hasPendingDatagrams());
        // Needed by the start-up kind; for the others reading is on since start(). Enabling it
        // again must not begin another discard, since the "sentences" kind expects its whole
        // backlog to be handed on.
        sockets->setReadingEnabled(true);

        QSignalSpy received(sockets, &socketInterface::recievedMessage);
        QSignalSpy images(sockets, &socketInterface::recievedBinaryMessage);
        QSignalSpy& handedOn = binary ? images : received;
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
        tick.start(0);
        int turns = 0;
        int ticksWhileWaiting = 0;
        int mostInOneTurn = 0;
        // The limit of 90 turns ends the loop if a socket is never emptied. The checks after it
        // then fail instead of the test hanging.
        while (socket->hasPendingDatagrams() && turns < 10 * reads) {
            const int handedOnBefore = handedOn.count();
            // EventLoopExec is the flag that exec() itself passes. WaitForMoreEvents is left out,
            // so a turn with nothing due returns at once.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::EventLoopExec);
            ++turns;
            mostInOneTurn = qMax(mostInOneTurn, handedOn.count() - handedOnBefore);
            // Taken over only while datagrams remain, so firings after the last read do not count.
            // Otherwise a timer starved through the whole backlog could still catch up and pass.
            if (socket->hasPendingDatagrams())
                ticksWhileWaiting = ticks;
        }
        tick.stop();
        QVERIFY(!socket->hasPendingDatagrams());
        // At most one read a turn makes nine turns the least possible. Of the timer, a third of
        // that is asked, three firings, which leaves room for turns in which it is not served.
        QVERIFY2(turns >= reads, qPrintable(QString("the backlog was taken in %1 turns").arg(turns)));
        QVERIFY2(ticksWhileWaiting >= reads / 3,
                 qPrintable(QString("the timer fired %1 times in %2 turns while datagrams waited").arg(ticksWhileWaiting).arg(turns)));
        QVERIFY(mostInOneTurn <= socketInterface::maxDatagramsPerRead);
        QCoreApplication::processEvents();
        // The conditional operator binds more weakly than ||, so this reads as (sentences or
        // binary) ? backlog : 0. Discarded and rejected datagrams raise no signal.
        const int expected = kind == "sentences" || binary ? backlog : 0;
        QCOMPARE(handedOn.count(), expected);

        // The discard is over once the socket was found empty: what comes next is read.
        toUnit(goodDatagram());
        // This is always a sentence, also for the binary kind, whose images went to the other spy.
        // Only the "sentences" kind therefore adds to an existing count; the rest expect exactly
        // 1.
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        QCOMPARE(received.count(), kind == "sentences" ? backlog + 1 : 1);
    }

    void malformedSentenceDatagrams_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("logged");

        const QByteArray g = goodDatagram();
        // The edits below work by position: the NUL at offset 5, the last header letter at offset
        // 4. A changed length of the good datagram would shift the padding as well.
        QCOMPARE(g.size(), 51);
        QByteArray withoutNul = g;
        withoutNul.remove(5, 1);
        QByteArray wrongHeader = g;
        wrongHeader[4] = 'X';
        // 51 bytes and 1409 NULs make exactly the largest accepted size, and the trailing NULs do
        // not disturb the sentence. One NUL more is refused under code 75, which is counted but
        // not passed to the recorder.
        QByteArray padded1460 = g + QByteArray(1460 - g.size(), '\0');
        const QString x54(54, QLatin1Char('x'));

        QTest::newRow("G") << g << true << 0 << false;
        QTest::newRow("0 bytes") << QByteArray() << false << 79 << true;
        QTest::newRow("4 bytes") << QByteArray("UdPb") << false << 79 << true;
        QTest::newRow("5 bytes") << QByteArray("UdPbC") << false << 79 << true;
        QTest::newRow("no NUL") << withoutNul << false << 79 << true;
        QTest::newRow("UdPbX") << wrongHeader << false << 79 << true;
        QTest::newRow("lower case header") << QByteArray("udpbc") + g.mid(5) << false << 79 << true;
        QTest::newRow("1461 bytes") << g + QByteArray(1461 - g.size(), '\0') << false << 75 << false;
        QTest::newRow("1460 bytes") << padded1460 << true << 0 << false;
        QTest::newRow("wrong checksum") << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3*5E\\$IIDPT,12.3,0.5*75"}) << false
                                        << 71 << true;
        QTest::newRow("no checksum") << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3\\$IIDPT,12.3,0.5*75"}) << false << 71
                                     << true;
        QTest::newRow("three checksum digits") << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3*5F0\\$IIDPT,12.3,0.5*75"})
                                               << false << 71 << true;
        QTest::newRow("lower-case checksum") << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3*5f\\$IIDPT,12.3,0.5*75"})
                                             << true << 0 << false;
        // Each checksum matches its block, so the datagram gets past the checksum test and fails
        // on the field itself. For n:0 it is 5C: replacing "3" with "0" changes 5F by 33 xor 30,
        // which is 3.
        for (const char* block : {"g:1-1-2,n:3*24", "g:1-1-2,s:SD0108,n:0*5C", "g:1-1-2,s:SD0108,n:1000*6D",
                                  "g:1-1-2,s:SD010,n:3*67", "g:1-1-2,s:SD0108,d:SD010,n:3*0B"})
            QTest::newRow(block) << sentenceDatagram({QString("\\%1\\$IIDPT,12.3,0.5*75").arg(block)}) << false << 72
                                 << true;
        QTest::newRow("no TAG block") << sentenceDatagram({"$IIDPT,12.3,0.5*75"}) << false << 73 << true;
        // The limit counts what stands between the two backslashes, checksum included: 20
        // characters up to n:3, 3 for ",t:", 54 times x and 3 for "*3D" make 80. One more x, and
        // the block is treated as if there were none.
        QTest::newRow("block of 81") << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3,t:" + x54 + "x*45\\$IIDPT,12.3,0.5*75"})
                                     << false << 73 << true;
        QTest::newRow("block of 80") << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3,t:" + x54 + "*3D\\$IIDPT,12.3,0.5*75"})
                                     << true << 0 << false;
        // One bad line does not spoil the datagram: it is emitted for its good line and still
        // counted under 73 for the other.
        QTest::newRow("good line and line without TAG")
            << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3*5F\\$IIDPT,12.3,0.5*75", "$IIDPT,12.3,0.5*75"}) << true << 73
            << true;
    }
    void malformedSentenceDatagrams()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, emitted);
        QFETCH(int, code);
        start();
        MessageCapture capture;
        QSignalSpy received(sockets, &socketInterface::recievedMessage);
        const QStringList known = ListOfSfisOnNetwork::instance()->getSfisOnNetwork();
        QList<int> expected = sentenceCounts();
        // Code 0 stands for no error. Any other code raises its own entry and the total at index
        // 8, so code 79 changes the indexes 9 and 8.
        if (code) {
            expected[code - 70] += 1;
            expected[8] += 1;
        }
        toUnit(datagram);
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        QCOMPARE(received.count(), emitted ? 1 : 0);
        if (emitted)
            QCOMPARE(received.first().first().toByteArray(), datagram);
        QCOMPARE(sentenceCounts(), expected);
        QCOMPARE(ErrorLogger::instance()->getNmeaErrorCount(2, UDP), 0);
        // A damaged datagram must not bring its source into the list of known SFIs.
        QCOMPARE(ListOfSfisOnNetwork::instance()->getSfisOnNetwork(), known);
        QFETCH(bool, logged);
        QCOMPARE(recorder->codes(), logged ? QList<int>{code} : QList<int>{});
        QCOMPARE(capture.count(QString("UDP datagram size: %1 is greater than MAX_UDP_SIZE (1460)!").arg(datagram.size())),
                 code == 75 ? 1 : 0);
    }

    void sourceFilter_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("emitted");

        const QString proprietary = "$PTLVAVG,Type_Runtime,DepthSurface=12.30=T*17";
        const QString depth = "$IIDPT,12.3,0.5*75";
        QTest::newRow("connected, addressed to all") << "g:1-1-2,s:SD0108,n:3*5F" << depth << true;
        // Transfer data has to name the unit in d:. The same sentence without a destination is
        // refused in the row "transfer data to all", although ordinary sentences without one are
        // accepted.
        QTest::newRow("transfer data to the unit") << "g:1-1-2,s:SD0108,d:SD0109,n:3,t:ptlvsetup*29" << proprietary
                                                   << true;
        QTest::newRow("always-known source") << "g:1-1-2,s:TL1111,d:SD0109,n:3,t:ptlvsetup*2F" << proprietary << true;
        // SD0107 is not connected and its transfer data is refused below, yet this sentence
        // passes. For a source that is not connected, the sentence itself decides.
        QTest::newRow("foreign, proprietary list") << "g:1-1-2,s:SD0107,n:3*50" << "$PTLVSFICHANGE,SD0110,SD0108*4D"
                                                   << true;
        QTest::newRow("foreign GGA") << "g:1-1-2,s:XY0001,n:3*41" << "$GPGGA,1*00" << true;
        QTest::newRow("foreign IIDPT") << "g:1-1-2,s:XY0001,n:3*41" << depth << true;
        QTest::newRow("addressed elsewhere") << "g:1-1-2,s:SD0108,d:AB0001,n:3*2F" << depth << false;
        QTest::newRow("transfer data to all") << "g:1-1-2,s:SD0108,n:3,t:ptlvsetup*44" << proprietary << false;
        QTest::newRow("own SFI") << "g:1-1-2,s:SD0109,d:SD0109,n:3,t:ptlvsetup*28" << proprietary << false;
        QTest::newRow("SFI not connected") << "g:1-1-2,s:SD0107,d:SD0109,n:3,t:ptlvsetup*26" << proprietary << false;
        // Differs from the accepted foreign depth sentence in its address field, SDDPT for IIDPT,
        // and in the checksum that follows from it.
        QTest::newRow("foreign SDDPT") << "g:1-1-2,s:XY0001,n:3*41" << "$SDDPT,12.3,0.5*62" << false;
    }
    void sourceFilter()
    {
        QFETCH(QString, block);
        QFETCH(QString, sentence);
        start();
        QSignalSpy received(sockets, &socketInterface::recievedMessage);
        const QByteArray datagram = sentenceDatagram({"\\" + block + "\\" + sentence});
        toUnit(datagram);
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        QFETCH(bool, emitted);
        QCOMPARE(received.count(), emitted ? 1 : 0);
        // Refused rows have no signal to look into. In the others the second argument must tell
        // whether the TAG block marks transfer data, which all such rows do with "t:ptlvsetup".
        if (!received.isEmpty())
            QCOMPARE(received.first().at(1).toBool(), datagram.contains("t:ptlv"));
        // A refusal by source is no fault of the datagram, so it is neither counted nor recorded,
        // unlike the damaged ones in malformedSentenceDatagrams().
        QCOMPARE(ErrorLogger::instance()->getUdpTotalErrorCount(), 0);
        QVERIFY(recorder->calls.isEmpty());
    }

    void foreignDatagramWithoutSentence()
    {
        start();
        CommunicationForwardingController forwarding;
        sockets->setCommunicationForwardingController(&forwarding);
        QSignalSpy monitor(&forwarding, &CommunicationForwardingController::comsInformationReceived);
        QSignalSpy received(sockets, &socketInterface::recievedMessage);
        // The TAG block is in order but the text after it lacks the "$", so no sentence is found
        // when the foreign source is looked at.
        const QByteArray datagram = sentenceDatagram({tagLine("g:1-1-2,s:XY0001,n:3", "IIDPT,12.3,0.5*75")});
        toUnit(datagram);
        sockets->processPendingDatagrams(transport->getNmeaSocket());
        QCOMPARE(received.count(), 0);
        // The one datagram shows up in two places: as NMEA error 2 for UDP, and under code 76 of
        // the NMEA over UDP counters, whose total rises by just one.
        QCOMPARE(ErrorLogger::instance()->getNmeaErrorCount(2, UDP), 1);
        QCOMPARE(ErrorLogger::instance()->getNmeaOverUdpErrorCount(76), 1);
        QCOMPARE(ErrorLogger::instance()->getNmeaOverUdpTotalErrorCount(), 1);
        QCOMPARE(recorder->codes(), QList<int>{76});
        QCOMPARE(monitor.count(), 0);
    }

    void binaryImagesOnlyFromTheFirstConnectedSfi_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("connected source") << QByteArray("SD0108") << true << true;
        QTest::newRow("other source") << QByteArray("SD0107") << true << false;
        QTest::newRow("nothing connected") << QByteArray("SD0108") << false << false;
        // With nothing connected there is no SFI to compare with. Six zero bytes read as a C
        // string are empty, so they would equal an empty SFI if the missing connection were not
        // handled first.
        QTest::newRow("six NULs, nothing connected") << QByteArray(6, '\0') << false << false;
        QTest::newRow("six NULs") << QByteArray(6, '\0') << true << false;
    }
    void binaryImagesOnlyFromTheFirstConnectedSfi()
    {
        QFETCH(QByteArray, source);
        QFETCH(bool, connected);
        // init() has connected SD0108 for every row, so these rows take it back before the
        // transport starts.
        if (!connected)
            ListOfSfisOnNetwork::instance()->disconnectSfi("SD0108");
        start();
        QSignalSpy binary(sockets, &socketInterface::recievedBinaryMessage);
        BinaryFields fields;
        fields.source = source;
        const QByteArray image = imageDatagrams(patternImage(100), "info", fields).first();
        toUnit(image, "239.192.0.24", 60024);
        // A cut-off datagram of 12 bytes and an empty one follow in every row. They must neither
        // be emitted nor stop the read, and no error is counted for them.
        toUnit(image.left(12), "239.192.0.24", 60024);
        toUnit(QByteArray(), "239.192.0.24", 60024);
        sockets->processPendingBinaryDatagrams(transport->getBinaryLocalSocket());
        QFETCH(bool, emitted);
        QCOMPARE(binary.count(), emitted ? 1 : 0);
        QCOMPARE(ErrorLogger::instance()->getUdpTotalErrorCount(), 0);
    }

    void oversizedBinaryDatagram()
    {
        start();
        MessageCapture capture;
        QSignalSpy binary(sockets, &socketInterface::recievedBinaryMessage);
        BinaryFields fields;
        const QByteArray image = imageDatagrams(patternImage(3000), "info", fields).first();
        // Filled up to 1461 bytes, one more than the limit, so the size alone is the reason for
        // the refusal. This uses the second binary group; both binary sockets are read through the
        // same slot.
        toUnit(image + QByteArray(1461 - image.size(), 'x'), "239.192.0.23", 60023);
        sockets->processPendingBinaryDatagrams(transport->getBinarySocketForWindowsLogging());
        QCOMPARE(binary.count(), 0);
        QCOMPARE(ErrorLogger::instance()->getBinaryOverUdpErrorCount(83), 1);
        QCOMPARE(capture.count("UDP datagram (binary) size: 1461 is greater than MAX_UDP_SIZE (1460)!"), 1);
    }

    void writingToEachGroup_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("port");
        QTest::newRow("sentences") << 0 << false << "239.192.0.4" << 60004;
        // For sentences the flag makes no difference, since both groups share one socket. For
        // binary data it chooses between port 60024 and port 60023, and the administration slot
        // does not take it.
        QTest::newRow("sentences, local group") << 0 << true << "239.192.0.4" << 60004;
        QTest::newRow("binary, local") << 1 << true << "239.192.0.24" << 60024;
        QTest::newRow("binary, second group") << 1 << false << "239.192.0.23" << 60023;
        QTest::newRow("administration") << 2 << false << "239.192.0.56" << 60056;
    }
    void writingToEachGroup()
    {
        QFETCH(int, slot);
        QFETCH(bool, flag);
        QFETCH(QString, group);
        QFETCH(int, port);
        start();
        // A separate member of the group, so the test sees what really went out and not what the
        // sending socket hears back.
        QUdpSocket* listener = groupMember(group, quint16(port), this);
        const QByteArrayList datagrams{"first", "second", "third"};
        auto write = [&](const QByteArrayList& list) {
            switch (slot) {
            case 0: return sockets->sendNmeaDatagrams(list, flag);
            case 1: return sockets->sendBinaryDatagrams(list, flag);
            default: return sockets->sendNetworkAdministrationDatagrams(list);
            }
        };
        QVERIFY(write(datagrams));
        QCOMPARE(drain(listener), datagrams);

        MessageCapture capture;
        // 70000 bytes are more than an IPv4 UDP datagram can carry, so the second write fails. The
        // list is given up there: "before" has already gone out, "after" is never sent, and one
        // error line is logged.
        QVERIFY(!write({"before", QByteArray(70000, 'x'), "after"}));
        QCOMPARE(drain(listener), QByteArrayList{"before"});
        QCOMPARE(capture.lines.filter("ERROR STRING: ").size(), 1);
        // The test object outlives the row, so the listener is removed here and does not stay in
        // the group for the next one.
        delete listener;
    }
};

QTEST_GUILESS_MAIN(TestMulticastTransport)
#include "tst_multicasttransport.moc"
