/*
 * Sends statistics requests through the whole handler container and compares the recorded answers
 * with the counters of one process-wide error logger. Command 0 is answered with a single code and
 * its count, command 1 with the table of codes 70 to 84, and command 9 with the same table
 * followed by a reset. The counters carry over from test to test and Qt Test runs the slots in the
 * order of their declaration, so moving a test can change what it finds. The table's layout and
 * its splitting are also checked directly, without the logger.
 */
#include <QtTest>

#include "SendRequests.h"
#include "SentenceIntake.h"
#include "WireFormatLines.h"
#include "comms/ErrorLogger.h"
#include "comms/UdpErrorLogger.h"
#include "data/ESDataClass.h"
#include "data/ValidatedProperty.h"
#include "nmea/HandlerPtlvVmpcgter.h"
#include "nmea/MsgPtlvErrortable.h"

// Requests for the communication error statistics and their answers, which leave on UDP only with the
// ports setup as it comes.
class TestErrorStatisticsSentences : public QObject
{
    Q_OBJECT
    DefaultPortsSetup* ports = nullptr;

    static int request(const QString& sentence)
    {
        return SentenceIntake::takeIn(sentence + "\r\n", NmeaHandlerContainer::instance());
    }
    // One count for each of the 15 codes of the table, taken as a copy that a test can compare
    // with later.
    static QList<int> counters() { return ErrorLogger::instance()->getUdpErrorLogger()->getErrorCountsList(); }
    static QString sentence(const QString& fields)
    {
        // The checksum covers the text between $ and *, so it is computed before those two are
        // added.
        const QString body = "PTLVERRORTABLE," + fields;
        return "$" + body + "*" + calculateChecksum(body) + "\r\n";
    }
    // Each sentence within 82 characters and accepted by the unit's own check of received sentences.
    static bool allWithinTheLimit(const QStringList& sentences)
    {
        // Taken by value because the port prefix is cut off. Sentences taken straight from the
        // handler have no prefix, so both forms can be passed. The 82 characters include the $ and
        // the closing CR LF.
        for (QString checked : sentences) {
            if (checked.startsWith("UDP "))
                checked.remove(0, 4);
            if (checked.size() > 82 || NmeaMessage::validateMessage(checked) != NmeaAccepted)
                return false;
        }
        return true;
    }

    // The table is always cut after code 77: eight codes followed by their eight counters, then
    // seven codes with seven.
    const QStringList freshTable{"UDP $PTLVERRORTABLE,70,71,72,73,74,75,76,77,0,0,0,0,0,0,0,0*18\r\n",
                                 "UDP $PTLVERRORTABLE,78,79,80,81,82,83,84,0,0,0,0,0,0,0*25\r\n"};
    // Two errors show up twice: under code 74, the fifth of the first sentence, and under code 78,
    // which counts every error.
    const QStringList tableAfterTwoLongSentences{
        "UDP $PTLVERRORTABLE,70,71,72,73,74,75,76,77,0,0,0,0,2,0,0,0*1A\r\n",
        "UDP $PTLVERRORTABLE,78,79,80,81,82,83,84,2,0,0,0,0,0,0*27\r\n"};

private slots:
    void initTestCase()
    {
        ESDataClass::instance();
        NmeaHandlerContainer::instance();
        ValidatedProperty::validityTimer()->stop();
        // Kept for the whole run, unlike the recorders, which each test creates anew just before
        // its requests.
        ports = new DefaultPortsSetup;
    }
    void cleanupTestCase() { delete ports; }

    // Runs first: nothing has been counted in this process yet.
    void freshCounters()
    {
        SendRequests sent;
        QCOMPARE(request("$PTLVVMPCGTER,0*0E"), 0);
        // With nothing counted, the answer is code 0 with the count -1.
        QCOMPARE(sent.sentences(), QStringList{"UDP $PTLVERRORCODE,0,-1*67\r\n"});
        sent.clear();
        QCOMPARE(request("$PTLVVMPCGTER,1*0F"), 0);
        QCOMPARE(sent.sentences(), freshTable);
        QCOMPARE(sent.total(), 2);
    }

    void countedErrorsAnsweredThenReset()
    {
        // Error 7 on UDP is counted under code 74, which is the code that the answer to command 0
        // names.
        ErrorLogger::instance()->increaseNmeaErrorCounter(7, UDP);
        ErrorLogger::instance()->increaseNmeaErrorCounter(7, UDP);
        const QList<int> counted = counters();
        SendRequests sent;
        request("$PTLVVMPCGTER,0*0E");
        QCOMPARE(sent.sentences(), QStringList{"UDP $PTLVERRORCODE,74,2*7A\r\n"});
        sent.clear();
        request("$PTLVVMPCGTER,1*0F");
        QCOMPARE(sent.sentences(), tableAfterTwoLongSentences);
        // Commands 0 and 1 only read; the counters must be as they were before.
        QCOMPARE(counters(), counted);

        sent.clear();
        request("$PTLVVMPCGTER,9*07");
        // The answer to command 9 still holds the old counts, so the table has to be put together
        // before the counters are cleared.
        QCOMPARE(sent.sentences(), tableAfterTwoLongSentences);
        QCOMPARE(counters(), QVector<int>(15, 0).toList());
        QCOMPARE(ErrorLogger::instance()->getNmeaErrorCount(7, UDP), 0);
        sent.clear();
        request("$PTLVVMPCGTER,1*0F");
        QCOMPARE(sent.sentences(), freshTable);
    }

