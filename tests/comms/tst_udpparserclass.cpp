/*
 * Tests the static functions that build, check, read and edit the TAG blocks in front of the
 * sentences of a datagram. A block stands between two backslashes and holds comma-separated
 * fields, g: for the group, s: for the source, d: for each destination, n: for the line number and
 * t: for text, then a star and a checksum. Most tests are tables of input and expected result. The
 * helpers tagLine and sentenceDatagram put together well-formed input; rows about the checksum
 * itself spell it out. A recurring rule is that sentence text looking like a field must never be
 * taken for one.
 */
#include <QtTest>

#include "CommsFixtures.h"
#include "MulticastFixtures.h"
#include "core/DebugLineLimiter.h"
#include "core/ReceivedInputLineFilter.h"
#include "core/ReceivedInputScope.h"
#include "comms/UdpParserClass.h"

class TestUdpParserClass : public QObject
{
    Q_OBJECT
private slots:
    void buildTagBlock_data()
    {
        QTest::addColumn<QStringList>("destinations");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("block");
        // The group field joins the two ones and the 17 of the call, and the 5 becomes n:. The
        // block is still open here, without checksum or closing backslash.
        QTest::newRow("text") << QStringList() << "ptlvsetup" << "\\g:1-1-17,s:SD0109,n:5,t:ptlvsetup";
        // The word "noTag" is a special value: like an empty text, it leaves the t: field out.
        QTest::newRow("noTag") << QStringList() << "noTag" << "\\g:1-1-17,s:SD0109,n:5";
        QTest::newRow("empty text") << QStringList() << "" << "\\g:1-1-17,s:SD0109,n:5";
        // Each destination gets a d: field of its own, between source and line number.
        QTest::newRow("destinations") << QStringList{"AB0001", "CD0002"} << ""
                                      << "\\g:1-1-17,s:SD0109,d:AB0001,d:CD0002,n:5";
        QTest::newRow("destinations and text") << QStringList{"AB0001"} << "ptlvack1-1-3-42"
                                               << "\\g:1-1-17,s:SD0109,d:AB0001,n:5,t:ptlvack1-1-3-42";
        // With chained QString::arg calls a marker inside an inserted text could be replaced by a
        // later value. This row shows that such text comes through unchanged.
        QTest::newRow("placeholder-like text stays text") << QStringList{"%7"} << "%1%6"
                                                          << "\\g:1-1-17,s:SD0109,d:%7,n:5,t:%1%6";
    }
    void buildTagBlock()
    {
        QFETCH(QStringList, destinations);
        QFETCH(QString, text);
        QTEST(UdpParserClass::buildTagBlock("SD0109", destinations, 1, 1, text, 17, 5), "block");
    }

    void lineOpenedWithTheBlock()
    {
        const QString block = UdpParserClass::buildTagBlock("SD0109", {}, 1, 1, "ptlvsetup", 17, 5);
        // The checksum is the XOR of the characters between the opening backslash and the star,
        // here 77. The sentence behind the block has no part in it and is appended as it is.
        QCOMPARE(UdpParserClass::closeTagBlock(block, "$PTLVAVG,x\r\n"),
                 QString("\\g:1-1-17,s:SD0109,n:5,t:ptlvsetup*77\\$PTLVAVG,x\r\n"));
    }

