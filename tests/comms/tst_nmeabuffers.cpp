/*
 * Drives the receiving and the resending NMEA buffer directly and checks what comes out as
 * signals, return values, held counts and log entries. An input test builds datagrams from tag
 * fields and a sentence, feeds them to a fresh buffer through addDatagram, and reads completed
 * groups from a Receiver attached to the parse signal. Ticks stand for elapsed time, so an expiry
 * falls on an exact call. The recorder is emptied before each test and can be compared as a whole,
 * while the ErrorLogger counts come from a shared instance and are compared with a value read
 * earlier in the same test.
 */
#include <QtTest>

#include "CommsFixtures.h"
#include "NamedChild.h"
#include "comms/ErrorLogger.h"
#include "comms/NmeaDatagram.h"
#include "comms/NmeaGroupInfo.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOutputBuffer.h"
#include "comms/Port.h"
#include "logging/CommunicationsLogging.h"

// The input buffer that collects received groups and the output buffer that resends sent ones; the tests
// call the tick slots themselves.
class TestNmeaBuffers : public QObject
{
    Q_OBJECT
private:
    RecordingInputErrorLogger* recorder = nullptr;
    CommunicationsLogging* logs = nullptr;

    // Keeps a copy of each delivered group in delivery order. Attach it before the first
    // addDatagram, or groups delivered earlier go unseen.
    struct Receiver
    {
        QList<NmeaGroupInfo> groups;
        void attach(NmeaInputBuffer* buffer, QObject* context)
        {
            // The lambda holds this receiver's address, so the receiver must not be moved after
            // attaching and must outlive the emissions. Sender and context share a thread, so a
            // group is in the list before addDatagram returns.
            QObject::connect(buffer, &NmeaInputBuffer::parse, context,
                             [this](const NmeaGroupInfo& group) { groups.append(group); });
        }
    };
    // The fields follow the NMEA tag block: g:2-3-4,s:SD0108,n:12 is sentence 2 of 3 in group 4,
    // from source SD0108, with line number 12. The default sentence serves tests that do not
    // compare message texts.
    static NmeaDatagram received(const QString& fields, const QString& sentence = "$IIDPT,12.3,0.5*75")
    {
        return NmeaDatagram(sentenceDatagram({tagLine(fields, sentence)}), QStringList());
    }
    static void tick(QObject* buffer, int times = 1)
    {
        // Calling the slot by name lets one helper serve both buffer classes. In the same thread
        // the default connection type runs the slot at once, so its effects can be checked on
        // return.
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(buffer, "groupTimedOut");
    }

private slots:
    void initTestCase()
    {
        recorder = new RecordingInputErrorLogger;
        logs = new CommunicationsLogging(recorder);
    }
    void cleanupTestCase() { delete logs; }
    // Qt Test calls this before each test function and before each data row, so expected code
    // lists hold only what the current row caused.
    void init() { recorder->calls.clear(); }

