/*
 * Drives the controller that turns sentence groups into numbered datagrams and sorts what comes
 * back. Outgoing groups are packed, emitted through a signal and, if they are settings, held in
 * the output buffer until each destination has acknowledged them. Incoming datagrams either settle
 * such a held group or go to the input buffer, which acknowledges settings and hands on complete
 * groups. Signal spies stand in for the network, and timer rounds are triggered by hand. The list
 * of connected units is a singleton set up once in initTestCase, so the tests rely on SD0108 being
 * connected.
 */
#include <QtTest>

#include <QRegularExpression>

#include "CommsFixtures.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaGroupInfo.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOutputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "logging/CommunicationsLogging.h"

// Lets the enum travel inside a QVariant, which the MessageType column of
// textTagOfSerializedGroups needs.
Q_DECLARE_METATYPE(MessageType)

// Sentence groups packed into numbered datagrams, and received datagrams sorted into acknowledgements and
// data. The unit is "SD0109", connected to "SD0108".
class TestNmeaOverUdpController : public QObject
{
    Q_OBJECT
private:
    CommunicationsLogging* logs = nullptr;

    // Parallel lists: the same index in each of them describes the same TAG block. The blocks are
    // stored without backslashes and checksum.
    struct Lines
    {
        QList<int> positions;
        QList<int> sizes;
        QList<int> groups;
        QList<int> lineCounts;
        QStringList blocks;
    };
    // The TAG blocks of every line of the datagrams, in order.
    static Lines linesOf(const QByteArrayList& datagrams)
    {
        // Captures the block text, then position, group size, group number and line count. The
        // classes that exclude * and backslash keep a match inside one block. A block that does
        // not begin with g: or has no n: is skipped, so the number of entries is itself a check.
        static const QRegularExpression block("\\\\(g:(\\d+)-(\\d+)-(\\d+),[^*\\\\]*n:(\\d+)[^*\\\\]*)\\*[0-9A-F]{2}\\\\");
        Lines lines;
        for (const QByteArray& datagram : datagrams) {
            // The size is passed because the header contains a NUL, at which a conversion without
            // length would stop.
            auto match = block.globalMatch(QString::fromLatin1(datagram.constData(), datagram.size()));
            while (match.hasNext()) {
                const QRegularExpressionMatch m = match.next();
                lines.blocks.append(m.captured(1));
                lines.positions.append(m.captured(2).toInt());
                lines.sizes.append(m.captured(3).toInt());
                lines.groups.append(m.captured(4).toInt());
                lines.lineCounts.append(m.captured(5).toInt());
            }
        }
        return lines;
    }
    // Returns the datagram list of one emission, the first argument of the signal. One emission
    // stands for one packed group, however many datagrams it took.
    static QByteArrayList sent(const QSignalSpy& spy, int index)
    {
        return spy.at(index).at(0).value<QByteArrayList>();
    }
    // Builds sentences of exactly the given length, CR LF included. For length 80, "$IIXDR,01,"
    // takes 10 characters, so 80 - 2 - 10 = 68 letters follow. The filler is measured on the
    // finished prefix, so a three-digit number only shortens it.
    static QStringList numbered(int count, int length)
    {
        QStringList sentences;
        for (int k = 1; k <= count; ++k) {
            QString sentence = QString("$IIXDR,%1,").arg(k, 2, 10, QLatin1Char('0'));
            sentence += QString(length - 2 - sentence.size(), QLatin1Char('A'));
            sentences.append(sentence + "\r\n");
        }
        return sentences;
    }
    // A two-line settings datagram from SD0108 with line counts 30 and 31. Its identifier is
    // 2-2-7-30, from the last block's group field and the first line count.
    static QByteArray acknowledgedSetupDatagram()
    {
        return sentenceDatagram({"\\g:1-2-7,s:SD0108,d:SD0109,n:30,t:ptlvsetup*1F\\$PTLVAVG,Type_Setup,SingleProperty,"
                                 "ESSetup,SetupSetup,OptionsSetup,SpeedOfSou*12",
                                 "\\g:2-2-7,s:SD0108,d:SD0109,n:31,t:ptlvsetup*1D\\$PTLVAVG,nd=2*67"});
    }
    static const char* alarmSentence()
    {
        return "$PTLVAVG,Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=12.5*33\r\n";
    }
    // Runs one timer round at once, so that resend tests need not wait. The slot is looked up by
    // name at run time: renaming it would still compile, and the call would only print a warning
    // and do nothing.
    static void tick(NmeaOutputBuffer* buffer) { QMetaObject::invokeMethod(buffer, "groupTimedOut"); }

private slots:
    void initTestCase()
    {
        logs = new CommunicationsLogging;
        // The singleton keeps this connection for all tests below. They expect s:SD0109 in
        // outgoing blocks, and d:SD0108 wherever connected units are addressed.
        ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
        QCOMPARE(sfis->getLocalSfi(), QString("SD0109"));
        sfis->connectSfi("SD0108");
    }
    void cleanupTestCase() { delete logs; }