    void blockChecks_data()
    {
        // The columns are plain ints, so the enum values are cast in every row.
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("debugLine");
        // The numbers 0, 1 and 2 are compared in blockChecks, which can't see these names, so the
        // order must not change.
        enum { Line, Source, Destination };
        // The checks share their result codes: 0 is good, -1 a missing field, -2 a field without
        // an end, -3 a wrong format and -4 a number out of range. The "xx" behind the star shows
        // that they don't look at the checksum.
        QTest::newRow("n:0") << int(Line) << "g:1-1-1,s:SD0108,n:0*xx" << -4
                             << "Line number inside tag is out of range (1 - 999): g:1-1-1,s:SD0108,n:0*xx";
        QTest::newRow("n:1000") << int(Line) << "s:SD0108,n:1000*xx" << -4
                                << "Line number inside tag is out of range (1 - 999): s:SD0108,n:1000*xx";
        QTest::newRow("n:1a") << int(Line) << "s:SD0108,n:1a*xx" << -3
                              << "Line number inside tag is not an integer: s:SD0108,n:1a*xx";
        // The highest number still in range.
        QTest::newRow("n:999") << int(Line) << "s:SD0108,n:999*xx" << 0 << "";
        QTest::newRow("n:1 before more fields") << int(Line) << "n:1,t:ptlvsetup*xx" << 0 << "";
        QTest::newRow("no n:") << int(Line) << "g:1-1-1,s:SD0108*xx" << -1
                               << "Line tag not found: g:1-1-1,s:SD0108*xx";
        QTest::newRow("n: without end") << int(Line) << "s:SD0108,n:12" << -2 << "Missing end of tag: s:SD0108,n:12";
        // An empty value counts as a missing end, not as a wrong number.
        QTest::newRow("n: empty") << int(Line) << "s:SD0108,n:*12" << -2 << "Missing end of tag: s:SD0108,n:*12";
        QTest::newRow("s: 5 characters") << int(Source) << "g:1-1-1,s:SD010,n:5*xx" << -3
                                         << "Wrong format of source tag: g:1-1-1,s:SD010,n:5*xx";
        QTest::newRow("s: 7 characters") << int(Source) << "s:SD01089,n:5*xx" << -3
                                         << "Wrong format of source tag: s:SD01089,n:5*xx";
        // A field may end at the star as well as at a comma.
        QTest::newRow("s: last before *") << int(Source) << "g:1-1-1,n:5,s:SD0108*xx" << 0 << "";
        QTest::newRow("no s:") << int(Source) << "g:1-1-1,n:5*xx" << -1 << "Source tag not found: g:1-1-1,n:5*xx";
        QTest::newRow("s: without end") << int(Source) << "n:5,s:SD0108" << -2 << "Missing end of tag: n:5,s:SD0108";
        // A block without destination is addressed to all, so this gives 1, which is not a fault,
        // and no debug line is expected.
        QTest::newRow("no d:") << int(Destination) << "g:1-1-1,s:SD0108,n:5*xx" << 1 << "";
        QTest::newRow("two d:") << int(Destination) << "s:SD0108,d:AB0001,d:CD0002,n:5*xx" << 0 << "";
        QTest::newRow("d: last before *") << int(Destination) << "s:SD0108,n:5,d:AB0001*xx" << 0 << "";
        QTest::newRow("d: 5 characters") << int(Destination) << "s:SD0108,d:AB001,n:5*xx" << -3
                                         << "Wrong format of destination tag: s:SD0108,d:AB001,n:5*xx";
        // The first destination is good, so the check has to go on through all of them to find the
        // seven-character one.
        QTest::newRow("second d: bad") << int(Destination) << "s:SD0108,d:AB0001,d:CD00021,n:5*xx" << -3
                                       << "Wrong format of destination tag: s:SD0108,d:AB0001,d:CD00021,n:5*xx";
        QTest::newRow("d: without end") << int(Destination) << "s:SD0108,d:AB0001" << -2
                                        << "Missing end of tag: s:SD0108,d:AB0001";
    }
    void blockChecks()
    {
        QFETCH(int, check);
        QFETCH(QString, block);
        QFETCH(QString, debugLine);
        // An announced message that does not arrive fails the test. A row with an empty column
        // announces nothing, so it does not prove that no line was written.
        if (!debugLine.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, debugLine.toLatin1());
        const int result = check == 0   ? UdpParserClass::checkLineTag(block)
                           : check == 1 ? UdpParserClass::checkSourceTag(block)
                                        : UdpParserClass::checkDestinationTag(block);
        QTEST(result, "result");
    }

