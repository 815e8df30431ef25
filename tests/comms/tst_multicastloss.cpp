/*
 * Plays unit, relay and peer in one process and checks how the output buffer resends, accepts
 * acknowledgements and gives up. Each round packs its groups, pumping after each one, and then
 * steps twelve ticks with a pump after each. pump moves datagrams one full circle and notes in
 * records, by group tag, what was sent, what arrived and what was acknowledged. The checks at the
 * end of a round compare these notes with the behaviour of the buffer. Every socket has to be
 * drained in each pump, or datagrams would spill into a later step.
 */
#include <QtTest>

#include <QRandomGenerator>

#include "CommsFixtures.h"
#include "MulticastFixtures.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaOutputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "comms/Udp61162450Controller.h"
#include "comms/UdpParserClass.h"
#include "comms/socketInterface.h"
#include "core/EthernetInterfaces.h"
#include "logging/CommunicationsLogging.h"

// Settings groups sent over a lossy link. A relay of the test sits between the unit's group and a scripted
// peer "SD0108" on groups of its own, and drops 30 % of the datagrams in each direction from a fixed seed;
// the peer acknowledges every settings datagram it receives. The test steps the output buffer's ticks.
class TestMulticastLoss : public QObject
{
    Q_OBJECT
private:
    // What happened to one datagram, found by its group tag. The records are kept over all rounds,
    // because the last check adds up their sends.
    struct Record
    {
        int sends = 0;
        bool reachedPeer = false;
        int acknowledgedAtSend = -1; // sends made when the unit first took an acknowledgement
    };

    QRandomGenerator random{20260612};
    QHash<QString, Record> records;
    // Numbers of the peer's own acknowledgement groups and lines, independent of those the unit
    // gives out.
    int ackGroup = 0;
    int ackLine = 0;
    int delivered = 0;
    int dropped = 0;

    static constexpr quint16 unitPort = 60004;
    static constexpr quint16 peerPort = 61000;
    static constexpr quint16 relayPort = 61001;

    // Decides on one datagram and counts the verdict, so it must be called exactly once for each.
    // Draws of 0 to 29 out of 0 to 99 drop it, which is the 30 %.
    bool passes()
    {
        const bool pass = random.bounded(100) >= 30;
        (pass ? delivered : dropped) += 1;
        return pass;
    }

