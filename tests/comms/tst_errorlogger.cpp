/*
 * Drives ErrorLogger through its increase methods and reads the results back by code, by port and
 * type, as sums and as report lists. Sentence-datagram codes 70 to 79 have their sum in 78, binary
 * codes 80 to 84 have theirs in 84, and each of four ports counts types 1 to 8. Port 3 is UDP,
 * where an error can also count under a sentence-datagram code. All tests share the one logger of
 * the process. init zeroes its counts but not the last codes, so a test must raise an error of a
 * family before it reads that family's last code.
 */
#include <QtTest>

#include <limits>

#include "comms/BinaryOverUdpErrorLogger.h"
#include "comms/ErrorLogger.h"
#include "comms/NmeaErrorLogger.h"
#include "comms/NmeaOverUdpErrorLogger.h"
#include "comms/UdpErrorLogger.h"

class TestErrorLogger : public QObject
{
    Q_OBJECT
private:
    ErrorLogger* logger = ErrorLogger::instance();

    // Every counter of the logger, sentence-datagram and binary codes and the types of the four ports.
    QList<int*> everyCounter() const
    {
        QList<int*> counters;
        UdpCodeErrorLogger* sentences = logger->getUdpErrorLogger()->getNmeaOverUdpErrorLogger();
        // 78 is left out because it is the sum of the others and is worked out, not counted. The
        // index is the distance from the family's first code.
        for (int code : {70, 71, 72, 73, 74, 75, 76, 77, 79})
            counters << &sentences->counters[code - sentences->firstCode];
        UdpCodeErrorLogger* binary = logger->getUdpErrorLogger()->getBinaryOverUdpErrorLogger();
        // 84 is left out for the same reason as 78.
        for (int code : {80, 81, 82, 83})
            counters << &binary->counters[code - binary->firstCode];
        for (NmeaErrorLogger* port : logger->findChildren<NmeaErrorLogger*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The loop variable has to be a reference: the addresses collected must be those of
            // the logger's own counters, not of a copy.
            for (int& count : port->counters)
                counters << &count;
        }
        return counters;
    }
    static void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

private slots:
    void init() { logger->resetAllCounters(); }

    // Entry i of both lists belongs to code 70 + i.
    void reportListsCoverBothFamilies()
    {
        UdpErrorLogger* udp = logger->getUdpErrorLogger();
        QCOMPARE(udp->getErrorTypesList(), (QList<int>{70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84}));

        logger->increaseNmeaOverUdpErrorCounter(71);
        logger->increaseNmeaOverUdpErrorCounter(71);
        // Has to be announced before the call that writes it. Qt Test fails the test if the
        // message does not come, so this also checks the text.
        QTest::ignoreMessage(QtDebugMsg, "Binary over udp error type: 80");
        logger->increaseBinaryOverUdpErrorCounter(80);
        // The two errors 71 stand at index 1 and again in the sum 78 at index 8; the one error 80
        // stands at index 10 and in the sum 84 at index 14.
        QCOMPARE(udp->getErrorCountsList(), (QList<int>{0, 2, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 1}));
        QCOMPARE(logger->getNmeaOverUdpTotalErrorCount(), 2);
        QCOMPARE(logger->getBinaryOverUdpTotalErrorCount(), 1);
        // 2 + 1: the sum codes 78 and 84 are not added a second time.
        QCOMPARE(logger->getUdpTotalErrorCount(), 3);
        QCOMPARE(udp->getNmeaOverUdpErrorLogger()->getLastErrorType(), 71);
        QCOMPARE(udp->getNmeaOverUdpErrorLogger()->getLastErrorTypeCount(), 2);
        QCOMPARE(udp->getBinaryOverUdpErrorLogger()->getLastErrorType(), 80);
    }