    void lineCheck_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("outcome");
        // A correct line from which other rows are made by spoiling one thing at a time.
        const QString good = tagLine("g:1-1-1,s:SD0108,n:1", "$PTLVDEVSTART,SD0108*3B");
        QTest::newRow("good") << good.toLatin1() << int(UdpParserClass::LineGood);
        // Against a block ending in 5E, the group's 2 for 1 changes the XOR by 3 and the 3 for 1
        // in n: by 2, which gives 5F; it is accepted in small letters too. The sentence checksum
        // 00 is not looked at.
        QTest::newRow("lower-case checksum") << QByteArray("\\g:1-1-2,s:SD0108,n:3*5f\\$GPTXT*00")
                                             << int(UdpParserClass::LineGood);
        QTest::newRow("no opening") << good.mid(1).toLatin1() << int(UdpParserClass::LineWithoutTagBlock);
        QTest::newRow("no closing") << QByteArray("\\g:1-1-1,s:SD0108,n:1*5E$PTLV")
                                    << int(UdpParserClass::LineWithoutTagBlock);
        QTest::newRow("empty") << QByteArray() << int(UdpParserClass::LineWithoutTagBlock);
        // The fixed fields take 15 characters and the star with two digits 3, so 62 times "x"
        // fills the block to 80. The backslashes are not counted.
        const QString fields80 = "s:SD0108,n:1,t:" + QString(80 - 3 - 15, 'x');
        QTest::newRow("80 characters") << tagLine(fields80, "$X").toLatin1() << int(UdpParserClass::LineGood);
        // One character more and the text no longer counts as a TAG block at all, which is a
        // different outcome from a checksum fault.
        QTest::newRow("81 characters") << tagLine(fields80 + "x", "$X").toLatin1()
                                       << int(UdpParserClass::LineWithoutTagBlock);
        // Here a missing checksum is a fault, whereas checkTagChecksums lets a block without a
        // star pass.
        QTest::newRow("no checksum") << QByteArray("\\g:1-1-1,s:SD0108,n:1\\$X")
                                     << int(UdpParserClass::LineChecksumFault);
        QTest::newRow("wrong checksum") << QByteArray("\\g:1-1-1,s:SD0108,n:1*5F\\$X")
                                        << int(UdpParserClass::LineChecksumFault);
        // Exactly two digits must stand between the star and the backslash, so a correct 5E with a
        // further 0 is refused.
        QTest::newRow("misplaced star") << QByteArray("\\g:1-1-1,s:SD0108,n:1*5E0\\$X")
                                        << int(UdpParserClass::LineChecksumFault);
        // The checksum is right, so only the five-character source can cause the fault.
        QTest::newRow("bad field") << tagLine("g:1-1-1,s:SD010,n:1", "$X").toLatin1()
                                   << int(UdpParserClass::LineFieldFault);
        QTest::newRow("no source") << tagLine("g:1-1-1,n:1", "$X").toLatin1() << int(UdpParserClass::LineFieldFault);
    }
    void lineCheck()
    {
        QFETCH(QByteArray, line);
        QTEST(int(UdpParserClass::checkLine(line)), "outcome");
    }

    void tagChecksums_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("5E") << sentenceDatagram({"\\g:1-1-1,s:SD0108,n:1*5E\\$PTLVDEVSTART,SD0108*3B"}) << true;
        QTest::newRow("5e") << sentenceDatagram({"\\g:1-1-1,s:SD0108,n:1*5e\\$PTLVDEVSTART,SD0108*3B"}) << true;
        QTest::newRow("5F") << sentenceDatagram({"\\g:1-1-1,s:SD0108,n:1*5F\\$PTLVDEVSTART,SD0108*3B"}) << false;
        QTest::newRow("5E0") << sentenceDatagram({"\\g:1-1-1,s:SD0108,n:1*5E0\\$PTLVDEVSTART,SD0108*3B"}) << false;
        // Without a star there is nothing to compare, and the datagram is accepted.
        QTest::newRow("no star") << sentenceDatagram({"\\g:1-1-1,s:SD0108,n:1\\$PTLVDEVSTART,SD0108*3B"}) << true;
        // The first block is right with 5D. In the second, the group's 2 and the line number 2
        // each change the XOR by 3 and cancel out, so it would also need 5D; with 5C the whole
        // datagram is refused.
        QTest::newRow("second line wrong")
            << sentenceDatagram({"\\g:1-2-1,s:SD0108,n:1*5D\\$PTLVX*00", "\\g:2-2-1,s:SD0108,n:2*5C\\$PTLVX*00"})
            << false;
        // "Position:" holds "n:" but is sentence text, not a TAG block.
        QTest::newRow("n: in sentence")
            << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3*5F\\$GPTXT,01,01,02,Position:12.5 kn*73"}) << true;
    }
    void tagChecksums()
    {
        QFETCH(QByteArray, datagram);
        QTEST(UdpParserClass::checkTagChecksums(datagram), "accepted");
    }

    void groupTag_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("tag");
        // The tag joins the last group field, 5-5-17, with the first line number, 120.
        QTest::newRow("last g:, first n:")
            << sentenceDatagram({"\\g:3-5-17,s:SD0108,n:120*6D\\$GPDPT,1.0,0.0*4A",
                                 "\\g:4-5-17,s:SD0108,n:121*6B\\$GPDPT,1.0,0.0*4A",
                                 "\\g:5-5-17,s:SD0108,n:122*69\\$GPDPT,1.0,0.0*4A"})
            << "5-5-17-120";
        // Without a group field 1-1-1 stands in for it, a group of one line.
        QTest::newRow("no g:") << sentenceDatagram({tagLine("s:SD0108,n:120", "$GPDPT,1.0,0.0*4A")}) << "1-1-1-120";
        QTest::newRow("no TAG block") << sentenceDatagram({"$GPDPT,1.0,0.0*4A"}) << "";
        // The g: field is neither filled nor ended, so no tag is made although n: can be read.
        QTest::newRow("g: without end") << sentenceDatagram({"\\n:120,s:SD0108,g:\\$GPDPT"}) << "";
    }
    void groupTag()
    {
        QFETCH(QByteArray, datagram);
        QTEST(UdpParserClass::getGroupTag(datagram), "tag");
    }

    void acknowledgementDatagram()
    {
        const QByteArray datagram =
            sentenceDatagram({"\\g:1-1-2,s:SD0108,d:SD0109,n:2,t:ptlvack1-1-3-42*3E\\$PTLVAVG,ackmessage*60"});
        QVERIFY(UdpParserClass::isAcknowledgement(datagram));
        QVERIFY(UdpParserClass::isProprietary(datagram));
        QCOMPARE(UdpParserClass::getAcknowledgedTag(datagram), QString("1-1-3-42"));
        QCOMPARE(UdpParserClass::getSourceSfi(datagram), QString("SD0108"));
        QCOMPARE(UdpParserClass::getDestinationSfis(datagram), QStringList{"SD0109"});
        // This is the acknowledgement's own line number, not the 42 it confirms.
        QCOMPARE(UdpParserClass::getLineNumber(datagram), QString("2"));
        // The block is given back without its backslashes but with star and checksum.
        QCOMPARE(UdpParserClass::getTagBlock(datagram), QString("g:1-1-2,s:SD0108,d:SD0109,n:2,t:ptlvack1-1-3-42*3E"));
        QCOMPARE(UdpParserClass::validateDatagramTags(datagram), 0);
        QVERIFY(UdpParserClass::checkTagChecksums(datagram));
    }

    void destinationsOnlyFromTagBlocks_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QStringList>("destinations");
        // "Speed:" holds "d:", which a plain search through the datagram would take for a
        // destination.
        QTest::newRow("d: in sentence") << sentenceDatagram({"\\g:1-1-2,s:SD0108,n:3*5F\\$GPTXT,01,01,02,Speed:12.5 kn*0D"})
                                        << QStringList();
        // Destinations are read from the first block alone, so EF0003 of the second line is not in
        // the result.
        QTest::newRow("first line only")
            << sentenceDatagram({tagLine("g:1-2-2,s:SD0108,d:AB0001,d:CD0002,n:3", "$GPTXT,Speed:1*00"),
                                 tagLine("g:2-2-2,s:SD0108,d:EF0003,n:4", "$GPTXT*00")})
            << QStringList{"AB0001", "CD0002"};
        // A destination of the wrong length gives an empty list, which looks the same as no
        // destination at all.
        QTest::newRow("bad last block") << sentenceDatagram({tagLine("s:SD0108,d:AB001,n:3", "$GPTXT*00")})
                                        << QStringList();
    }
    void destinationsOnlyFromTagBlocks()
    {
        QFETCH(QByteArray, datagram);
        QTEST(UdpParserClass::getDestinationSfis(datagram), "destinations");
    }

    // Received lines that fail one check write ten debug lines a second between them when they are handled
    // as received input; each check still gives its result.
    void failedChecksWriteLimitedLines()
    {
        // The capture is made before the filter is installed and outlives it, so the two are taken
        // away in reverse order.
        MessageCapture capture;
        ReceivedInputLineFilter::install();
        {
            // Only lines written while this object exists count as received input, so the block
            // ends before the lines are counted.
            const ReceivedInputScope received;
            // Each of the 30 lines has a different text, which shows that the limit holds for the
            // kind of line and not just for repeats. The result must be -3 for the dropped ones
            // too.
            for (int n = 1; n <= 30; ++n)
                QCOMPARE(UdpParserClass::checkLineTag(QString("g:1-1-%1,s:FL0108,n:%1x*00").arg(n)), -3);
        }
        ReceivedInputLineFilter::uninstall();
        QVERIFY2(capture.count("Line number inside tag is not an integer: g:1-1-") == DebugLineLimiter::linesPerSecond,
                 qPrintable(capture.lines.join('\n')));
    }

    void sourceAndLineFromTheBlocks()
    {
        // The sentence holds "s:SD0107", which must not stand in for the source missing from the
        // block.
        const QByteArray noSource = sentenceDatagram({tagLine("g:1-1-1,n:5", "$GPTXT,s:SD0107*00")});
        // The debug line ends after the colon because getTagBlock gives nothing for a block
        // without a source.
        QTest::ignoreMessage(QtDebugMsg, "Source tag not found: ");
        QCOMPARE(UdpParserClass::getSourceSfi(noSource), QString());
        QCOMPARE(UdpParserClass::getTagBlock(noSource), QString());

        const QByteArray good = sentenceDatagram({tagLine("g:1-1-1,s:SD0108,n:5", "$GPTXT,Position:7*00")});
        // "Position:7" holds "n:7", but the number comes from the block.
        QCOMPARE(UdpParserClass::getLineNumber(good), QString("5"));
        QCOMPARE(UdpParserClass::getSourceSfi(good), QString("SD0108"));
    }

    void removeDestinationInPlace()
    {
        // The sentence repeats the destination as text and must come through the edit untouched.
        const QString sentence = "$GPTXT,01,01,02,d:CD0002 and Speed:3*00";
        QByteArray datagram = sentenceDatagram({"\\s:AB0001,d:CD0002,d:EF0003,n:7*01\\" + sentence});
        UdpParserClass::removeDestination(datagram, "CD0002");
        // The checksum is made anew: the characters of ",d:CD0002" XOR to 77, and 01 XOR 77 is 76.
        QCOMPARE(datagram, sentenceDatagram({"\\s:AB0001,d:EF0003,n:7*76\\" + sentence}));
        UdpParserClass::removeDestination(datagram, "EF0003");
        QCOMPARE(datagram, sentenceDatagram({"\\s:AB0001,n:7*04\\" + sentence}));
        // AB0001 stands in the s: field. Only destinations are removed, so nothing changes.
        UdpParserClass::removeDestination(datagram, "AB0001");
        QCOMPARE(datagram, sentenceDatagram({"\\s:AB0001,n:7*04\\" + sentence}));
    }

    void removeDestinationTouchesOnlyWholeFieldsOfEveryBlock()
    {
        QByteArray datagram = sentenceDatagram({tagLine("g:1-2-1,s:AB0001,d:CD0002,n:7", "$A*00"),
                                                tagLine("g:2-2-1,s:AB0001,d:CD00021,d:CD0002,n:8", "$B*00")});
        // "CD00" is only the beginning of a destination, and an empty text matches none; neither
        // may cut into a longer field.
        UdpParserClass::removeDestination(datagram, "CD00");
        UdpParserClass::removeDestination(datagram, "");
        QCOMPARE(datagram, sentenceDatagram({tagLine("g:1-2-1,s:AB0001,d:CD0002,n:7", "$A*00"),
                                             tagLine("g:2-2-1,s:AB0001,d:CD00021,d:CD0002,n:8", "$B*00")}));
        // The field goes from both lines, while CD00021, which begins with the same characters,
        // stays.
        UdpParserClass::removeDestination(datagram, "CD0002");
        QCOMPARE(datagram, sentenceDatagram({tagLine("g:1-2-1,s:AB0001,n:7", "$A*00"),
                                             tagLine("g:2-2-1,s:AB0001,d:CD00021,n:8", "$B*00")}));
    }

    void removeDestinationOfABlockWithoutChecksumLeavesTheSentence()
    {
        // The only star belongs to the sentence. Taking it for the end of the block would
        // overwrite the sentence's checksum.
        QByteArray datagram = sentenceDatagram({"\\s:AB0001,d:CD0002,n:7\\$GPTXT,1*5A"});
        UdpParserClass::removeDestination(datagram, "CD0002");
        QCOMPARE(datagram, sentenceDatagram({"\\s:AB0001,n:7\\$GPTXT,1*5A"}));
    }

    void addDestination()
    {
        const QByteArray datagram = sentenceDatagram({tagLine("g:1-2-1,s:AB0001,n:7", "$A*00"),
                                                      tagLine("g:2-2-1,s:AB0001,n:8", "$B*00")});
        // The field is put between source and line number in every line, and each checksum is
        // renewed. Unlike removeDestination, this returns a new datagram and leaves its argument
        // alone.
        QCOMPARE(UdpParserClass::addDestination(datagram, "CD0002"),
                 sentenceDatagram({tagLine("g:1-2-1,s:AB0001,d:CD0002,n:7", "$A*00"),
                                   tagLine("g:2-2-1,s:AB0001,d:CD0002,n:8", "$B*00")}));
        const QByteArray addressed = sentenceDatagram({tagLine("s:AB0001,d:EF0003,n:7", "$A*00")});
        // A datagram that already names a destination comes back unchanged, so its addressing is
        // not widened.
        QCOMPARE(UdpParserClass::addDestination(addressed, "CD0002"), addressed);
        // The second line has no block to take the field. The result is empty instead of a
        // datagram addressed in one line only.
        const QByteArray lineWithoutCount = sentenceDatagram({tagLine("s:AB0001,n:7", "$A*00"), "$B*00"});
        QCOMPARE(UdpParserClass::addDestination(lineWithoutCount, "CD0002"), QByteArray());
    }

    void prependHeader_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QByteArray>("front");
        // The header always takes six bytes, five characters and a closing NUL.
        QTest::newRow("UdPbC") << "UdPbC" << QByteArray("UdPbC\0", 6);
        // A short header is filled up with NULs, so the data behind it starts at the same place.
        QTest::newRow("short") << "Ud" << QByteArray("Ud\0\0\0\0", 6);
        // A long header is cut after five characters, which keeps the sixth byte NUL.
        QTest::newRow("long") << "UdPbCxyz" << QByteArray("UdPbC\0", 6);
        // U+263A does not fit into one byte and becomes NUL; the letters after it keep their
        // places.
        QTest::newRow("wide character") << QString("Ud") + QChar(0x263A) + "bC" << QByteArray("Ud\0bC\0", 6);
    }
    void prependHeader()
    {
        QFETCH(QString, header);
        QFETCH(QByteArray, front);
        QCOMPARE(UdpParserClass::prependHeader("\\x", header), front + "\\x");
    }

    void addressing_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("validation");
        QTest::addColumn<int>("addressing");
        // The datagrams are judged for a receiver SD0109 that knows SD0108 as its only source.
        QTest::newRow("to SD0109") << sentenceDatagram({tagLine("s:SD0108,d:SD0109,n:7", "$A*00")}) << 0 << 0;
        QTest::newRow("to all") << sentenceDatagram({tagLine("s:SD0108,n:7", "$A*00")}) << 0 << 0;
        QTest::newRow("to another") << sentenceDatagram({tagLine("s:SD0108,d:SD0110,n:7", "$A*00")}) << 0 << -1;
        QTest::newRow("unknown source") << sentenceDatagram({tagLine("s:SD0107,n:7", "$A*00")}) << 0 << -2;
        // A source that can't be read matches no known one, so the addressing check refuses it as
        // well.
        QTest::newRow("bad source") << sentenceDatagram({tagLine("s:SD010,n:7", "$A*00")}) << -1 << -2;
        // The unreadable destination leaves an empty list, which counts as addressed to all, so
        // the addressing check gives 0. Only validateDatagramTags refuses this datagram, so one
        // check can't replace the other.
        QTest::newRow("bad destination") << sentenceDatagram({tagLine("s:SD0108,d:SD01,n:7", "$A*00")}) << -2 << 0;
        QTest::newRow("bad line count") << sentenceDatagram({tagLine("s:SD0108,n:0", "$A*00")}) << -3 << 0;
    }
    void addressing()
    {
        QFETCH(QByteArray, datagram);
        QTEST(UdpParserClass::validateDatagramTags(datagram), "validation");
        QTEST(UdpParserClass::checkDatagramAddressing(datagram, "SD0109", {"SD0108"}), "addressing");
    }
};

// No window is needed, so the tests run on a core application without a GUI.
QTEST_GUILESS_MAIN(TestUdpParserClass)
#include "tst_udpparserclass.moc"