    void groupIsDeliveredOnceInArrivalOrder()
    {
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        QCOMPARE(NAMED_CHILD(QTimer, &buffer, "groupTimer")->interval(), 1000);
        for (int a : {3, 1}) {
            buffer.addDatagram(received(QString("g:%1-3-4,s:SD0108,n:%2").arg(a).arg(10 + a),
                                        QString("$IIDPT,%1.0,0.5").arg(a)));
            QVERIFY(receiver.groups.isEmpty());
        }
        // A held datagram is looked up by its g field and line number joined with a dash, here
        // 3-3-4 and 13, together with its source. The right id with another source does not match.
        QVERIFY(buffer.containsDatagram("3-3-4-13", "SD0108"));
        QVERIFY(!buffer.containsDatagram("3-3-4-13", "SD0107"));
        QVERIFY(buffer.findDatagram("1-3-4-11", "SD0108"));
        buffer.addDatagram(received("g:2-3-4,s:SD0108,n:12", "$IIDPT,2.0,0.5"));
        QCOMPARE(receiver.groups.size(), 1);
        const NmeaGroupInfo group = receiver.groups.first();
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        QCOMPARE(group.getMessages(),
                 (QStringList{"$IIDPT,3.0,0.5\r\n", "$IIDPT,1.0,0.5\r\n", "$IIDPT,2.0,0.5\r\n"}));
        QCOMPARE(group.getTag(), QString("SD0108"));
        QCOMPARE(group.getMessageType(), ExternalCommunication);
        QCOMPARE(group.getPort(), UDP);
        QCOMPARE(buffer.groupCount(), 0);

        // A group of one completes at once and is no longer held, so the identical datagram is not
        // taken for a repeat and is delivered again: one earlier group plus two makes 3.
        buffer.addDatagram(received("g:1-1-9,s:SD0108,n:20"));
        buffer.addDatagram(received("g:1-1-9,s:SD0108,n:20"));
        QCOMPARE(receiver.groups.size(), 3);
    }

    void sameGroupNumberFromTwoSources()
    {
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        buffer.addDatagram(received("g:1-2-4,s:SD0108,n:7", "$IIDPT,1.0,0.5"));
        buffer.addDatagram(received("g:2-2-4,s:SD0107,n:7", "$IIDPT,2.0,0.5"));
        QCOMPARE(buffer.groupCount(), 2);
        buffer.addDatagram(received("g:2-2-4,s:SD0108,n:8", "$IIDPT,3.0,0.5"));
        QCOMPARE(receiver.groups.size(), 1);
        QCOMPARE(receiver.groups.first().getMessages(), (QStringList{"$IIDPT,1.0,0.5\r\n", "$IIDPT,3.0,0.5\r\n"}));
        QCOMPARE(buffer.groupCount(), 1);
    }

    void repeatsAndGaps()
    {
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        buffer.addDatagram(received("g:1-2-4,s:SD0108,n:7"));
        // A repeat of a held datagram must not count as the second of two. The group waits for
        // sentence 2 and is then delivered with 2 messages, not 3.
        buffer.addDatagram(received("g:1-2-4,s:SD0108,n:7"));
        QVERIFY(receiver.groups.isEmpty());
        buffer.addDatagram(received("g:2-2-4,s:SD0108,n:8"));
        QCOMPARE(receiver.groups.size(), 1);
        QCOMPARE(receiver.groups.first().messageCount(), 2);

        // Sentence 2 of 3 never arrives. The group survives 21 ticks and goes at the 22nd, and the
        // receiver still has just the earlier group: a partial group is dropped, not delivered.
        buffer.addDatagram(received("g:1-3-5,s:SD0108,n:9"));
        buffer.addDatagram(received("g:3-3-5,s:SD0108,n:11"));
        tick(&buffer, 21);
        QCOMPARE(buffer.groupCount(), 1);
        tick(&buffer);
        QCOMPARE(buffer.groupCount(), 0);
        QCOMPARE(receiver.groups.size(), 1);
    }

