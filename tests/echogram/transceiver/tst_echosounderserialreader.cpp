/*
 * Drives an EchosounderSerialReader over a pseudo-terminal and compares its command queue, the
 * bytes it writes, its signals and the timers it starts with fixed expectations. LinkRig holds
 * both ends of the line: send() hands a command to the link, answer() and measurement() deliver
 * bytes and then call the slot that reads them, and written() collects what the link sent. The
 * first three stop the link's timers before they return, so the tests do not depend on real
 * time-outs. A test must check LinkRig::opened first, because the link pointer stays null when no
 * terminal could be set up.
 */
#include <QSerialPort>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "NamedChild.h"
#include "echogram/transceiver/EchosounderSerialReader.h"
#include "tests/core/TemporaryBoardRoot.h"

// The serial transceiver link over a pseudo-terminal: the command queue, answers, measurement frames,
// repeated failures, communication health and the port test. The link's timers are stopped by the test,
// which calls the slots they would call.
class TestEchosounderSerialReader : public QObject
{
    Q_OBJECT
private slots:
    void onlyReaderOfItsPort();
    void commandsWaitForTheOneInFlight();
    void pingCommandsReplaceEachOther();
    void singlePingGoesFirst_data();
    void singlePingGoesFirst();
    void requestAnswerPassedOn();
    void measurementFrames_data();
    void measurementFrames();
    void rejectedFrameWithoutParameterCommand();
    void repeatedFailureGivesUp();
    void communicationProblemAndFix();
    void portTest_data();
    void portTest();
};

namespace {

// "$" body "*" checksum CR LF.
QString sentence(const QString& body)
{
    // The checksum is the XOR of the characters between $ and *. For NLCC,OK the letters N and L
    // give 02, the two C cancel out, the comma makes 2E, O makes 61 and K makes 2A, as in the
    // constant ok.
    quint8 sum = 0;
    for (QChar c : body)
        sum ^= quint8(c.toLatin1());
    return "$" + body + "*" + QString("%1").arg(sum, 2, 16, QChar('0')).toUpper() + "\r\n";
}

const QByteArray ok("$NLCC,OK*2A\r\n");
const QByteArray fail("$NLCC,FAIL*2C\r\n");
const QByteArray noResponse("No response from device!");

class Link : public EchosounderSerialReader
{
public:
    using EchosounderSerialReader::EchosounderSerialReader;
    qint64 waiting() const { return serialPort()->bytesAvailable(); }
};

} // namespace

// The link on "ttyS2" of a temporary board root and the far end of its line.
class LinkRig
{
public:
    // The far end is made non-blocking so that read() in written() returns at once when the line
    // is empty, and write() in deliver() cannot stall the event loop that has to drain the line.
    LinkRig()
    {
        if (!root.linkTerminal("ttyS2"))
            return;
        master = root.master("ttyS2");
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        link = std::make_unique<Link>("ttyS2", 2, SerialReader::ReadWrite, 115200);
        opened = link->openPort();
    }

    QTimer* timer(const char* name) const { return namedChild<QTimer>(link.get(), name); }

    // Stops the link's timers; the names of those that ran.
    QStringList hold()
    {
        // The names come back in this fixed order, so tests can compare the list directly; an
        // empty list means that no timer was running.
        QStringList running;
        for (const char* name : {"responseTimer", "measurementTimer", "pollTimer"}) {
            if (!timer(name))
                return running; // the lookup has failed the test
            if (timer(name)->isActive())
                running << name;
            timer(name)->stop();
        }
        return running;
    }

    // In these tests a result equal to the command's length means that it was written at once, and
    // 0 that it was only queued or already waiting.
    int send(const QString& command)
    {
        const int result = link->sendCommand(command);
        hold();
        return result;
    }

