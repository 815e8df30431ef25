/*
 * Runs the transceiver controller against a scripted board and checks the exact order of commands,
 * uploads and signals in each pinging mode. Rig joins the controller to a board whose answer
 * callback logs the ping, parameter and upload commands; signal handlers write to the same log, so
 * one string list shows both sides in sequence. Tests do not wait for time to pass: tick() stands
 * for one expiry of the ping timer and returns what was logged during it. The clock is a global
 * that init() installs and cleanup() removes. Other tests cover mute confirmation, retried reads,
 * reset, report spacing and the pulse generator.
 */
#include <QSignalSpy>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include "NamedChild.h"
#include "ScriptedSpi.h"
#include "echogram/transceiver/ES_pingPulseGenerator.h"
#include "echogram/transceiver/EchosounderSPI_Controller.h"
#include "echogram/transceiver/TB407_SPI_Device.h"

// The transceiver controller's pinging states on a board that answers every frame, stepped by the test
// through the ping timer; the measurement frames it builds; the ping pulse.
class TestEchosounderSpiController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneChannel();
    void measurementFrame();
    void twoChannelsAlternate();
    void multiplexedFinishesOncePerCycle();
    void waitStateAddsADelay();
    void sequencedSinglePings();
    void parametersSentAgainEveryInterval();
    void failedUploadSendsParametersAgain();
    void muteConfirmation();
    void additionalData_data();
    void additionalData();
    void reset();
    void pingFinishedSpacing();
    void pingPulse();
};

namespace {

using Board = ScriptedSpi<TB407_SPI_Device>;

// Global because fakeClock() is a plain function and carries no state of its own; a test moves
// time by assigning to it.
qint64 fakeNow = 0;
qint64 fakeClock()
{
    return fakeNow;
}

// The controller with a board that acknowledges every frame, and a log of what reached the board and
// what the controller reported, in order.
struct Rig
{
    Rig()
    {
        board = new Board(0, "/dev/spidev1.0");
        board->answer = [this](SpiFrame& frame) { return answer(frame); };
        controller.setBoard(board);
        controller.setDelayTime(700);
        QObject::connect(&controller, &EchosounderSPI_Controller::recievedBinaryMessage, &controller,
                         [this](const QByteArray& frame, int channel) {
                             frames << frame;
                             // The number is the channel index from 0, while the command names
                             // count from 1, so frame0 belongs to upload1 and frame1 to upload2.
                             log << QString("frame%1").arg(channel);
                         });
        QObject::connect(&controller, &EchosounderSPI_Controller::pingFinished, &controller,
                         [this] { log << "finished"; });
        // Small uploads: 3 points on channel 1, 2 on channel 2.
        controller.channelSetParameters(0, 200, 300, 400, 3, 10, 3, 1, 1500, 2, 0);
        controller.channelSetParameters(1, 50, 600, 800, 5, 20, 2, 2, 1450, 4, 1);
    }

    // Plays the board for one exchange: logs the command, then overwrites the words after it in
    // place as the reply. Returns 1 for a completed exchange and 0 for a failed one.
    int answer(SpiFrame& frame)
    {
        const QByteArray command = frame.first();
        const bool upload = command == QByteArray("\xED\xFF", 2) || command == QByteArray("\xDD\xFF", 2);
        // A ping of channel 1 alone is two words, command and filler. With the second channel's
        // command between them it is three, and only that size tells pingBoth from ping1.
        if (command == QByteArray("\xEF\xFF", 2))
            log << (frame.size() == 3 ? "pingBoth" : "ping1");
        else if (command == QByteArray("\xDF\xFF", 2))
            log << "ping2";
        else if (command == QByteArray("\xEE\xFF", 2))
            log << "params1";
        else if (command == QByteArray("\xDE\xFF", 2))
            log << "params2";
        else if (upload)
            log << (command.at(0) == char(0xED) ? "upload1" : "upload2");
        // The command is already in the log here, so a failed upload still shows as upload1 or
        // upload2, only without a frame after it.
        if (upload && failUploads)
            return 0;
        // Upload words carry their own position and the command byte, so the 3 points of channel 1
        // are 02 ED, 03 ED and 04 ED. For other commands each word is simply acknowledged with FE
        // FF.
        for (int i = 1; i < frame.size(); ++i)
            frame[i] = upload ? QByteArray(1, char(i)) + command.at(0) : QByteArray("\xFE\xFF", 2);
        if (upload) {
            // The start and end markers replace the words at position 1 and at the end, which is
            // why the data begins with number 2.
            frame[1] = QByteArray("\xFB\xFF", 2);
            frame.last() = QByteArray("\xFC\xFF", 2);
        }
        return 1;
    }