    void fortySentencesSpanFourDatagrams()
    {
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        const QStringList sentences = numbered(40, 80);
        controller.packUdp(sentences, ExternalCommunication, false, QString());
        QCOMPARE(spy.count(), 1);
        const QByteArrayList datagrams = sent(spy, 0);
        QList<int> sizes;
        QStringList carried;
        QList<int> perDatagram;
        for (const QByteArray& datagram : datagrams) {
            // The limit covers the whole datagram, including the 6 header bytes.
            QVERIFY(datagram.size() <= 1460);
            QVERIFY(datagram.startsWith(QByteArray("UdPbC\0", 6)));
            sizes.append(datagram.size());
            const QStringList own = NmeaDatagram::getSentences(datagram);
            perDatagram.append(own.size());
            carried += own;
        }
        QCOMPARE(sizes, (QList<int>{1392, 1410, 1410, 114}));
        QCOMPARE(perDatagram, (QList<int>{13, 13, 13, 1}));
        QCOMPARE(carried, sentences);
        const Lines lines = linesOf(datagrams);
        QCOMPARE(lines.positions.size(), 40);
        // Position and line count run on across datagram borders, since the group is numbered as a
        // whole and not per datagram.
        for (int i = 0; i < 40; ++i) {
            QCOMPARE(lines.positions.at(i), i + 1);
            QCOMPARE(lines.sizes.at(i), 40);
            QCOMPARE(lines.groups.at(i), 1);
            QCOMPARE(lines.lineCounts.at(i), i + 1);
            QVERIFY(lines.blocks.at(i).contains(",s:SD0109,"));
            QVERIFY(!lines.blocks.at(i).contains("t:"));
        }
        // Standard sentences are not held for acknowledgement.
        QCOMPARE(controller.getOutputBuffer()->groupCount(), 0);
    }