    // Everything the link has written since the last call.
    QByteArray written()
    {
        QByteArray all;
        // processEvents() lets the port push out its pending bytes. A successful read restarts the
        // count, so the loop ends after a run of empty rounds and not after 20 reads.
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::processEvents();
            char bytes[4096];
            const ssize_t n = ::read(master, bytes, sizeof bytes);
            if (n > 0) {
                all.append(bytes, int(n));
                round = 0;
            }
        }
        return all;
    }

    // The line delivers bytes to the link's port.
    bool deliver(const QByteArray& bytes)
    {
        const qint64 before = link->waiting();
        int done = 0;
        // A frame of 5041 bytes may not fit the terminal's buffer at once. write() then takes a
        // part or returns -1, and processEvents() lets the port take bytes in before the next try.
        while (done < bytes.size()) {
            const ssize_t n = ::write(master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0)
                done += int(n);
            QCoreApplication::processEvents();
        }
        QElapsedTimer waited;
        waited.start();
        while (link->waiting() < before + bytes.size() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        // The count fits only while the link does not read by itself, which onlyReaderOfItsPort()
        // checks.
        return link->waiting() == before + bytes.size();
    }

    // The answer arrives and the link reads it when its answer time is over; the timers started then.
    QStringList answer(const QByteArray& bytes)
    {
        // Empty bytes stand for a silent device: nothing is delivered, but the slot still runs.
        // The text returned on a failed delivery matches no timer name, so comparing the result
        // fails the test.
        if (!bytes.isEmpty() && !deliver(bytes))
            return {"not delivered"};
        QMetaObject::invokeMethod(link.get(), "readResponseToCommand");
        return hold();
    }

    QStringList measurement(const QByteArray& bytes)
    {
        if (!deliver(bytes))
            return {"not delivered"};
        QMetaObject::invokeMethod(link.get(), "readMeasurementData");
        return hold();
    }

    // Members are destroyed in reverse order, so link goes away before the board root that its
    // port belongs to.
    TemporaryBoardRoot root;
    int master = -1;
    std::unique_ptr<Link> link;
    bool opened = false;
};

void TestEchosounderSerialReader::onlyReaderOfItsPort()
{
    LinkRig rig;
    QVERIFY(rig.opened);
    QVERIFY(!rig.link->getConnectForReading());
    QVERIFY(rig.link->getUseRs485());
    const QByteArray lines = "$GPZDA,1*00\r\n$GPZDA,2*00\r\n";
    QVERIFY(rig.deliver(lines));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(rig.link->waiting(), qint64(lines.size()));
}

void TestEchosounderSerialReader::commandsWaitForTheOneInFlight()
{
    LinkRig rig;
    QVERIFY(rig.opened);
    const QString request = sentence("NLAA,1");
    const QString status = sentence("NLSR,0");
    // The request stays at the head of the queue until its answer is read. Sending status a second
    // time adds nothing, because the same command already waits.
    QCOMPARE(rig.send(request), request.size());
    QCOMPARE(rig.send(status), 0);
    QCOMPARE(rig.send(status), 0);
    QCOMPARE(rig.link->queuedCommands(), QStringList({request, status}));
    QCOMPARE(rig.written(), request.toLatin1());

    QSignalSpy received(rig.link.get(), &EchosounderSerialReader::receivedMessage);
    // The link looks past the echoed request and passes on the $NLRA line with its CR but without
    // the LF. The answer removes the request from the queue and status goes out at once, which is
    // why responseTimer runs.
    QCOMPARE(rig.answer(request.toLatin1() + "$NLRA,7,8*51\r\n"), QStringList{"responseTimer"});
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("$NLRA,7,8*51\r"));
    QCOMPARE(rig.link->queuedCommands(), QStringList{status});
    QCOMPARE(rig.written(), status.toLatin1());
}