    QTimer* pingTimer() { return namedChild<QTimer>(&controller, "pingTimer"); }

    // The ping timer runs out; returns what happened since the last step.
    QStringList tick()
    {
        log.clear();
        // A missing or stopped timer comes back as text, so a comparison fails with a readable
        // reason, and a test can also expect the resting state by comparing with it.
        if (!pingTimer())
            return {"no ping timer"};
        if (!pingTimer()->isActive())
            return {"timer not running"};
        // Stopped by hand, the timer is active at the next tick only if this step started it
        // again.
        pingTimer()->stop();
        // Invoked by name, which reaches the slot whatever its access. Everything lives in one
        // thread, so the step has run to its end before the log is taken.
        QMetaObject::invokeMethod(&controller, "goToNextPingingState");
        return takeLog();
    }

    // Hands over the log and empties it, so the next check sees only what happens from here on.
    QStringList takeLog()
    {
        const QStringList taken = log;
        log.clear();
        return taken;
    }

    EchosounderSPI_Controller controller;
    Board* board;
    QStringList log;
    QList<QByteArray> frames;
    bool failUploads = false;
};

} // namespace

void TestEchosounderSpiController::init()
{
    fakeNow = 0;
    // Set on the class and not on one object, so it also applies to the controller inside a Rig,
    // and cleanup() has to take it out again.
    EchosounderSPI_Controller::setClock(&fakeClock);
}

void TestEchosounderSpiController::cleanup()
{
    EchosounderSPI_Controller::setClock(nullptr);
}

// Switching a channel on pings at once, without a tick. Each tick then closes the ping in flight
// and starts the next, so an upload comes one step after its ping.
void TestEchosounderSpiController::oneChannel()
{
    Rig rig;
    rig.controller.setTransducerMeasurementOnOff(true, 0);
    QCOMPARE(rig.takeLog(), QStringList({"params1", "ping1"}));
    QCOMPARE(FOUND(rig.pingTimer())->interval(), 700);

    for (int cycle = 0; cycle < 3; ++cycle)
        QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0", "ping1"}));
    QCOMPARE(rig.frames.size(), 3);

    // The ping already out is still uploaded on the next tick, but no new one follows and the
    // timer is not started again.
    rig.controller.setTransducerMeasurementOnOff(false, 0);
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0"}));
    QCOMPARE(rig.tick(), QStringList({"timer not running"}));
}

void TestEchosounderSpiController::measurementFrame()
{
    Rig rig;
    rig.controller.setTransducerMeasurementOnOff(true, 0);
    rig.controller.setTransducerMeasurementOnOff(true, 1);
    // The first tick delivers the frame of channel 1, the second that of channel 2.
    rig.tick();
    rig.tick();
    QCOMPARE(rig.frames.size(), 2);

    // Channel 1: 3 points; channel 2: 2 points and its frequency raised by 1000.
    QCOMPARE(rig.frames.at(0),
             QByteArray::fromHex("244E4C52442C FFFF 0000 C800 2C01 9001 0300 0A00 0300 0100 DC05 4100 0000000000000000"
                                 "02ED 03ED 04ED"));
    // Numbers are 16 bits with the low byte first: 600 is hex 0258 and appears as 58 02, and the
    // raised 50 + 1000 = 1050 is hex 041A and appears as 1A 04.
    QCOMPARE(rig.frames.at(1),
             QByteArray::fromHex("244E4C52442C FFFF 0000 1A04 5802 2003 0500 1400 0200 0200 AA05 4100 0000000000000000"
                                 "02DD 03DD"));
    for (const QByteArray& frame : qAsConst(rig.frames)) {
        // The point count sits at byte 20 of a 36-byte header and each point adds two bytes, so
        // channel 1 gives 36 + 2 * 3 = 42 bytes and channel 2 gives 40.
        const int points = qFromLittleEndian<quint16>(frame.constData() + 20);
        QCOMPARE(frame.size(), 36 + 2 * points);
    }
}