    // One round: the unit's datagrams to the peer through the relay, the peer's acknowledgements back, and
    // the unit reads them.
    void pump(QUdpSocket* relayUnitSide, QUdpSocket* peer, QUdpSocket* relayPeerSide, QUdpSocket* relayWriter,
              socketInterface* sockets, QUdpSocket* unitSocket)
    {
        for (const QByteArray& datagram : drain(relayUnitSide)) {
            // The relay listens on the unit's own group, where it also writes the
            // acknowledgements. Without this filter it would read those back, count them as sends
            // and pass them to the peer.
            if (UdpParserClass::getSourceSfi(datagram) != "SD0109")
                continue;
            Record& record = records[UdpParserClass::getGroupTag(datagram)];
            // Counted before the datagram may be dropped, as this is the number of times the unit
            // sent it, not how often it got through.
            record.sends += 1;
            if (passes())
                relayWriter->writeDatagram(datagram, QHostAddress("239.192.0.98"), peerPort);
        }
        for (const QByteArray& datagram : drain(peer)) {
            const QString tag = UdpParserClass::getGroupTag(datagram);
            records[tag].reachedPeer = true;
            if (!datagram.contains("t:ptlvsetup"))
                continue;
            // Group numbers run from 1 to 99 and line numbers from 1 to 999; both start again at
            // 1, never at 0.
            ackGroup = ackGroup >= 99 ? 1 : ackGroup + 1;
            ackLine = ackLine >= 999 ? 1 : ackLine + 1;
            // The acknowledged tag is appended to the text type: tag 1-3-17 is answered with
            // t:ptlvack1-3-17.
            const QString fields = QString("g:1-1-%1,s:SD0108,d:SD0109,n:%2,t:ptlvack%3").arg(ackGroup).arg(ackLine).arg(tag);
            peer->writeDatagram(sentenceDatagram({tagLine(fields, "$PTLVAVG,ackmessage")}), QHostAddress("239.192.0.97"),
                                relayPort);
        }
        for (const QByteArray& ack : drain(relayPeerSide)) {
            // A lost acknowledgement leaves the unit resending, and the peer then answers the same
            // tag again.
            if (!passes())
                continue;
            relayWriter->writeDatagram(ack, QHostAddress("239.192.0.4"), unitPort);
            Record& record = records[UdpParserClass::getAcknowledgedTag(ack)];
            // Only the first acknowledgement to get through is noted; later ones for the same tag
            // must not move the mark.
            if (record.acknowledgedAtSend < 0)
                record.acknowledgedAtSend = record.sends;
        }
        // The unit reads its socket last, after the acknowledgements of this round were written,
        // so they take effect before the next tick can resend.
        sockets->processPendingDatagrams(unitSocket);
    }

private slots:
    void groupsEndAcknowledgedOrGivenUp()
    {
        QVERIFY2(insidePrivateNetworkNamespace(), "multicast tests run only inside a private network namespace");
        CommunicationsLogging logs;
        ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
        // The filter in pump and the destination of the acknowledgements are written for this SFI.
        QCOMPARE(sfis->getLocalSfi(), QString("SD0109"));
        sfis->connectSfi("SD0108");
        EthernetInterfaces interfaces(nullptr, "lo");
        Udp61162450Controller transport(&interfaces);
        socketInterface sockets(&transport);
        transport.setNmeaGroupAddress("239.192.0.4", unitPort);
        sockets.init();
        sockets.setReadingEnabled(true);
        // Reads whatever is already waiting while recievedMessage is still unconnected, so that it
        // cannot reach the controller.
        sockets.processPendingDatagrams(transport.getNmeaSocket());
        NmeaOverUdpController* controller = transport.getNmeaOverUdpController();
        NmeaOutputBuffer* output = controller->getOutputBuffer();
        connect(controller, &NmeaOverUdpController::sendDatagrams, &sockets, &socketInterface::sendNmeaDatagrams);
        connect(output, &NmeaOutputBuffer::resendDatagram, &sockets, &socketInterface::sendNmeaDatagrams);
        connect(&sockets, &socketInterface::recievedMessage, controller, &NmeaOverUdpController::processReceivedDatagram);
        // Counts first sends and resends from the same two signals that feed the sockets. The end
        // of the test compares it with what the relay saw.
        int written = 0;
        connect(controller, &NmeaOverUdpController::sendDatagrams, this,
                [&written](const QByteArrayList& datagrams) { written += datagrams.size(); });
        connect(output, &NmeaOutputBuffer::resendDatagram, this,
                [&written](const QByteArrayList& datagrams) { written += datagrams.size(); });
        QStringList lost;
        connect(output, &NmeaOutputBuffer::lostCommunicationWithSfi, this, [&lost](const QString& sfi) { lost.append(sfi); });

        QObject owner;
        QUdpSocket* relayUnitSide = groupMember("239.192.0.4", unitPort, &owner);
        QUdpSocket* peer = groupMember("239.192.0.98", peerPort, &owner);
        QUdpSocket* relayPeerSide = groupMember("239.192.0.97", relayPort, &owner);
        QUdpSocket* relayWriter = groupMember("239.192.0.96", 61002, &owner);

        // Long enough that two such sentences do not fit one datagram, so a group of three
        // sentences becomes three datagrams.
        const QString longField(900, QLatin1Char('x'));
        int givenUp = 0;
        int groups = 0;
        // Four rounds of 50 one-datagram groups, then five rounds of 10 three-datagram groups; each round is
        // held until its groups end, so that no group number is in use twice, and stays small enough for
        // the sockets' receive buffers.
        for (int round = 0; round < 9; ++round) {
            const bool threeDatagrams = round >= 4;
            QList<QStringList> roundTags;
            for (int k = 0; k < (threeDatagrams ? 10 : 50); ++k) {
                QStringList sentences{QString("$PTLVAVG,Type_Setup,%1,%2\r\n").arg(round).arg(k)};
                if (threeDatagrams)
                    sentences = QStringList{"$PTLVAVG,Type_Setup,a," + longField + "\r\n",
                                            "$PTLVAVG,b," + longField + "\r\n", "$PTLVAVG,c," + longField + "\r\n"};
                // A new spy for each group, so that its first signal holds the datagrams of this
                // group alone.
                QSignalSpy sent(controller, &NmeaOverUdpController::sendDatagrams);
                controller->packSerializedString(NmeaGroupInfo("", {}, sentences, UDP, InternalCommunication), true);
                QStringList tags;
                for (const QByteArray& datagram : sent.first().first().value<QByteArrayList>())
                    tags.append(UdpParserClass::getGroupTag(datagram));
                QCOMPARE(tags.size(), threeDatagrams ? 3 : 1);
                roundTags.append(tags);
                ++groups;
                // Group by group, so that no socket's receive buffer overflows.
                pump(relayUnitSide, peer, relayPeerSide, relayWriter, &sockets, transport.getNmeaSocket());
            }
            // The first eleven ticks may resend but not give up; the twelfth has to give up
            // whatever is still held.
            for (int tick = 1; tick <= 12; ++tick) {
                QStringList heldBefore;
                NmeaDatagram* datagram = nullptr;
                NmeaDatagramGroup* group = nullptr;
                for (const QStringList& tags : roundTags) {
                    for (const QString& tag : tags) {
                        // A group counts as held as soon as one of its datagrams is still found,
                        // and the break enters it only once however many are open.
                        output->findDatagram(tag, &datagram, &group);
                        if (datagram) {
                            heldBefore.append(tags.first());
                            break;
                        }
                    }
                }
                lost.clear();
                QMetaObject::invokeMethod(output, "groupTimedOut");
                if (tick < 12) {
                    QVERIFY(lost.isEmpty());
                } else {
                    // One report is due for each group given up, not for each datagram, and all
                    // name the only peer.
                    QStringList expectedLost;
                    for (int i = 0; i < heldBefore.size(); ++i)
                        expectedLost.append("SD0108");
                    QCOMPARE(lost, expectedLost);
                    givenUp += heldBefore.size();
                }
                // Also runs after the last tick, so that nothing still under way is read in the
                // next round.
                pump(relayUnitSide, peer, relayPeerSide, relayWriter, &sockets, transport.getNmeaSocket());
            }
            QCOMPARE(output->groupCount(), 0);
            for (const QStringList& tags : roundTags) {
                bool acknowledged = true;
                for (const QString& tag : tags) {
                    const Record& record = records.value(tag);
                    // The first send and at most ten resends.
                    QVERIFY2(record.sends >= 1 && record.sends <= 11, qPrintable(tag));
                    // Once the unit has taken an acknowledgement, it must not send that datagram
                    // again, even while others of its group are still open.
                    if (record.acknowledgedAtSend >= 0)
                        QVERIFY2(record.sends == record.acknowledgedAtSend,
                                 qPrintable(QString("%1 sent %2 times, acknowledged after %3").arg(tag).arg(record.sends).arg(record.acknowledgedAtSend)));
                    acknowledged = acknowledged && record.acknowledgedAtSend >= 0;
                }
                // A group is done only when all its datagrams are acknowledged, and then the peer
                // must have received each of them.
                if (acknowledged) {
                    for (const QString& tag : tags)
                        QVERIFY(records.value(tag).reachedPeer);
                }
            }
        }
        // 4 rounds of 50 and 5 rounds of 10.
        QCOMPARE(groups, 250);
        int counted = 0;
        for (const Record& record : qAsConst(records))
            counted += record.sends;
        // Equal only if every datagram the unit wrote reached the relay. A datagram lost in a
        // socket buffer would otherwise look like one of the intended drops.
        QCOMPARE(counted, written);
        qInfo().noquote() << QString("Groups given up: %1 of %2; datagrams passed %3, dropped %4")
                                 .arg(givenUp).arg(groups).arg(delivered).arg(dropped);
    }
};

QTEST_GUILESS_MAIN(TestMulticastLoss)
#include "tst_multicastloss.moc"