void TestEchosounderSerialReader::pingCommandsReplaceEachOther()
{
    LinkRig rig;
    QVERIFY(rig.opened);
    const QString request = sentence("NLAA,1");
    const QString status = sentence("NLSR,0");
    const QString firstPing = sentence("NLTT,1,00000");
    const QString secondPing = sentence("NLTT,1,00001");
    // The request is in flight and the others wait. The second ping takes the first one's place
    // ahead of status instead of joining the end, and NLTT,OFF replaces it in the same way.
    rig.send(request);
    rig.send(firstPing);
    rig.send(status);
    rig.send(secondPing);
    QCOMPARE(rig.link->queuedCommands(), QStringList({request, secondPing, status}));
    rig.send(sentence("NLTT,OFF"));
    QCOMPARE(rig.link->queuedCommands(), QStringList({request, sentence("NLTT,OFF"), status}));
}

void TestEchosounderSerialReader::singlePingGoesFirst_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("command");

    // Of these channels only 1 gives 00001; 0 and 2 both give 00000.
    QTest::newRow("channel 1") << 1 << "$NLTT,0,00001*03\r\n";
    QTest::newRow("channel 0") << 0 << "$NLTT,0,00000*02\r\n";
    QTest::newRow("channel 2") << 2 << "$NLTT,0,00000*02\r\n";
}

void TestEchosounderSerialReader::singlePingGoesFirst()
{
    QFETCH(int, channel);
    QFETCH(QString, command);

    LinkRig rig;
    QVERIFY(rig.opened);
    QCOMPARE(sentence(command.mid(1, 12)), command);
    const QString request = sentence("NLAA,1");
    const QString ping = sentence("NLTT,1,00000");
    rig.send(request);
    rig.send(ping);
    rig.link->startSinglePing(channel);
    rig.hold();
    // The single ping moves ahead of even the request already sent, and it does not replace the
    // waiting NLTT command as one given to sendCommand() would.
    QCOMPARE(rig.link->queuedCommands(), QStringList({command, request, ping}));

    // Idle, the single ping goes out at once.
    LinkRig idle;
    QVERIFY(idle.opened);
    idle.link->startSinglePing(channel);
    QCOMPARE(idle.hold(), QStringList{"responseTimer"});
    QCOMPARE(idle.written(), command.toLatin1());
}

void TestEchosounderSerialReader::requestAnswerPassedOn()
{
    LinkRig rig;
    QVERIFY(rig.opened);
    const QString status = sentence("NLSR,0");
    rig.send(status);
    QSignalSpy received(rig.link.get(), &EchosounderSerialReader::receivedMessage);
    // Noise, the echo and the stray xx before the answer are skipped, and the second $NLCS line in
    // the same delivery yields no further message. The queue is then empty, so no timer runs.
    QCOMPARE(rig.answer("noise" + status.toLatin1() + "xx$NLCS,1,2,3*4C\r\n$NLCS,9*00\r\n"), QStringList());
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("$NLCS,1,2,3*4C\r"));
    QVERIFY(rig.link->queuedCommands().isEmpty());
    QCOMPARE(rig.written(), status.toLatin1());

    // A request whose answer is missing is sent again.
    rig.send(status);
    QTest::ignoreMessage(QtDebugMsg, "Unexpected response to command: $NLCS, buffer contents: ");
    QCOMPARE(rig.answer(""), QStringList{"responseTimer"});
    QCOMPARE(rig.link->queuedCommands(), QStringList{status});
    QCOMPARE(rig.written(), (status + status).toLatin1());
}

void TestEchosounderSerialReader::measurementFrames_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("complete");

    const QByteArray frame = "$NLRD" + QByteArray(5036, char(0x80));
    QTest::newRow("5041 bytes after the parameters were confirmed") << true << frame << true;
    QTest::newRow("5041 bytes, parameters not confirmed") << false << frame << false;
    QTest::newRow("5041 bytes after line noise") << true << "noise" + frame << true;
    QTest::newRow("5040 bytes") << true << frame.left(5040) << false;
    QTest::newRow("5042 bytes") << true << frame + "x" << false;
    // The total is 5041, but only 5036 bytes remain from $NLRD on, and the length counts from
    // there.
    QTest::newRow("5041 bytes starting with noise") << true << "noise" + frame.left(5036) << false;
    QTest::newRow("no frame") << true << QByteArray("$NLCC,OK*2A\r\n") << false;
}

