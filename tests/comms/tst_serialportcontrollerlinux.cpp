/*
 * Runs the serial port controller and its loop test against pseudo-terminals in place of serial
 * lines. Bytes written to a pseudo-terminal come up as sentence groups, and groups given to the
 * controller are read back as bytes. While a loop test runs, received sentences are counted
 * instead of becoming groups, routed groups are not written, and the ports work at 4800 baud until
 * the end of the test restores their rates. Pseudo-terminals and messageReceived() count lines
 * from 0, whereas the Serial_ ports and the loop test's results count from 1.
 */
#include <QtTest>

#include "EventualWait.h"
#include "NamedChild.h"
#include "SerialFixtures.h"
#include "comms/LoopTest.h"
#include "comms/NmeaPorts.h"
#include "comms/NmeaPortsCommunicationController.h"
#include "comms/SerialReader.h"
#include "core/SystemInformation.h"

// Lines of only two ports, as a layout with fewer lines would hand them out.
class TwoPorts : public NmeaPorts
{
public:
    TwoPorts()
        : first("ttyS3", 0, SerialReader::ReadWrite, 4800)
        , second("ttyS1", 1, SerialReader::ReadOnly, 4800)
    {
        setPortList({&first, &second});
    }
    SerialReader first;
    SerialReader second;
};

// The serial port controller and the loop test on the Linux platform, over pseudo-terminals.
class TestSerialPortControllerLinux : public QObject
{
    Q_OBJECT
private:
    PtyPorts* ptys = nullptr;
    NmeaPorts* ports = nullptr;
    NmeaPortsCommunicationController* controller = nullptr;
    QList<NmeaGroupInfo> groups;
    // Must match the bytes LoopTest sends, line end included, since an echo is compared as a
    // whole.
    const QByteArray testSentence = "$PTLVTEST,0,1,2,3,4,5,6,7,8,9\r\n";

