/*
 * Exercises the record that wraps one received or sent datagram and the group that collects such
 * records until a sentence group is whole. Raw bytes go into a record, which yields an identifier
 * of position, group size, group number and line count, its sentences, and the destinations that
 * still owe an acknowledgement. Records are then added to a group in various orders, and the tests
 * watch completion, membership, copying and removal. The error recorder is shared by all test
 * functions, so it is emptied before each of them, while the error counters of the singleton
 * logger accumulate and are compared as differences.
 */
#include <QtTest>

#include "CommsFixtures.h"
#include "comms/ErrorLogger.h"
#include "comms/NmeaDatagram.h"
#include "comms/NmeaDatagramGroup.h"
#include "comms/Port.h"
#include "logging/CommunicationsLogging.h"

// The datagram record and the group record that collects the datagrams of one sentence group.
class TestNmeaDatagramGroup : public QObject
{
    Q_OBJECT
private:
    RecordingInputErrorLogger* recorder = nullptr;
    CommunicationsLogging* logs = nullptr;

    // Wraps the given lines in the datagram header and line ends. The destinations become the
    // record's pending acknowledgements; they are not read from the d: fields of the lines.
    static NmeaDatagram datagram(const QStringList& lines, const QStringList& destinations = QStringList())
    {
        return NmeaDatagram(sentenceDatagram(lines), destinations);
    }
    // Sentence a of a 3-sentence group 17 from SD0108, line count 40 + a.
    static NmeaDatagram partOfThree(int a)
    {
        // For a = 2 the block is g:2-3-17,s:SD0108,n:42, so the record's identifier is 2-3-17-42.
        // Later tests look records up by these identifiers.
        return datagram({tagLine(QString("g:%1-3-17,s:SD0108,n:%2").arg(a).arg(40 + a),
                                 QString("$IIDPT,%1.0,0.5").arg(a))});
    }

    // "UdPbC", NUL and the rest.
    static QByteArray written(const char* rest) { return QByteArray("UdPbC\0", 6) + rest; }

private slots:
    void initTestCase()
    {
        recorder = new RecordingInputErrorLogger;
        logs = new CommunicationsLogging(recorder);
    }
    void cleanupTestCase() { delete logs; }
    // Runs before every test function and every data row, so a check on the recorder sees only the
    // calls of the current row.
    void init() { recorder->calls.clear(); }

    void datagramRecordFromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("setup");
        QTest::addColumn<int>("sentences");