void TestEchosounderSerialReader::measurementFrames()
{
    QFETCH(bool, confirmed);
    QFETCH(QByteArray, frame);
    QFETCH(bool, complete);

    LinkRig rig;
    QVERIFY(rig.opened);
    const QString parameters = sentence("NLSP,200,300,400");
    const QString ping = sentence("NLTT,0,00000");
    rig.send(parameters);
    // Even without an answer the parameter command leaves the queue. The missing confirmation
    // shows only later, when a frame of the right length is not passed on.
    QCOMPARE(rig.answer(confirmed ? ok : QByteArray()), QStringList());
    QVERIFY(rig.link->queuedCommands().isEmpty());

    rig.send(ping);
    // OK does not finish the ping: it stays in the queue while the link waits for the frame.
    QCOMPARE(rig.answer(ok), QStringList({"measurementTimer", "pollTimer"}));
    QCOMPARE(rig.link->queuedCommands(), QStringList{ping});
    QCOMPARE(rig.written(), (parameters + ping).toLatin1());

    QSignalSpy data(rig.link.get(), &EchosounderSerialReader::completeBinaryData);
    // This looks only at the length from $NLRD on, while complete also needs confirmed parameters:
    // an unconfirmed frame of 5041 bytes repeats the ping but emits no data. Without $NLRD the
    // logged length is that of the whole input, 13 in the last row.
    const bool wellFormed = frame.mid(frame.indexOf("$NLRD")).size() == 5041;
    if (!wellFormed) {
        QTest::ignoreMessage(QtDebugMsg, QString("LENGTH: %1   EXPECTED: 5041")
                                             .arg(frame.indexOf("$NLRD") < 0 ? frame.size()
                                                                             : frame.size() - frame.indexOf("$NLRD"))
                                             .toLatin1()
                                             .constData());
        QTest::ignoreMessage(QtDebugMsg, "Measurement data incorrect!");
    }
    QCOMPARE(rig.measurement(frame), QStringList{"responseTimer"});
    QCOMPARE(data.size(), complete ? 1 : 0);
    if (complete)
        QCOMPARE(data.at(0).at(0).toByteArray(), frame.mid(frame.indexOf("$NLRD")));
    if (wellFormed) {
        // The ping goes out again at once.
        QCOMPARE(rig.link->queuedCommands(), QStringList{ping});
        QCOMPARE(rig.written(), ping.toLatin1());
    } else {
        // The parameters go out again first, the ping follows them.
        QCOMPARE(rig.link->queuedCommands(), QStringList({parameters, ping}));
        QCOMPARE(rig.written(), parameters.toLatin1());
    }
}

// Without a parameter command to send again, only the ping goes out again.
void TestEchosounderSerialReader::rejectedFrameWithoutParameterCommand()
{
    LinkRig rig;
    QVERIFY(rig.opened);
    const QString ping = sentence("NLTT,0,00000");
    rig.send(ping);
    QCOMPARE(rig.answer(ok), QStringList({"measurementTimer", "pollTimer"}));
    QTest::ignoreMessage(QtDebugMsg, "LENGTH: 10   EXPECTED: 5041");
    QTest::ignoreMessage(QtDebugMsg, "Measurement data incorrect!");
    QCOMPARE(rig.measurement("$NLRD,1234"), QStringList{"responseTimer"});
    QCOMPARE(rig.link->queuedCommands(), QStringList{ping});
    QCOMPARE(rig.written(), (ping + ping).toLatin1());
}