    void otherCommandsAndReceivedAnswersChangeNothing_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::newRow("command 2") << "$PTLVVMPCGTER,2*0C";
        QTest::newRow("error code") << "$PTLVERRORCODE,74,2*7A";
        QTest::newRow("error table") << "$PTLVERRORTABLE,75,3*29";
    }
    void otherCommandsAndReceivedAnswersChangeNothing()
    {
        // At least one counter must be above zero, or an unwanted reset would go unnoticed. The
        // count is not taken back, so it grows by one with each row.
        ErrorLogger::instance()->increaseNmeaOverUdpErrorCounter(75);
        const QList<int> counted = counters();
        SendRequests sent;
        QFETCH(QString, sentence);
        QCOMPARE(request(sentence), 0);
        QCOMPARE(sent.total(), 0);
        QCOMPARE(counters(), counted);
    }

    void tableFields_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("one code") << QList<int>{75} << QList<int>{3} << "75,3" << "$PTLVERRORTABLE,75,3*29\r\n";
        // A count of -1 stands for an unknown one and leaves its field empty; the comma before it
        // stays.
        QTest::newRow("unknown count") << QList<int>{75} << QList<int>{-1} << "75," << "$PTLVERRORTABLE,75,*1A\r\n";
        QTest::newRow("nothing") << QList<int>{} << QList<int>{} << "" << "$PTLVERRORTABLE,*34\r\n";
    }
    void tableFields()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QList<int>, counts);
        const MsgPtlvErrortable table(codes, counts, "SD");
        QTEST(table.serialize(), "fields");
        // The talker passed in is SD, yet the sentence goes out under PTLV.
        QCOMPARE(table.getTalker(), QString("PTLV"));
        QTEST(table.getCompleteMessage(), "sentence");
    }

    // Counters of four digits and more would take a sentence beyond 82 characters: only such a sentence is
    // split, each part with as many codes as fit, its codes then their counters.
    void tableSentencesStayWithinTheLimit_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("sentences");
        // Frame and checksum take 21 characters. Seven codes with five-digit counts need 14 + 35 +
        // 13 commas = 62 more, 83 in all and one too many, so six go first. The leftover 76,77 is
        // not joined with 78, because the cut after 77 stays.
        QTest::newRow("every count 99,999")
            << QVector<int>(15, 99999).toList()
            << QStringList{sentence("70,71,72,73,74,75,99999,99999,99999,99999,99999,99999"),
                           sentence("76,77,99999,99999"),
                           sentence("78,79,80,81,82,83,99999,99999,99999,99999,99999,99999"),
                           sentence("84,99999")};
        QTest::newRow("every count 999, as two sentences")
            << QVector<int>(15, 999).toList()
            << QStringList{sentence("70,71,72,73,74,75,76,77,999,999,999,999,999,999,999,999"),
                           sentence("78,79,80,81,82,83,84,999,999,999,999,999,999,999")};
        // Four codes with ten-digit counts make 76 characters, a fifth would make 90.
        QTest::newRow("largest counts")
            << QVector<int>(15, 2147483647).toList()
            << QStringList{sentence("70,71,72,73,2147483647,2147483647,2147483647,2147483647"),
                           sentence("74,75,76,77,2147483647,2147483647,2147483647,2147483647"),
                           sentence("78,79,80,81,2147483647,2147483647,2147483647,2147483647"),
                           sentence("82,83,84,2147483647,2147483647,2147483647")};
    }
    void tableSentencesStayWithinTheLimit()
    {
        QFETCH(QList<int>, counts);
        const QList<int> codes{70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84};
        const QStringList answer = HandlerPtlvVmpcgter::errorTableSentences(codes, counts);
        QTEST(answer, "sentences");
        QVERIFY(allWithinTheLimit(answer));
    }

    // The answer to a request once the counters have five and six digits.
    void largeCountsAnsweredWithinTheLimit()
    {
        ErrorLogger* errors = ErrorLogger::instance();
        // Earlier tests leave counts behind, which would spoil the exact numbers expected here.
        errors->resetAllCounters();
        // Code 77 is left out and stays 0. Code 78 is not raised directly either, but as the sum
        // of the eight others it reaches 8 x 99999 = 799992.
        for (int code : {70, 71, 72, 73, 74, 75, 76, 79}) {
            for (int i = 0; i < 99999; ++i)
                errors->increaseNmeaOverUdpErrorCounter(code);
        }
        SendRequests sent;
        QCOMPARE(request("$PTLVVMPCGTER,1*0F"), 0);
        // Cleared before the comparison, because a failing QCOMPARE leaves the function at once
        // and the large counts would remain.
        errors->resetAllCounters();
        QCOMPARE(sent.sentences(),
                 (QStringList{"UDP " + sentence("70,71,72,73,74,75,99999,99999,99999,99999,99999,99999"),
                              "UDP " + sentence("76,77,99999,0"),
                              "UDP " + sentence("78,79,80,81,82,83,84,799992,99999,0,0,0,0,0")}));
        QVERIFY(allWithinTheLimit(sent.sentences()));
    }

    void everySentenceClassShowsItsWireFormat()
    {
        const QStringList classes{"MsgPtlvVmpcgter", "MsgPtlvErrorcode", "MsgPtlvErrortable"};
        // The formatters are expected in the order in which the classes are given.
        QCOMPARE(wireFormatFormatters(classes), (QStringList{"VMPCGTER", "ERRORCODE", "ERRORTABLE"}));
    }
};

QTEST_GUILESS_MAIN(TestErrorStatisticsSentences)
#include "tst_errorstatisticssentences.moc"