    // A group still incomplete at its 22nd tick expires: counted under 77 and logged with its source.
    void incompleteGroupsExpireCountedAndLogged()
    {
        ErrorLogger* errors = ErrorLogger::instance();
        const int code77 = errors->getNmeaOverUdpErrorCount(77);
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        QSignalSpy acks(&buffer, &NmeaInputBuffer::emitAckSignal);
        // Without an s field the datagram is held but not delivered, although it says 1 of 1. It
        // ages like an incomplete group, and its log entry shows no source, no group and an
        // unknown size.
        buffer.addDatagram(received("g:1-1-2,n:3"));
        tick(&buffer, 10);
        buffer.addDatagram(received("g:1-1-3,s:SD0108,n:4,t:x", "$IIDPT,1.0,0.5"));
        // Each group has its own age. This one starts after 10 ticks, so it is at 12 when the
        // first group expires at 22, and ten more ticks bring it to its own 22nd.
        buffer.addDatagram(received("g:1-2-6,s:SD0108,n:5"));
        tick(&buffer, 11);
        QCOMPARE(buffer.groupCount(), 2);
        QVERIFY(recorder->calls.isEmpty());
        tick(&buffer);
        QCOMPARE(buffer.groupCount(), 1);
        tick(&buffer, 10);
        QCOMPARE(buffer.groupCount(), 0);
        QCOMPARE(buffer.heldDatagramCount(), 0);
        QCOMPARE(receiver.groups.size(), 1);
        QCOMPARE(acks.count(), 0);
        QCOMPARE(recorder->codes(), (QList<int>{77, 77}));
        QCOMPARE(recorder->calls.at(0).text,
                 QString("Incomplete sentence group expired: source (none), group (none), 1 of (unknown) sentences"));
        QCOMPARE(recorder->calls.at(1).text,
                 QString("Incomplete sentence group expired: source SD0108, group 6, 1 of 2 sentences"));
        QCOMPARE(errors->getNmeaOverUdpErrorCount(77), code77 + 2);
    }

    // A datagram joins the group of its source, group id and size (both compared as numbers).
    void groupsFoundBySourceIdAndSize()
    {
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        // Each of the last three entries differs from the first in exactly one part of the key:
        // the source, the size, then the group id. Hence four separate groups.
        for (const QString fields : {"g:1-3-4,s:SD0108,n:1", "g:1-3-4,s:SD0107,n:1", "g:1-2-4,s:SD0108,n:1",
                                     "g:1-3-5,s:SD0108,n:2"})
            buffer.addDatagram(received(fields, "$IIDPT,1.0,0.5"));
        QCOMPARE(buffer.groupCount(), 4);
        // Size 03 equals 3, so this joins the first group as its second sentence instead of
        // opening a fifth group.
        buffer.addDatagram(received("g:2-03-4,s:SD0108,n:3", "$IIDPT,2.0,0.5"));
        QCOMPARE(buffer.groupCount(), 4);
        QVERIFY(receiver.groups.isEmpty());
        buffer.addDatagram(received("g:3-3-4,s:SD0108,n:4", "$IIDPT,3.0,0.5"));
        QCOMPARE(receiver.groups.size(), 1);
        QCOMPARE(receiver.groups.first().getMessages(),
                 (QStringList{"$IIDPT,1.0,0.5\r\n", "$IIDPT,2.0,0.5\r\n", "$IIDPT,3.0,0.5\r\n"}));
        QCOMPARE(buffer.groupCount(), 3);
        // The delivered group took its three datagrams along. Three groups of one datagram remain:
        // size 2 and id 5 from SD0108, and one from SD0107.
        QCOMPARE(buffer.groupCountOfSource("SD0108"), 2);
        QCOMPARE(buffer.heldDatagramCount(), 3);
        QVERIFY(buffer.containsDatagram("1-3-4-1", "SD0107"));
        QVERIFY(buffer.containsDatagram("1-3-5-2", "SD0108"));
        QVERIFY(!buffer.containsDatagram("1-3-4-1", "SD0108"));
        QVERIFY(recorder->calls.isEmpty());
    }