void TestEchosounderSerialReader::repeatedFailureGivesUp()
{
    LinkRig rig;
    QVERIFY(rig.opened);
    const QString status = sentence("NLSR,0");
    QSignalSpy received(rig.link.get(), &EchosounderSerialReader::receivedMessage);
    QSignalSpy failed(rig.link.get(), &EchosounderSerialReader::commandExecutionFailed);
    rig.send(status);
    // The first two failures each lead to another send; the third ends the attempts, so the
    // command is written three times in all.
    QCOMPARE(rig.answer(fail), QStringList{"responseTimer"});
    QCOMPARE(rig.answer(fail), QStringList{"responseTimer"});
    QCOMPARE(failed.size(), 0);
    QCOMPARE(rig.answer(fail), QStringList());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), status);
    QVERIFY(rig.link->queuedCommands().isEmpty());
    QCOMPARE(rig.written(), (status + status + status).toLatin1());

    QList<QByteArray> messages;
    for (const QList<QVariant>& args : qAsConst(received))
        messages << args.at(0).toByteArray();
    // Each failure answer is passed on, and a no-response message follows it only when the command
    // is sent again.
    QCOMPARE(messages, QList<QByteArray>({fail, noResponse, fail, noResponse, fail}));
}

void TestEchosounderSerialReader::communicationProblemAndFix()
{
    LinkRig rig;
    QVERIFY(rig.opened);
    QSignalSpy problem(rig.link.get(), &EchosounderSerialReader::sensorCommunicationProblem);
    QSignalSpy fixed(rig.link.get(), &EchosounderSerialReader::sensorCommunicationFixed);
    const QString status = sentence("NLSR,0");
    rig.send(status);
    // Silence and unreadable text count alike: the third unusable answer in a row raises the
    // problem signal and drops the command.
    rig.answer("");
    rig.answer("garbage\r\n");
    QCOMPARE(problem.size(), 0);
    QCOMPARE(rig.answer(""), QStringList());
    QCOMPARE(problem.size(), 1);
    QVERIFY(rig.link->queuedCommands().isEmpty());

    rig.send(status);
    QCOMPARE(rig.answer("$NLCS,1*4C\r\n"), QStringList());
    QCOMPARE(problem.size(), 1);
    QCOMPARE(fixed.size(), 1);
    // The fixed signal marks the change back to working, so a second good answer does not raise it
    // again.
    rig.send(status);
    rig.answer("$NLCS,1*4C\r\n");
    QCOMPARE(fixed.size(), 1);
}

void TestEchosounderSerialReader::portTest_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<bool>("result");

    const QByteArray status("$NLCS,1*4C\r\n");
    QTest::newRow("3 sent, 2 answered") << QList<QByteArray>{status, status, ""} << true;
    QTest::newRow("3 sent, 1 answered") << QList<QByteArray>{status, "", ""} << false;
    QTest::newRow("3 sent, 3 answered") << QList<QByteArray>{status, status, status} << true;
}

void TestEchosounderSerialReader::portTest()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(bool, result);

    LinkRig rig;
    QVERIFY(rig.opened);
    QSignalSpy finished(rig.link.get(), &EchosounderSerialReader::onDemandPortTestingFinished);
    rig.link->startPortTest();
    QVERIFY(rig.link->isPortTestRunning());
    int number = 0;
    for (const QByteArray& answer : answers) {
        // An unanswered command stays queued and is sent again, and the repeat counts as one of
        // the three sends. In the row with one answer, NLSR,0 is answered, NLSR,1 meets silence
        // twice, and the test ends with 1 of 3.
        if (rig.link->queuedCommands().isEmpty())
            rig.send(sentence(QString("NLSR,%1").arg(number++)));
        QCOMPARE(finished.size(), 0);
        rig.answer(answer);
    }
    QCOMPARE(finished.size(), 1);
    QVERIFY(!rig.link->isPortTestRunning());
    QCOMPARE(rig.link->portTestResult(), result);
}

// The macro runs the slots under a QCoreApplication, so no display is needed; the moc file is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestEchosounderSerialReader)
#include "tst_echosounderserialreader.moc"