        // The identifier mixes two lines: 5-5-17 comes from the third block and 120 from the
        // first, not 122.
        QTest::newRow("last block's group, first line count")
            << sentenceDatagram({tagLine("g:3-5-17,s:SD0108,n:120", "$IIDPT,1.0,0.5*75"),
                                 tagLine("g:4-5-17,s:SD0108,n:121", "$IIDPT,2.0,0.5*76"),
                                 tagLine("g:5-5-17,s:SD0108,n:122", "$IIDPT,3.0,0.5*77")})
            << "5-5-17-120" << true << false << 3;
        // Only row that expects a setup record. Its d:SD0109 does not show up among the pending
        // destinations, which the test below expects to be SD0110 alone.
        QTest::newRow("settings datagram")
            << sentenceDatagram({tagLine("g:1-1-4,s:SD0108,d:SD0109,n:9,t:ptlvsetup", "$PTLVAVG,Type_Setup")})
            << "1-1-4-9" << true << true << 1;
        // A block without g: counts as sentence 1 of 1 in group 1, so only the line count 31 comes
        // from the bytes.
        QTest::newRow("no group field")
            << sentenceDatagram({tagLine("s:SD0108,n:31", "$IIDPT,1.0,0.5*75")}) << "1-1-1-31" << true << false << 1;
        // A failed checksum clears the valid flag and nothing else: the identifier is still read
        // and the sentence still counted.
        QTest::newRow("wrong TAG checksum")
            << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3*5E\\$IIDPT,12.3,0.5*75"}) << "1-1-2-3" << false << false << 1;
        // Without any block the identifier is empty and the record invalid, yet the bare sentence
        // is counted.
        QTest::newRow("no TAG block") << sentenceDatagram({"$IIDPT,12.3,0.5*75"}) << "" << false << false << 1;
        // Validity concerns the TAG block alone, so a block with nothing behind it is valid and
        // carries zero sentences.
        QTest::newRow("TAG block without sentence")
            << sentenceDatagram({tagLine("g:1-1-2,s:SD0108,n:3", "")}) << "1-1-2-3" << true << false << 0;
        // Assembled by hand because the fixture would add the line end. Without CR LF the sentence
        // is not counted, although its block is valid.
        QTest::newRow("sentence without line end")
            << QByteArray("UdPbC\0", 6) + tagLine("g:1-1-2,s:SD0108,n:3", "$IIDPT,12.3,0.5*75").toLatin1()
            << "1-1-2-3" << true << false << 0;
    }
    void datagramRecordFromBytes()
    {
        QFETCH(QByteArray, bytes);
        const NmeaDatagram record(bytes, {"SD0110"});
        QFETCH(QString, tag);
        QCOMPARE(record.getTag(), tag);
        QFETCH(bool, valid);
        QCOMPARE(record.hasValidTagBlocks(), valid);
        QFETCH(bool, setup);
        QCOMPARE(record.isSetup(), setup);
        QFETCH(int, sentences);
        QCOMPARE(record.countSentences(), sentences);
        QCOMPARE(record.getPendingSfis(), QStringList{"SD0110"});
        // A record that has not been handled by a resend round starts at -1, not 0.
        QCOMPARE(record.getResendCounter(), -1);
        QVERIFY(record.isInternalInterface());
        QVERIFY(!record.isAcknowledged());
    }

    void sentencesWithoutTagBlocks()
    {
        const QByteArray bytes = sentenceDatagram({tagLine("g:1-2-7,s:SD0108,n:30", "$IIDPT,1.0,0.5*75"),
                                                   tagLine("g:2-2-7,s:SD0108,n:31", "$GPZDA,1")});
        // The blocks are cut off but CR LF stays on each sentence. The extra parentheses around
        // the list keep the macro from splitting it at its commas.
        QCOMPARE(NmeaDatagram::getSentences(bytes), (QStringList{"$IIDPT,1.0,0.5*75\r\n", "$GPZDA,1\r\n"}));
    }

    void corruptSecondBlockGivesNoSentences()
    {
        // The second block carries checksum 00. One bad block discards the whole datagram, so even
        // the intact first sentence is not returned.
        const QByteArray bytes = sentenceDatagram(
            {tagLine("g:1-2-7,s:SD0108,n:30", "$IIDPT,1.0,0.5*75"), "\\g:2-2-7,s:SD0108,n:31*00\\$GPZDA,1"});
        // Has to be registered before the call that prints the message. It also acts as a check,
        // since the test fails if the message never appears.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Corrupt Header! g:2-2-7,s:SD0108,n:31\\* "));
        QVERIFY(NmeaDatagram::getSentences(bytes).isEmpty());
    }

    void acknowledgementsFromEachDestination()
    {
        // Two destinations are pending and both are named in the block, so an acknowledgement has
        // to change the pending list and the stored bytes together.
        NmeaDatagram record = datagram(
            {"\\g:1-1-1,s:SD0109,d:SD0108,d:SD0110,n:1,t:ptlvsetup*4D\\$PTLVAVG,Type_Setup,SingleProperty,ESSetup,"
             "AlertSetup,AlarmShallow=12.5*33"},
            {"SD0108", "SD0110"});
        record.acknowledgeSfi("SD0108");
        QVERIFY(!record.isAcknowledged());
        QCOMPARE(record.getPendingSfis(), QStringList{"SD0110"});
        // The acknowledged destination is cut out of the block and the checksum recomputed: the
        // removed characters "d:SD0108," XOR to 6C, and 4D ^ 6C = 21. A resend of these bytes
        // therefore addresses only SD0110.
        QVERIFY(record.getDatagram().contains("\\g:1-1-1,s:SD0109,d:SD0110,n:1,t:ptlvsetup*21\\$PTLVAVG"));
        // SD0107 is not pending, so its acknowledgement must not complete the record while SD0110
        // is outstanding.
        record.acknowledgeSfi("SD0107");
        QVERIFY(!record.isAcknowledged());
        record.acknowledgeSfi("SD0110");
        QVERIFY(record.isAcknowledged());
        QVERIFY(record.getPendingSfis().isEmpty());
    }

    void groupCompletesWithItsLastSentence_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("1 2 3") << QList<int>{1, 2, 3};
        QTest::newRow("3 1 2") << QList<int>{3, 1, 2};
        QTest::newRow("2 3 1") << QList<int>{2, 3, 1};
    }
    // A group is complete once it holds as many sentences as its size says, whatever the order.
    // The expected list is built in order of arrival because the group does not sort: 3 1 2 stays
    // 3 1 2.
    void groupCompletesWithItsLastSentence()
    {
        QFETCH(QList<int>, order);
        NmeaDatagramGroup group;
        QStringList expected;
        for (int i = 0; i < order.size(); ++i) {
            QVERIFY(!group.isComplete());
            group.addDatagram(partOfThree(order.at(i)));
            expected.append(QString("$IIDPT,%1.0,0.5\r\n").arg(order.at(i)));
        }
        QVERIFY(group.isComplete());
        QVERIFY(!group.isDelivered());
        QCOMPARE(group.sentenceCount(), 3);
        QCOMPARE(group.sentences(), expected);
        QCOMPARE(group.source(), QString("SD0108"));
        QCOMPARE(group.groupId(), QString("17"));
        QCOMPARE(group.groupSize(), 3);
        // Membership compares group size and group number only. Line count 99 belongs to no held
        // record and is still accepted, while size 4 or group 18 is refused.
        QVERIFY(group.belongsToGroup("2-3-17-99"));
        QVERIFY(!group.belongsToGroup("2-4-17-99"));
        QVERIFY(!group.belongsToGroup("2-3-18-99"));
        QVERIFY(recorder->calls.isEmpty());
    }

    // Three one-sentence datagrams written out byte by byte; the third is addressed to another unit.
    void groupFromWrittenDatagrams_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QStringList>("destinations");
        QTest::newRow("in order") << QList<int>{0, 1, 2} << QStringList{"SD0110"};
        QTest::newRow("last first") << QList<int>{2, 0, 1} << QStringList{"SD0109"};
        QTest::newRow("middle last") << QList<int>{2, 1, 0} << QStringList{"SD0109"};
    }
    void groupFromWrittenDatagrams()
    {
        // The checksums are literals, so a mistake in the fixture's own computation cannot hide
        // here. The first two are equal because 1 to 2 and 5 to 6 flip the same bits and cancel
        // out; the third differs by the 08 between "09" and "10", giving 04 ^ 08 = 0C.
        const QList<QByteArray> bytes{
            written("\\g:1-3-17,s:SD0108,d:SD0109,n:245*04\\$IIDPT,1.0,0.5*44\r\n"),
            written("\\g:2-3-17,s:SD0108,d:SD0109,n:246*04\\$IIDPT,2.0,0.5*47\r\n"),
            written("\\g:3-3-17,s:SD0108,d:SD0110,n:247*0C\\$IIDPT,3.0,0.5*46\r\n")};
        const QStringList ids{"1-3-17-245", "2-3-17-246", "3-3-17-247"};
        const QStringList carried{"$IIDPT,1.0,0.5*44\r\n", "$IIDPT,2.0,0.5*47\r\n", "$IIDPT,3.0,0.5*46\r\n"};
        QFETCH(QList<int>, order);
        NmeaDatagramGroup group;
        QStringList expected;
        for (int i : order) {
            QVERIFY(!group.isComplete());
            // The empty destination list shows that the group takes its destinations from the d:
            // field of the block. The local name hides the helper function of the same name inside
            // the loop.
            const NmeaDatagram datagram(bytes.at(i), {});
            QCOMPARE(datagram.getTag(), ids.at(i));
            group.addDatagram(datagram);
            expected << carried.at(i);
        }
        QVERIFY(group.isComplete());
        QCOMPARE(group.groupId(), QString("17"));
        QVERIFY(group.belongsToGroup("1-3-17-300"));
        QCOMPARE(group.sentences(), expected);
        QTEST(group.destinationSfis(), "destinations");
        QVERIFY(recorder->calls.isEmpty());
    }

    void repeatedDatagramIsCountedOnce()
    {
        NmeaDatagramGroup group;
        group.addDatagram(partOfThree(1));
        // Same identifier 1-3-17-41 as before, so the record is dropped. Counting it would let 1,
        // 1, 2 reach three sentences without sentence 3.
        group.addDatagram(partOfThree(1));
        QCOMPARE(group.datagrams().size(), 1);
        QCOMPARE(group.sentenceCount(), 1);
        group.addDatagram(partOfThree(2));
        group.addDatagram(partOfThree(3));
        QVERIFY(group.isComplete());
        QCOMPARE(group.sentences().size(), 3);
    }

    void singleDatagramWithoutGroupField()
    {
        NmeaDatagramGroup group;
        // Without g: the record reads as sentence 1 of 1 in group 1, so a single record completes
        // the group.
        group.addDatagram(datagram({tagLine("s:SD0108,d:SD0109,n:31", "$IIDPT,1.0,0.5*75")}));
        QVERIFY(group.isComplete());
        QCOMPARE(group.groupId(), QString("1"));
        QCOMPARE(group.destinationSfis(), QStringList{"SD0109"});
    }

    void withoutSourceNeverComplete()
    {
        NmeaDatagramGroup group;
        // One sentence of one has arrived, yet the group stays incomplete because no s: field
        // names a source. Completion needs both the count and the source.
        group.addDatagram(datagram({tagLine("g:1-1-2,n:3", "$IIDPT,1.0,0.5*75")}));
        QCOMPARE(group.sentenceCount(), 1);
        QVERIFY(!group.isComplete());
        QVERIFY(group.source().isEmpty());
    }

    void datagramWithoutSentenceIsCountedAndLogged()
    {
        ErrorLogger* errors = ErrorLogger::instance();
        // The logger is a singleton whose counters keep their values between tests, so the
        // starting values are read first and only the increase by one is checked.
        const int typeTwo = errors->getNmeaErrorCount(2, UDP);
        const int code76 = errors->getNmeaOverUdpErrorCount(76);
        NmeaDatagramGroup group;
        const QString line = tagLine("g:1-2-8,s:SD0108,n:5", "");
        group.addDatagram(datagram({line}));
        // The record is kept in the group although it adds nothing to the sentence count.
        QCOMPARE(group.datagrams().size(), 1);
        QCOMPARE(group.sentenceCount(), 0);
        QCOMPARE(errors->getNmeaErrorCount(2, UDP), typeTwo + 1);
        QCOMPARE(errors->getNmeaOverUdpErrorCount(76), code76 + 1);
        QCOMPARE(recorder->codes(), QList<int>{76});
        // The logged text holds the five header letters and the line, without the NUL that follows
        // them in the bytes.
        QCOMPARE(recorder->calls.first().text, QString("UdPbC") + line + "\r\n");
    }

    // A copy or assignment takes over the records, source and group number, and still reports
    // itself complete. The delivered flag, the running sentence count and the membership test
    // start anew, so sentenceCount() is 0 beside three records and an identifier of the same group
    // is refused.
    void copyStartsCountingAfresh()
    {
        NmeaDatagramGroup group;
        for (int a = 1; a <= 3; ++a)
            group.addDatagram(partOfThree(a));
        group.setDelivered(true);
        const NmeaDatagramGroup copy(group);
        NmeaDatagramGroup assigned;
        // Gives the target content of its own, so the assignment is tested on a group already in
        // use.
        assigned.addDatagram(partOfThree(1));
        assigned = group;
        // The cast gives both pointers the same type, which the braced list needs to deduce its
        // element type.
        for (const NmeaDatagramGroup* result : {&copy, static_cast<const NmeaDatagramGroup*>(&assigned)}) {
            QVERIFY(result->isComplete());
            QVERIFY(!result->isDelivered());
            QCOMPARE(result->sentenceCount(), 0);
            QCOMPARE(result->datagrams().size(), 3);
            QCOMPARE(result->source(), QString("SD0108"));
            QCOMPARE(result->groupId(), QString("17"));
            QVERIFY(!result->belongsToGroup("1-3-17-41"));
        }
    }

    void identifierOfTwoPartsBelongsNowhere()
    {
        NmeaDatagramGroup group;
        // An identifier needs four parts. With two the group keeps its unset state, an empty
        // number and size -1, and it does not match even the same text.
        group.setGroupNumbersFromId("5-245");
        QVERIFY(group.groupId().isEmpty());
        QCOMPARE(group.groupSize(), -1);
        QVERIFY(!group.belongsToGroup("5-245"));
        // The parts are position, size, group and line count. The size "x" is not a number and
        // reads as 0, so afterwards an identifier with size 0 and group 9 matches.
        group.setGroupNumbersFromId("1-x-9-4");
        QCOMPARE(group.groupId(), QString("9"));
        QCOMPARE(group.groupSize(), 0);
        QVERIFY(group.belongsToGroup("2-0-9-5"));
    }

    void acknowledgingAndRemoving()
    {
        NmeaDatagramGroup group;
        // An empty group has nothing outstanding and counts as acknowledged.
        QVERIFY(group.allDatagramsAcknowledged());
        // The records are rebuilt from their bytes because partOfThree gives them no pending
        // destination to acknowledge.
        group.setDatagrams({NmeaDatagram(partOfThree(1).getDatagram(), {"SD0108"}),
                            NmeaDatagram(partOfThree(2).getDatagram(), {"SD0108"})});
        // The return value tells whether the whole group is now acknowledged. An unknown
        // identifier gives false, and so does the first record while the second is pending; only
        // the last call in this test gives true.
        QVERIFY(!group.acknowledgeDatagram("9-9-9-9", "SD0108"));
        QVERIFY(!group.acknowledgeDatagram("1-3-17-41", "SD0108"));
        QVERIFY(group.findDatagram("1-3-17-41")->isAcknowledged());
        QVERIFY(group.containsDatagram("2-3-17-42"));
        // An identifier that is not held gives a null pointer, so callers have to check before
        // using the result.
        QVERIFY(!group.findDatagram("3-3-17-43"));

        NmeaDatagram outsider;
        // Removal goes by pointer, and one that is not from this group changes nothing.
        group.removeDatagram(&outsider);
        QCOMPARE(group.datagrams().size(), 2);
        group.removeDatagram(group.findDatagram("1-3-17-41"));
        QCOMPARE(group.datagrams().size(), 1);
        QVERIFY(group.acknowledgeDatagram("2-3-17-42", "SD0108"));
    }
};

// Generates a main() with a QCoreApplication and no GUI. Each test source has its own, so they
// have to be built as separate programs. The .moc include below is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestNmeaDatagramGroup)
#include "tst_nmeadatagramgroup.moc"