    // Beyond the bound of its source, a new group drops the oldest group of that source; beyond the bound
    // of all datagrams held, a datagram that stays held drops the oldest group of all. Each drop counts 77
    // and is logged.
    void boundsDropTheOldestGroup()
    {
        ErrorLogger* errors = ErrorLogger::instance();
        const int code77 = errors->getNmeaOverUdpErrorCount(77);
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        const int perSource = NmeaInputBuffer::maxGroupsPerSource;
        // Group k of the source: ids 1 to 99 of size 3, then of size 4.
        const auto ofSource = [](int k, int line) {
            // Moving to the next size after 99 ids keeps the groups distinct within the allowed id
            // range: k 0 gives 1-3-1, k 98 gives 1-3-99 and k 99 gives 1-4-1.
            return received(QString("g:1-%1-%2,s:SD0108,n:%3").arg(3 + k / 99).arg(k % 99 + 1).arg(line));
        };
        for (int k = 0; k < perSource; ++k)
            buffer.addDatagram(ofSource(k, k + 1));
        QCOMPARE(buffer.groupCountOfSource("SD0108"), perSource);
        QVERIFY(recorder->calls.isEmpty());
        buffer.addDatagram(ofSource(perSource, 1));
        QCOMPARE(buffer.groupCountOfSource("SD0108"), perSource);
        QVERIFY(!buffer.containsDatagram("1-3-1-1", "SD0108"));
        QVERIFY(buffer.containsDatagram("1-3-2-2", "SD0108"));
        QCOMPARE(recorder->codes(), QList<int>{77});
        QCOMPARE(recorder->calls.last().text,
                 QString("Incomplete sentence group dropped, too many held from its source: source SD0108, group 1, "
                         "1 of 3 sentences"));

        // Fills the buffer to its total bound with groups of one datagram. Each AB source gets at
        // most 99 of them, so no source bound is hit; i 250 gives group 53 of AB0002.
        for (int i = perSource; i < NmeaInputBuffer::maxHeldDatagrams; ++i)
            buffer.addDatagram(
                received(QString("g:1-3-%1,s:AB%2,n:1").arg(i % 99 + 1).arg(i / 99, 4, 10, QChar('0'))));
        QCOMPARE(buffer.heldDatagramCount(), NmeaInputBuffer::maxHeldDatagrams);
        QCOMPARE(buffer.groupCount(), NmeaInputBuffer::maxHeldDatagrams);
        QCOMPARE(recorder->calls.size(), 1);
        // Both datagrams stay held, so each takes the total one over the bound and costs the
        // oldest group: SD0108 group 2, then group 3. The second joins group 7 instead of opening
        // a group, which leaves one group fewer than datagrams.
        buffer.addDatagram(received("g:1-3-7,s:SD0107,n:1"));
        buffer.addDatagram(received("g:2-3-7,s:SD0107,n:2"));
        QCOMPARE(buffer.heldDatagramCount(), NmeaInputBuffer::maxHeldDatagrams);
        QCOMPARE(buffer.groupCount(), NmeaInputBuffer::maxHeldDatagrams - 1);
        QVERIFY(!buffer.containsDatagram("1-3-3-3", "SD0108"));
        QVERIFY(buffer.containsDatagram("1-3-4-4", "SD0108"));
        QCOMPARE(recorder->codes(), (QList<int>{77, 77, 77}));
        QCOMPARE(recorder->calls.at(1).text,
                 QString("Incomplete sentence group dropped, too many held: source SD0108, group 2, 1 of 3 sentences"));
        QCOMPARE(recorder->calls.at(2).text,
                 QString("Incomplete sentence group dropped, too many held: source SD0108, group 3, 1 of 3 sentences"));
        // The datagram that completes a group leaves with it and drops nothing.
        buffer.addDatagram(received("g:3-3-7,s:SD0107,n:3"));
        QCOMPARE(receiver.groups.size(), 1);
        QCOMPARE(recorder->calls.size(), 3);
        // Group 7 leaves with its two held datagrams, and the third was never held. That takes the
        // datagrams from the bound to 2 below it, and the groups from 1 below to 2 below.
        QCOMPARE(buffer.groupCount(), NmeaInputBuffer::maxHeldDatagrams - 2);
        QCOMPARE(buffer.heldDatagramCount(), NmeaInputBuffer::maxHeldDatagrams - 2);
        QCOMPARE(errors->getNmeaOverUdpErrorCount(77), code77 + 3);

        // No tick has run before this, so the remaining groups all reach their 22nd tick together.
        // Each adds one to code 77, on top of the three drops.
        tick(&buffer, 22);
        QCOMPARE(buffer.groupCount(), 0);
        QCOMPARE(buffer.heldDatagramCount(), 0);
        QCOMPARE(buffer.groupCountOfSource("SD0108"), 0);
        QCOMPARE(errors->getNmeaOverUdpErrorCount(77), code77 + 3 + NmeaInputBuffer::maxHeldDatagrams - 2);
    }