// With both channels on, the next ping goes out before the data of the previous one is fetched, so
// each tick shows the ping of one channel followed by the upload of the other. Parameters precede
// only the first ping of a channel here.
void TestEchosounderSpiController::twoChannelsAlternate()
{
    Rig rig;
    rig.controller.setTransducerMeasurementOnOff(true, 0);
    rig.controller.setTransducerMeasurementOnOff(true, 1);
    QCOMPARE(rig.takeLog(), QStringList({"params1", "ping1"}));
    QCOMPARE(rig.tick(), QStringList({"params2", "ping2", "finished", "upload1", "frame0"}));
    QCOMPARE(rig.tick(), QStringList({"ping1", "finished", "upload2", "frame1"}));
    QCOMPARE(rig.tick(), QStringList({"ping2", "finished", "upload1", "frame0"}));
    QCOMPARE(rig.tick(), QStringList({"ping1", "finished", "upload2", "frame1"}));
}

void TestEchosounderSpiController::multiplexedFinishesOncePerCycle()
{
    Rig rig;
    rig.controller.setPingingMultiplexed(true);
    rig.controller.setTransducerMeasurementOnOff(true, 0);
    QCOMPARE(rig.takeLog(), QStringList({"params1", "ping1"}));
    // Channel 2 joins while a ping of channel 1 alone is out, so the next tick uploads just that
    // one before the first joint ping.
    rig.controller.setTransducerMeasurementOnOff(true, 1);
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0", "params2", "pingBoth"}));
    for (int cycle = 0; cycle < 2; ++cycle)
        QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0", "upload2", "frame1", "pingBoth"}));

    // The last joint ping is still uploaded for both channels, but with one channel left each
    // upload has its own finished, and the next ping is channel 2's alone.
    rig.controller.setTransducerMeasurementOnOff(false, 0);
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0", "finished", "upload2", "frame1", "ping2"}));
}

// The wait state spreads a cycle over two ticks, one that uploads and one that pings. It delays
// the first ping too: switching on only starts the timer.
void TestEchosounderSpiController::waitStateAddsADelay()
{
    Rig rig;
    rig.controller.setUseWaitState(true);
    rig.controller.setTransducerMeasurementOnOff(true, 0);
    QCOMPARE(rig.takeLog(), QStringList());
    QCOMPARE(rig.tick(), QStringList({"params1", "ping1"}));
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0"}));
    QCOMPARE(rig.tick(), QStringList({"ping1"}));

    // Multiplexed, the waiting period does the uploads.
    rig.controller.setPingingMultiplexed(true);
    // A ping of channel 1 is still out here, so it is uploaded alone first and the joint ping
    // comes one tick later.
    rig.controller.setTransducerMeasurementOnOff(true, 1);
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0"}));
    QCOMPARE(rig.tick(), QStringList({"params2", "pingBoth"}));
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0", "upload2", "frame1"}));
}

// Each call makes one ping and the channels take turns: 1, 2, then 1 again, this time without
// parameters because channel 1 already has them.
void TestEchosounderSpiController::sequencedSinglePings()
{
    Rig rig;
    QSignalSpy mute(&rig.controller, &EchosounderSPI_Controller::muteConfirmed);
    rig.controller.startSequencedSinglePing();
    QCOMPARE(rig.takeLog(), QStringList({"params1", "ping1"}));
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0"}));
    QCOMPARE(rig.tick(), QStringList({"timer not running"}));

    rig.controller.startSequencedSinglePing();
    QCOMPARE(rig.takeLog(), QStringList({"params2", "ping2"}));
    QCOMPARE(rig.tick(), QStringList({"finished", "upload2", "frame1"}));

    rig.controller.startSequencedSinglePing();
    QCOMPARE(rig.takeLog(), QStringList({"ping1"}));
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0"}));

    // Each single ping: asked to unmute, unmuted by the state machine, muted again when it rests.
    QCOMPARE(mute.size(), 9);
    // Each ping gives false, false, true, so indices 2, 5 and 8 are the muted ones.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(mute.at(i).at(0).toBool(), i % 3 == 2);
}