    LoopTest* loopTest() const { return controller->getLoopTest(); }
    void setAllRates(int index)
    {
        for (int i = 0; i < 3; ++i)
            ports->getPort(i)->setBaudRateFromIndex(index);
    }
    QList<int> rates() const
    {
        return {ports->getPort(0)->getBaudRate(), ports->getPort(1)->getBaudRate(), ports->getPort(2)->getBaudRate()};
    }
    // Calls the slot by name, so renaming it still compiles and fails only at run time. The
    // callers read the results right after, so the call must run at once and not be queued.
    void finish() { QVERIFY(QMetaObject::invokeMethod(loopTest(), "finishTest")); }

private slots:
    void initTestCase()
    {
        QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "LINUX", "HDX200", "SD", "161")));
    }
    void init()
    {
        ptys = new PtyPorts;
        ports = new NmeaPorts;
        QVERIFY(ports->createPorts());
        controller = new NmeaPortsCommunicationController(ports);
        groups.clear();
        connect(controller, &NmeaPortsCommunicationController::receivedNmeaListFromSerial,
                [this](NmeaGroupInfo group) { groups.append(group); });
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(), so the controller is gone before the ports it
        // was given.
        delete controller;
        delete ports;
        delete ptys;
    }

    void lineBecomesAGroup()
    {
        ptys->write(0, "$IIDPT,12.3,0.5*75\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(groups.size(), 1, eventualWaitMs);
        QCOMPARE(groups.at(0).getMessages(), QStringList{"$IIDPT,12.3,0.5*75\r\n"});
        QCOMPARE(groups.at(0).getPort(), Serial_1);
        QCOMPARE(int(groups.at(0).getMessageType()), int(ExternalCommunication));
        QCOMPARE(groups.at(0).getTag(), QString());
    }

    void groupIsWrittenSentenceBySentence()
    {
        controller->sendNmeaGroupOverSerialPort(NmeaGroupInfo({"$SDDPT,12.3,0.5*62\r\n", "$SDMTW,20.0,C*00\r\n"}, Serial_3));
        QCOMPARE(ptys->read(2, 38), QByteArray("$SDDPT,12.3,0.5*62\r\n$SDMTW,20.0,C*00\r\n"));
    }

    void groupForAPortWithoutLine()
    {
        // UDP has no serial line, so the group ends in this message; Qt Test fails the test if the
        // message does not appear.
        QTest::ignoreMessage(QtDebugMsg, "Wrong index/name of NMEA port!!!");
        controller->sendNmeaGroupOverSerialPort(NmeaGroupInfo({"$SDDPT,12.3,0.5*62\r\n"}, UDP));
    }

    void loopTestRun()
    {
        setAllRates(1);
        QSignalSpy finished(loopTest(), &LoopTest::finishedTesting);
        loopTest()->runTest();
        QCOMPARE(rates(), QList<int>({4800, 4800, 4800}));
        QVERIFY(loopTest()->isTestRunning());
        // Routed groups do not reach the ports while the test runs.
        controller->sendNmeaGroupOverSerialPort(NmeaGroupInfo({"$X\r\n"}, Serial_1));
        // runTest() has sent the first sentence already, so these 19 calls make 20. The call after
        // them sends nothing more; it moves the cycle to 21 and starts the finish timer.
        for (int cycle = 2; cycle <= 20; ++cycle)
            loopTest()->sendTestMessage();
        QTimer* finishTimer = NAMED_CHILD(QTimer, loopTest(), "loopTestFinishTimer");
        QVERIFY(!finishTimer->isActive());
        loopTest()->sendTestMessage();
        QCOMPARE(loopTest()->getCycle(), 21);
        QVERIFY(finishTimer->isActive());
        QCOMPARE(finishTimer->interval(), 500);

        const QByteArray sent = testSentence.repeated(20);
        // The sentence $X given above would show up among these 620 bytes if it had reached the
        // port.
        const QByteArray fromFirst = ptys->read(0, sent.size());
        QCOMPARE(fromFirst, sent);
        QCOMPARE(ptys->read(2, sent.size()), sent);
        // The loop-back plug: everything sent comes back on the same line.
        ptys->write(0, fromFirst);
        ptys->write(2, sent);
        QTRY_COMPARE_WITH_TIMEOUT(loopTest()->getMatched1(), 20, eventualWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(loopTest()->getMatched3(), 20, eventualWaitMs);
        QCOMPARE(groups.size(), 0);

        finish();
        QCOMPARE(finished.count(), 1);
        QVERIFY(loopTest()->areResultsValid());
        QVERIFY(loopTest()->isPort1Ok());
        QVERIFY(!loopTest()->isPort2Ok());
        QVERIFY(loopTest()->isPort3Ok());
        QCOMPARE(rates(), QList<int>({38400, 38400, 38400}));

        controller->sendNmeaGroupOverSerialPort(NmeaGroupInfo({"$M\r\n"}, Serial_1));
        QCOMPARE(ptys->read(0, 4), QByteArray("$M\r\n"));
    }

    void passMark_data()
    {
        QTest::addColumn<int>("echoes");
        QTest::addColumn<bool>("passed");
        QTest::newRow("20") << 20 << true;
        // One lost echo of 20 is forgiven, two are not.
        QTest::newRow("19") << 19 << true;
        QTest::newRow("18") << 18 << false;
    }
    void passMark()
    {
        QFETCH(int, echoes);
        QFETCH(bool, passed);
        loopTest()->runTest();
        for (int cycle = 2; cycle <= 21; ++cycle)
            loopTest()->sendTestMessage();
        for (int i = 0; i < echoes; ++i) {
            QVERIFY(loopTest()->messageReceived(testSentence, 0));
            QVERIFY(loopTest()->messageReceived(testSentence, 1));
        }
        // Without its line end the sentence counts as received on port 3 but not as a match; index
        // 5 has no port and is refused.
        QVERIFY(!loopTest()->messageReceived("$PTLVTEST,0,1,2,3,4,5,6,7,8,9", 2));
        QVERIFY(!loopTest()->messageReceived(testSentence, 5));
        finish();
        QCOMPARE(loopTest()->isPort1Ok(), passed);
        QCOMPARE(loopTest()->isPort2Ok(), passed);
        QVERIFY(!loopTest()->isPort3Ok());
        QCOMPARE(loopTest()->getReceived3(), 1);
    }

    void secondRunDuringATest()
    {
        setAllRates(1);
        loopTest()->runTest();
        loopTest()->messageReceived(testSentence, 0);
        // A rate changed during the test must not survive: the second runTest() keeps the counts
        // and the rates saved by the first, so port 0 returns to 38400 too.
        ports->getPort(0)->setBaudRateFromIndex(2);
        loopTest()->runTest();
        QCOMPARE(loopTest()->getReceived1(), 1);
        QCOMPARE(loopTest()->getMatched1(), 1);
        QCOMPARE(rates(), QList<int>({4800, 4800, 4800}));
        finish();
        QCOMPARE(rates(), QList<int>({38400, 38400, 38400}));
    }

    void tooFewPortsForTheLoopTest()
    {
        // Declared before the controller so that the ports outlive it. With two ports no loop test
        // is made, and getLoopTest() returns null.
        TwoPorts two;
        QTest::ignoreMessage(QtDebugMsg, "Something is wrong, not enough ports available! Loop test will not work! "
                                         "Number of ports: 2");
        NmeaPortsCommunicationController small(&two);
        QVERIFY(!small.getLoopTest());
    }
};

QTEST_GUILESS_MAIN(TestSerialPortControllerLinux)
#include "tst_serialportcontrollerlinux.moc"