    // A datagram whose group size is not 1 to 999, whose group id is not written as a number 1 to 99, or one
    // more datagram than its group has sentences, is refused: counted under 72, logged, not acknowledged and
    // not held.
    void refusedDatagrams_data()
    {
        // The datagrams in "before" are sent first and "last" is the one judged. Each "last"
        // carries t:ptlvsetup, so acceptance also shows as an acknowledgement.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("refused");
        QTest::newRow("size 0") << QStringList() << "g:1-0-4,s:SD0108,n:1,t:ptlvsetup" << true;
        QTest::newRow("size 1000") << QStringList() << "g:1-1000-4,s:SD0108,n:1,t:ptlvsetup" << true;
        QTest::newRow("size not a number") << QStringList() << "g:1-x-4,s:SD0108,n:1,t:ptlvsetup" << true;
        QTest::newRow("size 999") << QStringList() << "g:1-999-4,s:SD0108,n:1,t:ptlvsetup" << false;
        QTest::newRow("group id 99") << QStringList() << "g:1-2-99,s:SD0108,n:1,t:ptlvsetup" << false;
        QTest::newRow("group id 0") << QStringList() << "g:1-2-0,s:SD0108,n:1,t:ptlvsetup" << true;
        QTest::newRow("group id 100") << QStringList() << "g:1-2-100,s:SD0108,n:1,t:ptlvsetup" << true;
        // QString::toInt would read both 07 and +7 as 7, so this row and the next require a check
        // of the written form as well as the value.
        QTest::newRow("group id with leading zero") << QStringList() << "g:1-2-07,s:SD0108,n:1,t:ptlvsetup" << true;
        QTest::newRow("group id with sign") << QStringList() << "g:1-2-+7,s:SD0108,n:1,t:ptlvsetup" << true;
        QTest::newRow("group id holding a dash") << QStringList() << "g:1-2-7-8,s:SD0108,n:1,t:ptlvsetup" << true;
        QTest::newRow("group id the source") << QStringList() << "g:1-2-SD0108,s:SD0108,n:1,t:ptlvsetup" << true;
        // U+00B2 is superscript two, which has a digit value in Unicode but is not one of the
        // characters 0 to 9.
        QTest::newRow("group id a digit outside ASCII")
            << QStringList() << QString::fromUtf8("g:1-2-\u00b2,s:SD0108,n:1,t:ptlvsetup") << true;
        QTest::newRow("third datagram of a two-sentence group")
            << QStringList{"g:1-2-4,s:SD0108,n:1", "g:2-2-4,s:SD0108,n:9"} << "g:2-2-4,s:SD0108,n:10,t:ptlvsetup"
            << true;
    }
    void refusedDatagrams()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, last);
        QFETCH(bool, refused);
        ErrorLogger* errors = ErrorLogger::instance();
        const int code72 = errors->getNmeaOverUdpErrorCount(72);
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        QSignalSpy acks(&buffer, &NmeaInputBuffer::emitAckSignal);
        // The first datagram of the group carries three sentences: the group can never complete.
        if (!before.isEmpty()) {
            const QString first = before.takeFirst();
            // With three sentences for a group of two, the group is still held after its second
            // datagram, so the third meets a full group. Had the group been delivered, the third
            // would simply open a new one.
            buffer.addDatagram(NmeaDatagram(sentenceDatagram({tagLine(first, "$IIDPT,1.0,0.5"),
                                                              tagLine(first, "$IIDPT,2.0,0.5"),
                                                              tagLine(first, "$IIDPT,3.0,0.5")}),
                                            QStringList()));
        }
        for (const QString& fields : before)
            QVERIFY(buffer.addDatagram(received(fields)));
        // Taken after the preparing datagrams, so it is 1 in the row with a prepared group and 0
        // in the others.
        const int held = buffer.groupCount();
        const QString line = tagLine(last, "$PTLVAVG,Type_Setup,a");
        QCOMPARE(buffer.addDatagram(NmeaDatagram(sentenceDatagram({line}), QStringList())), !refused);
        QCOMPARE(buffer.groupCount(), refused ? held : held + 1);
        QCOMPARE(acks.count(), refused ? 0 : 1);
        QVERIFY(receiver.groups.isEmpty());
        QCOMPARE(errors->getNmeaOverUdpErrorCount(72), code72 + (refused ? 1 : 0));
        QCOMPARE(recorder->codes(), refused ? QList<int>{72} : QList<int>());
        if (refused)
            QCOMPARE(recorder->calls.first().text, "UdPbC" + line + "\r\n");
    }

    // A repeated settings datagram does not enter the group twice, yet it is acknowledged again,
    // so a sender that missed the first acknowledgement still gets one.
    void settingsDatagramAskedToBeAcknowledgedEveryTime()
    {
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        QSignalSpy acks(&buffer, &NmeaInputBuffer::emitAckSignal);
        const NmeaDatagram first = received("g:1-2-7,s:SD0108,d:SD0109,n:30,t:ptlvsetup", "$PTLVAVG,Type_Setup,a");
        buffer.addDatagram(first);
        buffer.addDatagram(first);
        QCOMPARE(acks.count(), 2);
        QCOMPARE(acks.at(1), (QList<QVariant>{"1-2-7-30", "SD0108"}));
        // The ptlvruntime type draws no acknowledgement, so the count stays at 2. This sentence
        // completes the group, which takes its destination from the d field.
        buffer.addDatagram(received("g:2-2-7,s:SD0108,d:SD0109,n:31,t:ptlvruntime", "$PTLVAVG,b"));
        QCOMPARE(acks.count(), 2);
        QCOMPARE(receiver.groups.size(), 1);
        QCOMPARE(receiver.groups.first().getMessageType(), InternalCommunication);
        QCOMPARE(receiver.groups.first().getDestinationSfis(), QStringList{"SD0109"});
    }

    // Group 7 opens with a datagram that has no t field and stays external although the second one
    // says ptlvruntime. Group 8 opens with ptlvruntime and is internal.
    void firstDatagramDecidesTheType()
    {
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        buffer.addDatagram(received("g:1-2-7,s:SD0108,n:30", "$IIDPT,1.0,0.5"));
        buffer.addDatagram(received("g:2-2-7,s:SD0108,n:31,t:ptlvruntime", "$PTLVAVG,b"));
        buffer.addDatagram(received("g:1-1-8,s:SD0108,n:32,t:ptlvruntime", "$PTLVAVG,b"));
        QCOMPARE(receiver.groups.size(), 2);
        QCOMPARE(receiver.groups.at(0).getMessageType(), ExternalCommunication);
        QCOMPARE(receiver.groups.at(1).getMessageType(), InternalCommunication);
    }

    // A line without a sentence raises two counts, NMEA error type 2 for UDP and code 76, but the
    // recorder gets only the 76. The datagram is still held: its group of one has no message and
    // is not delivered.
    void datagramWithoutSentenceIsCounted()
    {
        ErrorLogger* errors = ErrorLogger::instance();
        const int typeTwo = errors->getNmeaErrorCount(2, UDP);
        const int code76 = errors->getNmeaOverUdpErrorCount(76);
        NmeaInputBuffer buffer(1000);
        Receiver receiver;
        receiver.attach(&buffer, this);
        const QString line = tagLine("g:1-1-2,s:SD0108,n:3", "no sentence");
        buffer.addDatagram(NmeaDatagram(sentenceDatagram({line}), QStringList()));
        QCOMPARE(errors->getNmeaErrorCount(2, UDP), typeTwo + 1);
        QCOMPARE(errors->getNmeaOverUdpErrorCount(76), code76 + 1);
        QCOMPARE(recorder->codes(), QList<int>{76});
        QCOMPARE(recorder->calls.first().text, "UdPbC" + line + "\r\n");
        QVERIFY(receiver.groups.isEmpty());
        QCOMPARE(buffer.groupCount(), 1);
    }

    void outputGroupsGivenUpTogether()
    {
        NmeaOutputBuffer buffer(1000);
        QSignalSpy resent(&buffer, &NmeaOutputBuffer::resendDatagram);
        QSignalSpy lost(&buffer, &NmeaOutputBuffer::lostCommunicationWithSfi);
        for (const QString id : {"1", "2", "3"}) {
            // Yields datagrams 1-1-1-1, 1-1-2-2 and 1-1-3-3. Only the second is marked internal,
            // so the flag can be followed into the resend signal.
            NmeaDatagramGroup group;
            group.setGroupId(id);
            NmeaDatagram datagram(sentenceDatagram({tagLine("g:1-1-" + id + ",s:SD0109,d:SD0108,n:" + id,
                                                            "$PTLVAVG,Type_Setup,a")}),
                                  {"SD0108"});
            datagram.setInternalInterface(id == "2");
            group.setDatagrams({datagram});
            buffer.addGroup(group);
        }
        NmeaDatagram* datagram = nullptr;
        NmeaDatagramGroup* group = nullptr;
        buffer.findDatagram("1-1-2-2", &datagram, &group);
        QVERIFY(datagram && group);
        QCOMPARE(group->groupId(), QString("2"));
        // A search without a match sets both pointers to null instead of leaving the earlier
        // result in them.
        buffer.findDatagram("1-1-2-9", &datagram, &group);
        QVERIFY(!datagram && !group);

        // A receiver that removes the next group while the tick runs.
        connect(&buffer, &NmeaOutputBuffer::lostCommunicationWithSfi, this, [&buffer] {
            NmeaDatagram* d = nullptr;
            NmeaDatagramGroup* g = nullptr;
            // The search is repeated at each signal because the group is gone by the second one; g
            // is then null and the removal is skipped.
            buffer.findDatagram("1-1-3-3", &d, &g);
            if (g)
                buffer.removeGroup(g);
        });
        tick(&buffer, 2);
        // Two ticks bring three resends for the three groups. The second signal argument is the
        // internal flag, true for the second group and false for the third.
        QCOMPARE(resent.count(), 3);
        QCOMPARE(resent.at(1).at(1).toBool(), true);
        QCOMPARE(resent.at(2).at(1).toBool(), false);
        tick(&buffer, 10);
        // Groups 1 and 2 are reported lost. Group 3 is taken out by the handler during the first
        // signal, so the running tick must cope with a shrinking list and not report it.
        QCOMPARE(lost.count(), 2);
        QCOMPARE(buffer.groupCount(), 0);

        NmeaDatagramGroup replacement;
        replacement.setGroupId("4");
        buffer.addGroup(replacement);
        // Adding a group whose id is already held replaces it, so the count stays at 1.
        buffer.addGroup(replacement);
        QCOMPARE(buffer.groupCount(), 1);
        buffer.removeGroupsWithGroupId("4");
        QCOMPARE(buffer.groupCount(), 0);
    }
};

// A QCoreApplication is enough here: the tests show no windows, but the QTimer inside the input
// buffer belongs to an application with an event loop.
QTEST_GUILESS_MAIN(TestNmeaBuffers)
#include "tst_nmeabuffers.moc"