    // Each family's list has all 15 places, with -1 where the other family's codes belong, so that
    // the two line up entry by entry.
    void familyCodeLists()
    {
        UdpErrorLogger* udp = logger->getUdpErrorLogger();
        QCOMPARE(udp->getNmeaOverUdpErrorLogger()->getErrorTypes(),
                 (QList<int>{70, 71, 72, 73, 74, 75, 76, 77, 78, 79, -1, -1, -1, -1, -1}));
        QCOMPARE(udp->getBinaryOverUdpErrorLogger()->getErrorTypes(),
                 (QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 80, 81, 82, 83, 84}));
        QCOMPARE(udp->getNmeaOverUdpErrorLogger()->getErrorCounts().mid(10), (QList<int>{-1, -1, -1, -1, -1}));
    }

    // Ports 0 to 2 are serial and 3 is UDP. Types 1 and 2 share code 76, and udpCode 0 means that
    // no sentence-datagram code may count.
    void sentenceErrorsPerPort_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("udpCode");
        QTest::newRow("type 7 on UDP") << 7 << 3 << 74;
        QTest::newRow("type 1 on UDP") << 1 << 3 << 76;
        QTest::newRow("type 2 on UDP") << 2 << 3 << 76;
        QTest::newRow("type 1 on Serial_2") << 1 << 1 << 0;
        QTest::newRow("type 7 on Serial_1") << 7 << 0 << 0;
    }
    // Raises one error and then reads every cell, so a count that lands at a wrong port, type or
    // code shows up as well.
    void sentenceErrorsPerPort()
    {
        QFETCH(int, type);
        QFETCH(int, port);
        QFETCH(int, udpCode);
        logger->increaseNmeaErrorCounter(type, port);
        for (int p = 0; p < 4; ++p) {
            for (int t = 1; t <= 8; ++t)
                QCOMPARE(logger->getNmeaErrorCount(t, p), p == port && t == type ? 1 : 0);
        }
        for (int code = 70; code <= 79; ++code) {
            // As a sum, 78 also becomes 1 for the UDP rows, so it would fail this comparison.
            if (code != 78)
                QCOMPARE(logger->getNmeaOverUdpErrorCount(code), code == udpCode ? 1 : 0);
        }
        QCOMPARE(logger->getPortTotalErrorCount(port), 1);
        QCOMPARE(logger->getAllPortsErrorCount(type), 1);
        QCOMPARE(logger->getSerialPortsErrorCount(type), port < 3 ? 1 : 0);
        QCOMPARE(logger->getAllPortsTotalErrorCount(), 1);
        QCOMPARE(logger->getSerialPortsTotalErrorCount(), port < 3 ? 1 : 0);
        // An error on UDP is held twice, under port 3 and under its datagram code, but enters this
        // total once.
        QCOMPARE(logger->getSerialPortsAndUdpTotalErrorCount(), 1);
    }

    // Ports other than 0 to 3 are ignored when counting and answer -1 when read, which sets them
    // apart from a port with 0 errors.
    void portOutsideTheFourCountsNothing()
    {
        logger->increaseNmeaErrorCounter(1, 4);
        logger->increaseNmeaErrorCounter(1, -1);
        QCOMPARE(logger->getAllPortsTotalErrorCount(), 0);
        QCOMPARE(logger->getUdpTotalErrorCount(), 0);
        QCOMPARE(logger->getNmeaErrorCount(1, 4), -1);
        QCOMPARE(logger->getPortTotalErrorCount(4), -1);
    }

    // Tries both neighbours of the valid range: 0 and 9 change no counter and read as -1, in the
    // sums over ports too.
    void typeOutsideOneToEight()
    {
        logger->increaseNmeaErrorCounter(9, 0);
        logger->increaseNmeaErrorCounter(0, 0);
        QCOMPARE(logger->getPortTotalErrorCount(0), 0);
        QCOMPARE(logger->getNmeaErrorCount(0, 0), -1);
        QCOMPARE(logger->getNmeaErrorCount(9, 2), -1);
        QCOMPARE(logger->getSerialPortsErrorCount(9), -1);
        QCOMPARE(logger->getAllPortsErrorCount(0), -1);
    }

    // Raising 78 adds nothing, yet it is remembered as the last type, and its count is then the
    // sum: 2, from one 73 and one 79.
    void sumCodeCountsNothingButBecomesTheLastType()
    {
        NmeaOverUdpErrorLogger* sentences = logger->getUdpErrorLogger()->getNmeaOverUdpErrorLogger();
        logger->increaseNmeaOverUdpErrorCounter(73);
        logger->increaseNmeaOverUdpErrorCounter(79);
        logger->increaseNmeaOverUdpErrorCounter(78);
        QCOMPARE(sentences->getTotalErrorCount(), 2);
        QCOMPARE(sentences->getLastErrorType(), 78);
        QCOMPARE(sentences->getLastErrorTypeCount(), 2);
        // A code outside the family is remembered as well, but has no count, hence the -1 below.
        logger->increaseNmeaOverUdpErrorCounter(90);
        QCOMPARE(sentences->getTotalErrorCount(), 2);
        QCOMPARE(sentences->getLastErrorType(), 90);
        QCOMPARE(sentences->getLastErrorTypeCount(), -1);
        // The unknown code must not have spilled into other counters of the family.
        QCOMPARE(logger->getNmeaOverUdpErrorCount(70), 0);
        QCOMPARE(logger->getNmeaOverUdpErrorCount(77), 0);
        QCOMPARE(logger->getNmeaOverUdpErrorCount(80), -1);
    }

    // Code 77 is counted for every received sentence group dropped incomplete, and enters the sum 78.
    void incompleteGroupCodeEntersTheSum()
    {
        UdpErrorLogger* udp = logger->getUdpErrorLogger();
        logger->increaseNmeaOverUdpErrorCounter(77);
        logger->increaseNmeaOverUdpErrorCounter(71);
        logger->increaseNmeaOverUdpErrorCounter(77);
        QCOMPARE(logger->getNmeaOverUdpErrorCount(77), 2);
        // Index 7 holds the two errors 77, index 1 the one 71, and index 8 their sum 3.
        QCOMPARE(udp->getErrorCountsList(), (QList<int>{0, 1, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(udp->getNmeaOverUdpErrorLogger()->getLastErrorType(), 77);
        QCOMPARE(udp->getNmeaOverUdpErrorLogger()->getLastErrorTypeCount(), 2);
    }

    // 84 is the sum and 79 belongs to the other family, so neither adds to the total.
    void binaryCountsWriteTheirCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("total");
        QTest::newRow("80") << 80 << 1;
        QTest::newRow("81") << 81 << 1;
        QTest::newRow("82") << 82 << 1;
        QTest::newRow("83") << 83 << 1;
        QTest::newRow("84") << 84 << 0;
        QTest::newRow("79") << 79 << 0;
    }
    void binaryCountsWriteTheirCode()
    {
        QFETCH(int, code);
        // The message is written for every code passed in, including the two that count nothing.
        QTest::ignoreMessage(QtDebugMsg, QByteArray("Binary over udp error type: " + QByteArray::number(code)));
        logger->increaseBinaryOverUdpErrorCounter(code);
        QTEST(logger->getBinaryOverUdpTotalErrorCount(), "total");
        QCOMPARE(logger->getUdpErrorLogger()->getBinaryOverUdpErrorLogger()->getLastErrorType(), code);
        // For 80 to 83 the single error is the whole total, and 84 reads as the total itself; 79
        // is foreign to this family and gives -1.
        QCOMPARE(logger->getBinaryOverUdpErrorCount(code), code == 79 ? -1 : logger->getBinaryOverUdpTotalErrorCount());
        QCOMPARE(logger->getNmeaOverUdpTotalErrorCount(), 0);
    }

    void resetZeroesEverythingAndKeepsTheLastCodes()
    {
        logger->increaseNmeaOverUdpErrorCounter(75);
        QTest::ignoreMessage(QtDebugMsg, "Binary over udp error type: 83");
        logger->increaseBinaryOverUdpErrorCounter(83);
        logger->increaseNmeaErrorCounter(4, 0);
        logger->increaseNmeaErrorCounter(6, 2);
        // Type 7 on UDP also counts code 74, which replaces 75 as the last sentence-datagram code;
        // the check after the reset relies on this.
        logger->increaseNmeaErrorCounter(7, 3);
        logger->resetAllCounters();
        QCOMPARE(logger->getUdpErrorLogger()->getErrorCountsList(), QVector<int>(15, 0).toList());
        QCOMPARE(logger->getSerialPortsAndUdpTotalErrorCount(), 0);
        QCOMPARE(logger->getAllPortsTotalErrorCount(), 0);
        for (int port = 0; port < 4; ++port)
            QCOMPARE(logger->getPortTotalErrorCount(port), 0);
        UdpErrorLogger* udp = logger->getUdpErrorLogger();
        QCOMPARE(udp->getNmeaOverUdpErrorLogger()->getLastErrorType(), 74);
        QCOMPARE(udp->getBinaryOverUdpErrorLogger()->getLastErrorType(), 83);
    }

    // A talker that babbles for days: every counter stops at the largest int, and so does every sum of
    // them, in the readers and in the lists the error reports send.
    void countsAndSumsStopAtTheLargestInt()
    {
        const int largest = std::numeric_limits<int>::max();
        const QList<int*> counters = everyCounter();
        // 45 counters in all: nine sentence-datagram codes, four binary codes and eight types on
        // each of four ports. A counter missed by everyCounter would start from 0 and prove
        // nothing.
        QCOMPARE(counters.size(), 9 + 4 + 4 * 8);
        // One below the limit, so the first pass below reaches it and the second has to stay
        // there. Without the stop a signed int would overflow, which is undefined in C++.
        for (int* count : counters)
            *count = largest - 1;
        // Every binary error writes a message, and ignoreMessage would need one announcement for
        // each.
        const QtMessageHandler previous = qInstallMessageHandler(quiet);
        for (int twice = 0; twice < 2; ++twice) {
            for (int code = 70; code <= 79; ++code)
                logger->increaseNmeaOverUdpErrorCounter(code);
            for (int code = 80; code <= 84; ++code)
                logger->increaseBinaryOverUdpErrorCounter(code);
            for (int port = 0; port < 4; ++port) {
                for (int type = 1; type <= 8; ++type)
                    logger->increaseNmeaErrorCounter(type, port);
            }
        }
        qInstallMessageHandler(previous);

        for (int* count : counters)
            QCOMPARE(*count, largest);
        // Includes the sums at 78 and 84, which add up several counters that are already full.
        QCOMPARE(logger->getUdpErrorLogger()->getErrorCountsList(), QVector<int>(15, largest).toList());
        QCOMPARE(logger->getUdpErrorLogger()->getNmeaOverUdpErrorLogger()->getLastErrorTypeCount(), largest);
        QCOMPARE(logger->getUdpErrorLogger()->getBinaryOverUdpErrorLogger()->getLastErrorTypeCount(), largest);
        // Each of these adds several full counters, so an addition that stops only at the end
        // would already have overflowed on the way.
        const QList<int> sums{logger->getNmeaOverUdpTotalErrorCount(), logger->getBinaryOverUdpTotalErrorCount(),
                              logger->getUdpTotalErrorCount(), logger->getPortTotalErrorCount(0),
                              logger->getPortTotalErrorCount(3), logger->getSerialPortsErrorCount(4),
                              logger->getAllPortsErrorCount(7), logger->getSerialPortsTotalErrorCount(),
                              logger->getAllPortsTotalErrorCount(), logger->getSerialPortsAndUdpTotalErrorCount()};
        QCOMPARE(sums, QVector<int>(sums.size(), largest).toList());
    }

    void singleObjectWithItsChildren()
    {
        QCOMPARE(ErrorLogger::instance(), logger);
        QVERIFY(!logger->parent());
        QCOMPARE(logger->getUdpErrorLogger()->parent(), logger);
        QVERIFY(logger->getSerial1ErrorLogger() != logger->getSerial2ErrorLogger());
        QVERIFY(logger->getSerial3ErrorLogger() != logger->getSerial2ErrorLogger());
        // Counted directly on the child and read through the parent: Serial_3 is port 2.
        logger->getSerial3ErrorLogger()->increaseErrorCounter(3);
        QCOMPARE(logger->getNmeaErrorCount(3, 2), 1);
    }
};

QTEST_GUILESS_MAIN(TestErrorLogger)
#include "tst_errorlogger.moc"