void TestEchosounderSpiController::parametersSentAgainEveryInterval()
{
    Rig rig;
    QTimer* parameterTimer = NAMED_CHILD(QTimer, &rig.controller, "parameterTimer");
    QVERIFY(parameterTimer->isActive());
    QCOMPARE(parameterTimer->interval(), 5000);
    QSignalSpy updated(&rig.controller, &EchosounderSPI_Controller::sensorParametersUpdated);

    rig.controller.setTransducerMeasurementOnOff(true, 0);
    rig.controller.setTransducerMeasurementOnOff(true, 1);
    rig.takeLog();
    QCOMPARE(rig.tick(), QStringList({"params2", "ping2", "finished", "upload1", "frame0"}));
    // Stands for one expiry of the 5-second timer. Each channel then gets its parameters again
    // just before its own next ping, after which plain pings resume.
    QMetaObject::invokeMethod(&rig.controller, "updateParamsTimerTimeout");
    QCOMPARE(rig.tick(), QStringList({"params1", "ping1", "finished", "upload2", "frame1"}));
    QCOMPARE(rig.tick(), QStringList({"params2", "ping2", "finished", "upload1", "frame0"}));
    QCOMPARE(rig.tick(), QStringList({"ping1", "finished", "upload2", "frame1"}));

    // Two updates come from the first pings and two from the resend. The signal carries the values
    // as they were set, so channel 2 shows 50 and not the raised 1050 of the measurement frame.
    QCOMPARE(updated.size(), 4);
    QCOMPARE(updated.at(2), QVariantList({0, 200, 300, 400, 3, 10, 3, 1, 1500, 2, 0}));
    QCOMPARE(updated.at(3), QVariantList({1, 50, 600, 800, 5, 20, 2, 2, 1450, 4, 1}));
}

// A failed upload still counts as a finished ping but delivers no frame, and the channel gets its
// parameters again before the next ping.
void TestEchosounderSpiController::failedUploadSendsParametersAgain()
{
    Rig rig;
    rig.controller.setTransducerMeasurementOnOff(true, 0);
    rig.takeLog();
    rig.failUploads = true;
    // Has to be announced before the tick that logs it; the test fails if the message does not
    // come.
    QTest::ignoreMessage(QtDebugMsg, "Data set to 0!");
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "params1", "ping1"}));
    rig.failUploads = false;
    QCOMPARE(rig.tick(), QStringList({"finished", "upload1", "frame0", "ping1"}));
    QCOMPARE(rig.frames.size(), 1);
}

void TestEchosounderSpiController::muteConfirmation()
{
    Rig rig;
    QSignalSpy mute(&rig.controller, &EchosounderSPI_Controller::muteConfirmed);
    QTimer* muteTimer = NAMED_CHILD(QTimer, &rig.controller, "muteTimer");
    rig.controller.setTransducerMeasurementOnOff(true, 0);
    QCOMPARE(mute.size(), 1);
    QCOMPARE(mute.at(0).at(0).toBool(), false);
    QVERIFY(!muteTimer->isActive());

    // Switching off confirms nothing yet. It arms a 3 ms timer, and checkMuted reports true only
    // if no ping is wanted by then.
    rig.controller.setTransducerMeasurementOnOff(false, 0);
    QVERIFY(muteTimer->isActive());
    QCOMPARE(muteTimer->interval(), 3);
    QCOMPARE(muteTimer->timerType(), Qt::PreciseTimer);
    muteTimer->stop();
    QMetaObject::invokeMethod(&rig.controller, "checkMuted");
    QCOMPARE(mute.size(), 2);
    QCOMPARE(mute.at(1).at(0).toBool(), true);

    // A ping still wanted when the check runs keeps it quiet.
    rig.controller.startSinglePing(1);
    QMetaObject::invokeMethod(&rig.controller, "checkMuted");
    QCOMPARE(mute.size(), 2);
}