    void lineThatCannotFitRefusesTheGroup_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        // A line of the first group carries 25 characters before its sentence.
        QTest::newRow("datagram of exactly 1460 bytes") << 1429 << true;
        // 6 header bytes + 25 + 1430 = 1461, one more than a datagram may have. A sentence is not
        // split, so the whole group is refused.
        QTest::newRow("one byte too many") << 1430 << false;
        QTest::newRow("2000 characters") << 2000 << false;
    }
    void lineThatCannotFitRefusesTheGroup()
    {
        QFETCH(int, length);
        QFETCH(bool, fits);
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        // "$PTLVAVG," has 9 characters and CR LF 2, hence the 11 taken off the filler.
        const QString sentence = "$PTLVAVG," + QString(length - 11, QLatin1Char('x')) + "\r\n";
        QCOMPARE(sentence.size(), length);
        // Announced only for the refused rows, because an expected message that does not come
        // fails the test. The reported length is that of the line without the 6 header bytes, 1455
        // for a sentence of 1430.
        if (!fits)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QString("^Sentence group refused: line 1 is %1 bytes long")
                                                                    .arg(length + 25)));
        controller.packUdp({sentence}, ExternalCommunication, false, QString());
        if (fits) {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(sent(spy, 0).size(), 1);
            QCOMPARE(sent(spy, 0).first().size(), 1460);
            return;
        }
        QCOMPARE(spy.count(), 0);
        controller.packUdp({"$IIDPT,1.0,0.5*75\r\n"}, ExternalCommunication, false, QString());
        // The refused group used up neither a group number nor a line count, so the next one still
        // gets 1 for both.
        QCOMPARE(linesOf(sent(spy, 0)).groups, QList<int>{1});
        QCOMPARE(linesOf(sent(spy, 0)).lineCounts, QList<int>{1});
    }

    void groupNumbersRunFromOneToNinetyNine()
    {
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        for (int c = 1; c <= 99; ++c)
            controller.packUdp({"$IIDPT,1.0,0.5*75\r\n"}, ExternalCommunication, false, QString());
        // An empty group still emits an empty list and takes a number. After 99 the numbers begin
        // again at 1, which goes to this group, so the next one is 2.
        controller.packUdp({}, ExternalCommunication, false, QString());
        controller.packUdp({"$IIDPT,1.0,0.5*75\r\n"}, ExternalCommunication, false, QString());
        // 99 single groups, the empty one and the last one.
        QCOMPARE(spy.count(), 101);
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(linesOf(sent(spy, c - 1)).groups, QList<int>{c});
        QCOMPARE(linesOf(sent(spy, 98)).groups, QList<int>{99});
        QVERIFY(sent(spy, 99).isEmpty());
        QCOMPARE(linesOf(sent(spy, 100)).groups, QList<int>{2});
        // The line count did not restart with the group number, and the empty group added no line
        // to it: 99 + 1 = 100.
        QCOMPARE(linesOf(sent(spy, 100)).lineCounts, QList<int>{100});
    }

    void lineCountsPerChannel()
    {
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        QSignalSpy administration(&controller, &NmeaOverUdpController::sendNetworkAdministrationDatagrams);
        auto send = [&](MessageType type) {
            controller.packUdp({"$IIDPT,1.0,0.5*75\r\n"}, type, false, QString());
        };
        // Brings the external count to 998 in a single emission, so the next two groups show 999
        // and the step back to 1.
        controller.packUdp(numbered(998, 20), ExternalCommunication, false, QString());
        send(ExternalCommunication);
        send(ExternalCommunication);
        QCOMPARE(linesOf(sent(spy, 1)).lineCounts, QList<int>{999});
        QCOMPARE(linesOf(sent(spy, 2)).lineCounts, QList<int>{1});
        // Internal sentences have a count of their own, which starts at 1 whatever the external
        // one has reached.
        send(InternalCommunication);
        QCOMPARE(linesOf(sent(spy, 3)).lineCounts, QList<int>{1});
        send(NetworkAdministration);
        send(NetworkAdministration);
        QCOMPARE(administration.count(), 2);
        // The administration count stands at 2 after two groups, apart from both other counts.
        QCOMPARE(linesOf(administration.at(1).at(0).value<QByteArrayList>()).lineCounts, QList<int>{2});

        // With both types on channel 4 they draw from one count, which is new and starts at 1:
        // external gets 1 and internal 2.
        controller.setLineChannels(4, 4);
        send(ExternalCommunication);
        send(InternalCommunication);
        QCOMPARE(linesOf(sent(spy, 4)).lineCounts, QList<int>{1});
        QCOMPARE(linesOf(sent(spy, 5)).lineCounts, QList<int>{2});
        // Counts belong to the channel and survive a switch. Channels 5 and 10 had each last given
        // out 1, so both go on with 2.
        controller.setLineChannels(5, 10);
        send(ExternalCommunication);
        send(InternalCommunication);
        QCOMPARE(linesOf(sent(spy, 6)).lineCounts, QList<int>{2});
        QCOMPARE(linesOf(sent(spy, 7)).lineCounts, QList<int>{2});
        QCOMPARE(controller.getExternalChannel(), 5);
    }

    void textTagOfSerializedGroups_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<MessageType>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("held");

        // The second field of the first sentence decides the t: text, and ptlvsetup goes together
        // with being held for acknowledgement. Type_Setup and Type_Mark lead there; other words,
        // different case or an absent field give ptlvruntime.
        QTest::newRow("settings") << "$PTLVAVG,Type_Setup,AlertSetup" << InternalCommunication << "t:ptlvsetup" << true;
        // The field begins with Type_Setup but is a different word, so a mere prefix match would
        // wrongly hold this group.
        QTest::newRow("settings without acknowledgement")
            << "$PTLVAVG,Type_SetupCommsInfoNoAck,CommsData" << InternalCommunication << "t:ptlvruntime" << false;
        QTest::newRow("mark") << "$PTLVAVG,Type_Mark,1" << InternalCommunication << "t:ptlvsetup" << true;
        QTest::newRow("runtime") << "$PTLVAVG,Type_Runtime,Depth=1" << InternalCommunication << "t:ptlvruntime"
                                 << false;
        QTest::newRow("case matters") << "$PTLVAVG,type_setup,1" << InternalCommunication << "t:ptlvruntime" << false;
        QTest::newRow("no second field") << "$PTLVAVG" << InternalCommunication << "t:ptlvruntime" << false;
        // The content would mean settings, but the external type takes precedence: no t: field and
        // nothing held.
        QTest::newRow("standard sentences") << "$PTLVAVG,Type_Setup,1" << ExternalCommunication << "" << false;
    }
    void textTagOfSerializedGroups()
    {
        QFETCH(QString, first);
        QFETCH(MessageType, type);
        QFETCH(QString, text);
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        // The second sentence names no type, so the check on both blocks shows that the first
        // sentence decides for the whole group.
        controller.packSerializedString(NmeaGroupInfo("", {}, {first + "\r\n", "$PTLVAVG,rest\r\n"}, UDP, type), false);
        QCOMPARE(spy.count(), 1);
        const Lines lines = linesOf(sent(spy, 0));
        QCOMPARE(lines.blocks.size(), 2);
        for (const QString& block : lines.blocks) {
            // With false as second argument and no explicit list, the connected SD0108 is not
            // addressed.
            QVERIFY(!block.contains("d:"));
            if (text.isEmpty())
                QVERIFY(!block.contains("t:"));
            else
                QVERIFY2(block.endsWith("," + text), qPrintable(block));
        }
        QFETCH(bool, held);
        QCOMPARE(controller.getOutputBuffer()->groupCount(), held ? 1 : 0);
    }

    void typeZeroWithoutSentencesIsRuntime()
    {
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        // There is no first sentence to read a type from. The group must fall back to runtime,
        // because a held group without datagrams could never be acknowledged.
        controller.packSerializedString(NmeaGroupInfo("", {}, {}, UDP, InternalCommunication), true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(sent(spy, 0).isEmpty());
        QCOMPARE(controller.getOutputBuffer()->groupCount(), 0);
    }

    void networkAdministrationGroup()
    {
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        QSignalSpy administration(&controller, &NmeaOverUdpController::sendNetworkAdministrationDatagrams);
        // The group's own tag replaces the local SD0109 as source. Its destination list is
        // ignored, as the first block below has no d: field.
        const NmeaGroupInfo srp("SD0111", {"SD0108"}, {"$SDSRP,1\r\n"}, UDP, NetworkAdministration);
        controller.packSerializedString(srp, true);
        // Placed between the two administration groups to show which numbers are shared: it takes
        // group number 2 but leaves the administration line count alone.
        controller.packUdp({"$IIDPT,1.0,0.5*75\r\n"}, ExternalCommunication, false, QString());
        controller.packSerializedString(srp, false, {"SD0110"});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(administration.count(), 2);
        const Lines first = linesOf(administration.at(0).at(0).value<QByteArrayList>());
        const Lines second = linesOf(administration.at(1).at(0).value<QByteArrayList>());
        QCOMPARE(first.blocks, QStringList{"g:1-1-1,s:SD0111,n:1"});
        // Group number 3 after the external group, line count 2 on the administration channel.
        // Only the list passed to the call produced a d: field.
        QCOMPARE(second.blocks, QStringList{"g:1-1-3,s:SD0111,d:SD0110,n:2"});
        QCOMPARE(linesOf(sent(spy, 0)).lineCounts, QList<int>{1});
    }

    void connectedDevicesAsDestinations()
    {
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        const NmeaGroupInfo group("", {}, {"$PTLVAVG,Type_Runtime,a\r\n", "$PTLVAVG,b\r\n"}, UDP, InternalCommunication);
        // The flag asks for the connected units as destinations, without it there are none, and in
        // the third call the explicit list takes the place of the connected SD0108 rather than
        // adding to it.
        controller.packSerializedString(group, true);
        controller.packSerializedString(group, false);
        controller.packSerializedString(group, true, {"SD0110"});
        QCOMPARE(linesOf(sent(spy, 0)).blocks,
                 (QStringList{"g:1-2-1,s:SD0109,d:SD0108,n:1,t:ptlvruntime", "g:2-2-1,s:SD0109,d:SD0108,n:2,t:ptlvruntime"}));
        for (const QString& block : linesOf(sent(spy, 1)).blocks)
            QVERIFY(!block.contains("d:"));
        for (const QString& block : linesOf(sent(spy, 2)).blocks)
            QVERIFY(block.contains(",d:SD0110,") && !block.contains("SD0108"));
    }

    void settingsDatagramIsAcknowledgedAndParsed()
    {
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        QList<NmeaGroupInfo> parsed;
        // Copies each group as it is emitted, so its fields can be examined after the input buffer
        // has let it go.
        connect(controller.getInputBuffer(), &NmeaInputBuffer::parse, this,
                [&parsed](const NmeaGroupInfo& group) { parsed.append(group); });
        const QByteArray datagram = acknowledgedSetupDatagram();
        QCOMPARE(datagram.size(), 200);

        controller.processReceivedDatagram(datagram, true, false);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(sent(spy, 0).size(), 1);
        const QByteArray ack = sent(spy, 0).first();
        // The reply goes back to the sender and names the received datagram in its text tag:
        // ptlvack followed by 2-2-7-30. Its own group number and line count come from the normal
        // outgoing numbering.
        QCOMPARE(ack, QByteArray("UdPbC\0", 6)
                          + "\\g:1-1-1,s:SD0109,d:SD0108,n:1,t:ptlvack2-2-7-30*3F\\$PTLVAVG,ackmessage\r\n");
        QCOMPARE(ack.size(), 79);
        QCOMPARE(spy.at(0).at(1).toBool(), false);
        QCOMPARE(parsed.size(), 1);
        QCOMPARE(parsed.first().getMessages(),
                 (QStringList{"$PTLVAVG,Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,SpeedOfSou*12\r\n",
                              "$PTLVAVG,nd=2*67\r\n"}));
        QCOMPARE(parsed.first().getTag(), QString("SD0108"));
        QCOMPARE(parsed.first().getDestinationSfis(), QStringList{"SD0109"});
        QCOMPARE(parsed.first().getMessageType(), InternalCommunication);
        QCOMPARE(parsed.first().getPort(), UDP);
        // Once complete, a group is handed on and leaves the buffer.
        QCOMPARE(controller.getInputBuffer()->groupCount(), 0);

        // The same datagram again, as happens when an acknowledgement gets lost. It is
        // acknowledged once more and, since the first group has already left the buffer, also
        // parsed once more. The reply has new numbers but the same checksum, because both digits
        // change from 1 to 2 and cancel out.
        controller.processReceivedDatagram(datagram, true, false);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(sent(spy, 1).first(), QByteArray("UdPbC\0", 6)
                                           + "\\g:1-1-2,s:SD0109,d:SD0108,n:2,t:ptlvack2-2-7-30*3F\\$PTLVAVG,ackmessage\r\n");
        QCOMPARE(parsed.size(), 2);
        // Acknowledgements are not held themselves; otherwise two units would acknowledge each
        // other without end.
        QCOMPARE(controller.getOutputBuffer()->groupCount(), 0);
    }

    void damagedDatagramReachesNoBuffer_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::newRow("wrong TAG checksum")
            << sentenceDatagram({"\\g:1-1-7,s:SD0108,d:SD0109,n:30,t:ptlvsetup*00\\$PTLVAVG,Type_Setup,a"});
        // The first line alone would be acceptable. One bad checksum rejects the datagram as a
        // whole, so no half group stays in the buffer.
        QTest::newRow("second line's checksum wrong")
            << sentenceDatagram({tagLine("g:1-2-7,s:SD0108,d:SD0109,n:30,t:ptlvsetup", "$PTLVAVG,Type_Setup,a"),
                                 "\\g:2-2-7,s:SD0108,d:SD0109,n:31,t:ptlvsetup*00\\$PTLVAVG,b"});
        // The text t:ptlvsetup stands in the sentence, not in a TAG block, and must not trigger an
        // acknowledgement.
        QTest::newRow("no TAG block") << sentenceDatagram({"$PTLVAVG,Type_Setup,t:ptlvsetup"});
    }
    void damagedDatagramReachesNoBuffer()
    {
        QFETCH(QByteArray, datagram);
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        QSignalSpy acks(controller.getInputBuffer(), &NmeaInputBuffer::emitAckSignal);
        controller.processReceivedDatagram(datagram, true, false);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(acks.count(), 0);
        QCOMPARE(controller.getInputBuffer()->groupCount(), 0);
    }

    void unacknowledgedGroupIsResentTenTimes()
    {
        NmeaOverUdpController controller(56, 5, 10);
        QSignalSpy spy(&controller, &NmeaOverUdpController::sendDatagrams);
        NmeaOutputBuffer* output = controller.getOutputBuffer();
        QSignalSpy resent(output, &NmeaOutputBuffer::resendDatagram);
        QSignalSpy lost(output, &NmeaOutputBuffer::lostCommunicationWithSfi);
        // The explicit destinations count although the flag is false. Both have to acknowledge
        // before the group is released.
        controller.packSerializedString(NmeaGroupInfo("", {}, {alarmSentence()}, UDP, InternalCommunication), false,
                                        {"SD0108", "SD0110"});
        const QByteArray expected = QByteArray("UdPbC\0", 6)
            + "\\g:1-1-1,s:SD0109,d:SD0108,d:SD0110,n:1,t:ptlvsetup*4D\\" + alarmSentence();
        QCOMPARE(sent(spy, 0), QByteArrayList{expected});
        // The first round only lets time pass, so the number of resends is one behind the rounds:
        // none after round 1, ten after round 11.
        for (int t = 1; t <= 11; ++t) {
            tick(output);
            QCOMPARE(resent.count(), t - 1);
            QCOMPARE(lost.count(), 0);
        }
        for (const QList<QVariant>& call : resent) {
            // A resend repeats the original bytes, with the same group number and line count, so
            // the receiver's acknowledgement still matches the held identifier.
            QCOMPARE(call.at(0).value<QByteArrayList>(), QByteArrayList{expected});
            QCOMPARE(call.at(1).toBool(), false);
        }
        // Round 12 sends nothing more. It reports each destination that is still pending, here
        // both, and drops the group, so a further round has no effect.
        tick(output);
        QCOMPARE(resent.count(), 10);
        QCOMPARE(lost.count(), 2);
        QCOMPARE(lost.at(0).at(0).toString(), QString("SD0108"));
        QCOMPARE(lost.at(1).at(0).toString(), QString("SD0110"));
        QCOMPARE(output->groupCount(), 0);
        tick(output);
        QCOMPARE(resent.count(), 10);
        QCOMPARE(lost.count(), 2);
    }

    void eachAcknowledgementNarrowsTheResend()
    {
        NmeaOverUdpController controller(56, 5, 10);
        NmeaOutputBuffer* output = controller.getOutputBuffer();
        QSignalSpy resent(output, &NmeaOutputBuffer::resendDatagram);
        QSignalSpy lost(output, &NmeaOutputBuffer::lostCommunicationWithSfi);
        controller.packSerializedString(NmeaGroupInfo("", {}, {alarmSentence()}, UDP, InternalCommunication), false,
                                        {"SD0108", "SD0110"});
        // Two rounds are needed for the first resend, as the first one sends nothing.
        tick(output);
        tick(output);
        QCOMPARE(resent.count(), 1);
        // The held datagram is found by the identifier in ptlvack1-1-1-1, and the s: field tells
        // who acknowledged it. The second acknowledgement below carries the same identifier and
        // differs by its source.
        controller.processReceivedDatagram(
            sentenceDatagram({"\\g:1-1-5,s:SD0108,d:SD0109,n:12,t:ptlvack1-1-1-1*3D\\$PTLVAVG,ackmessage"}), true, false);
        tick(output);
        QCOMPARE(resent.count(), 2);
        // SD0108 is gone from the block and the checksum has been recomputed from 4D to 21, so the
        // unit that already answered is not addressed again.
        QCOMPARE(resent.last().at(0).value<QByteArrayList>(),
                 QByteArrayList{QByteArray("UdPbC\0", 6) + "\\g:1-1-1,s:SD0109,d:SD0110,n:1,t:ptlvsetup*21\\"
                                + alarmSentence()});
        controller.processReceivedDatagram(
            sentenceDatagram({"\\g:1-1-6,s:SD0110,d:SD0109,n:13,t:ptlvack1-1-1-1*36\\$PTLVAVG,ackmessage"}), true, false);
        QCOMPARE(output->groupCount(), 0);
        // As many rounds as an unanswered group needs to be given up. Neither a resend nor a loss
        // report may come from a group that was acknowledged.
        for (int t = 0; t < 12; ++t)
            tick(output);
        QCOMPARE(resent.count(), 2);
        QCOMPARE(lost.count(), 0);
    }

    void acknowledgedDatagramLeavesItsGroup()
    {
        NmeaOverUdpController controller(56, 5, 10);
        NmeaOutputBuffer* output = controller.getOutputBuffer();
        QSignalSpy resent(output, &NmeaOutputBuffer::resendDatagram);
        // Each sentence has 20 + 1000 + 2 = 1022 characters, so two do not fit into 1460 bytes and
        // the group becomes two datagrams, 1-2-1-1 and 2-2-1-2.
        const QString big = "$PTLVAVG,Type_Setup," + QString(1000, QLatin1Char('x')) + "\r\n";
        controller.packSerializedString(NmeaGroupInfo("", {}, {big, big}, UDP, InternalCommunication), true);
        tick(output);
        controller.acknowledgeAlreadySentDatagram("1-2-1-1", "SD0108");
        // Matches no held datagram because the line count is wrong, so the second datagram stays
        // pending.
        controller.acknowledgeAlreadySentDatagram("1-2-1-9", "SD0108");
        QCOMPARE(output->groupCount(), 1);
        tick(output);
        // One emission for the one datagram left; the acknowledged first one is not sent again.
        QCOMPARE(resent.count(), 1);
        QVERIFY(resent.first().at(0).value<QByteArrayList>().first().contains("g:2-2-1,"));
        controller.acknowledgeAlreadySentDatagram("2-2-1-2", "SD0108");
        QCOMPARE(output->groupCount(), 0);
    }

    void heldGroupIdIsReplaced()
    {
        NmeaOverUdpController controller(56, 5, 10);
        NmeaOutputBuffer* output = controller.getOutputBuffer();
        QSignalSpy resent(output, &NmeaOutputBuffer::resendDatagram);
        QSignalSpy lost(output, &NmeaOutputBuffer::lostCommunicationWithSfi);
        const NmeaGroupInfo settings("", {}, {alarmSentence()}, UDP, InternalCommunication);
        controller.packSerializedString(settings, true);
        // Uses up the numbers 2 to 99 while group 1 is still unacknowledged, so the next group is
        // given number 1 again.
        for (int c = 2; c <= 99; ++c)
            controller.packUdp({"$IIDPT,1.0,0.5*75\r\n"}, ExternalCommunication, false, QString());
        tick(output);
        controller.packSerializedString(settings, true);
        // The new group takes the place of the held one with the same number, since an
        // acknowledgement could not tell the two apart by group number.
        QCOMPARE(output->groupCount(), 1);
        tick(output);
        tick(output);
        // The replacement counts its rounds from the start: one idle round, then one resend. Had
        // it inherited the round of the old group, there would be two.
        QCOMPARE(resent.count(), 1);
        // Line count 2, because the 98 external groups in between ran on another channel.
        QVERIFY(resent.first().at(0).value<QByteArrayList>().first().contains("g:1-1-1,s:SD0109,d:SD0108,n:2,"));
        // A group that is replaced is not reported as lost communication.
        QCOMPARE(lost.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNmeaOverUdpController)
#include "tst_nmeaoverudpcontroller.moc"