void TestEchosounderSpiController::additionalData_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QByteArray>("data");

    // A failed read is repeated up to five reads in all: two failures lead to a third read, while
    // nine outlast all five and ten zero bytes are delivered.
    QTest::newRow("first read") << 0 << 1 << QByteArray::fromHex("020D 030D 040D 050D 060D");
    QTest::newRow("third read") << 2 << 3 << QByteArray::fromHex("020D 030D 040D 050D 060D");
    QTest::newRow("every read fails") << 9 << 5 << QByteArray(10, '\0');
}

void TestEchosounderSpiController::additionalData()
{
    QFETCH(int, failures);
    QFETCH(int, reads);
    QFETCH(QByteArray, data);

    Rig rig;
    int attempts = 0;
    rig.board->answer = [&](SpiFrame& frame) {
        if (++attempts <= failures)
            return 0;
        // The frame has eight words: command, start marker, five data words numbered 2 to 6, and
        // end marker.
        for (int i = 1; i < frame.size(); ++i)
            frame[i] = QByteArray(1, char(i)) + char(0x0D);
        frame[1] = QByteArray("\xF9\xFF", 2);
        frame.last() = QByteArray("\xFA\xFF", 2);
        return 1;
    };
    QSignalSpy received(&rig.controller, &EchosounderSPI_Controller::receivedAdditionalData);
    rig.controller.readAdditionalData();
    QCOMPARE(attempts, reads);
    // One signal for each request, also when no read succeeded.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toByteArray(), data);
}

void TestEchosounderSpiController::reset()
{
    Rig rig;
    QSignalSpy reset(&rig.controller, &EchosounderSPI_Controller::transceiverResetSignal);
    rig.controller.resetTransceiver();
    // With no answer callback nothing acknowledges the frame, yet it is still recorded as sent.
    rig.board->answer = nullptr;
    rig.controller.resetTransceiver();
    QCOMPARE(reset.size(), 2);
    QCOMPARE(reset.at(0).at(0).toBool(), true);
    QCOMPARE(reset.at(1).at(0).toBool(), false);
    // The two resets are the whole list, so building the Rig and setting its parameters wrote
    // nothing to the board.
    QCOMPARE(rig.board->sent, QStringList({"00 FF FF FF", "00 FF FF FF"}));
}

void TestEchosounderSpiController::pingFinishedSpacing()
{
    EchosounderSPI_Controller controller;
    QSignalSpy finished(&controller, &EchosounderSPI_Controller::pingFinished);
    // 1300 is 300 after 1000 and stays silent; 1601 is 301 after 1300 and reports. 1801 is only
    // 200 after that report but 301 after the silent call at 1500, so it reports too: the
    // reference is the previous call, not the previous report.
    const QList<qint64> times{1000, 1300, 1601, 1500, 1801, 2102};
    QList<int> counts;
    for (qint64 time : times) {
        fakeNow = time;
        controller.reportPingFinished();
        counts << finished.size();
    }
    // The first call reports; then only 301 ms or more after the previous call, never backwards in time.
    QCOMPARE(counts, QList<int>({1, 1, 2, 2, 3, 4}));
}

// A request starts a 20 ms delay. Its expiry raises the pulse and sets 25 ms for the width, and
// the next expiry lowers it again.
void TestEchosounderSpiController::pingPulse()
{
    ES_pingPulseGenerator generator;
    QTimer* timer = NAMED_CHILD(QTimer, &generator, "pulseTimer");
    QSignalSpy changed(&generator, &ES_pingPulseGenerator::pingPulseStateChanged);

    generator.pingRequestSent(5000);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 20);
    QCOMPARE(changed.size(), 0);

    timer->stop();
    QMetaObject::invokeMethod(&generator, "pingTimerTimeout");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 25);

    timer->stop();
    QMetaObject::invokeMethod(&generator, "pingTimerTimeout");
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QVERIFY(!generator.pulseState());
}

// The timers need an application object but no window, so a main without GUI is enough.
QTEST_GUILESS_MAIN(TestEchosounderSpiController)
#include "tst_echosounderspicontroller.moc"
