/*
 * Steps the pinging states and does the board work they ask for. Switching a channel on or asking
 * for a single ping wakes the idle state; from then on pingTimer and the states themselves drive
 * the transitions. Channel parameters are only stored and flagged by their slot, and go to the
 * board when that channel's next ping starts. Uploaded samples leave as frames through
 * recievedBinaryMessage.
 */
#include "echogram/transceiver/EchosounderSPI_Controller.h"

#include <QDateTime>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include "core/ThreadStart.h"
#include "core/WatchdogSingletonWrapper.h"
#include "echogram/transceiver/EmptyWaitState.h"
#include "echogram/transceiver/IdleState.h"
#include "echogram/transceiver/TB407_SPI_Device.h"

namespace {

// Shared by every controller.
QThread* sharedThread = nullptr;
// Starts at 1 because startSequencedSinglePing switches before it pings, which makes channel
// number 0 the first one used.
int sequencedChannel = 1;
qint64 lastPingFinished = 0;
bool pingFinishedBefore = false;
EchosounderSPI_Controller::Clock pingClock = nullptr;

const int parameterInterval = 5000;
const int muteCheckDelay = 3;
const int additionalDataAttempts = 5;
const int pingFinishedSpacing = 301;
const int channel2FrequencyOffset = 1000;

qint64 now()
{
    return pingClock ? pingClock() : QDateTime::currentMSecsSinceEpoch();
}

// Keeps the low 16 bits, low byte first: 1500 (0x05DC) becomes DC 05, and -1 becomes FF FF.
void appendWord(QByteArray& out, int value)
{
    char bytes[2];
    qToLittleEndian(quint16(value & 0xFFFF), bytes);
    out.append(bytes, 2);
}

} // namespace

EchosounderSPI_Controller::EchosounderSPI_Controller(QObject* parent)
    : QObject(parent)
    , pingTimer(new QTimer(this))
    , parameterTimer(new QTimer(this))
    , muteTimer(new QTimer(this))
    , state(new IdleState(this))
{
    pingTimer->setObjectName(QStringLiteral("pingTimer"));
    pingTimer->setSingleShot(true);
    connect(pingTimer, &QTimer::timeout, this, &EchosounderSPI_Controller::goToNextPingingState);
    parameterTimer->setObjectName(QStringLiteral("parameterTimer"));
    parameterTimer->setInterval(parameterInterval);
    connect(parameterTimer, &QTimer::timeout, this, &EchosounderSPI_Controller::updateParamsTimerTimeout);
    // Runs for the controller's whole life: each timeout flags both channels, so their parameters
    // are sent again before the next ping even if nobody changed them.
    parameterTimer->start();
    muteTimer->setObjectName(QStringLiteral("muteTimer"));
    muteTimer->setSingleShot(true);
    muteTimer->setTimerType(Qt::PreciseTimer);
    muteTimer->setInterval(muteCheckDelay);
    connect(muteTimer, &QTimer::timeout, this, &EchosounderSPI_Controller::checkMuted);
}

EchosounderSPI_Controller::~EchosounderSPI_Controller()
{
    delete transceiver;
    delete state;
    if (sharedThread && sharedThread->isRunning())
        sharedThread->quit();
}

void EchosounderSPI_Controller::setClock(Clock source)
{
    pingClock = source;
}

void EchosounderSPI_Controller::setBoard(TB407_SPI_Device* board)
{
    transceiver = board;
}

const EchosounderSPI_Controller::ChannelParameters& EchosounderSPI_Controller::parameters(int channelNumber) const
{
    return channelNumber == 0 ? channel1 : channel2;
}

int EchosounderSPI_Controller::measurementExpectedLength(int channelNumber) const
{
    return channelNumber == 1 ? expectedLength1 : expectedLength2;
}

void EchosounderSPI_Controller::channelSetParameters(int channelNumber, int frequency, int pulseWidth, int outputPower,
                                                     int gain, int startingPosition, int numberOfPoints,
                                                     int samplingResolutin, int ultrasonicSpeed, int rangeIndex,
                                                     int capacitor)
{
    // Replaces the whole set at once and leaves the board alone, so a ping under way keeps the
    // settings it started with.
    ChannelParameters& p = channelNumber == 0 ? channel1 : channel2;
    p = ChannelParameters{frequency,      pulseWidth, outputPower, gain, startingPosition, numberOfPoints,
                          samplingResolutin, ultrasonicSpeed, rangeIndex, capacitor};
    (channelNumber == 0 ? pinging.parametersChanged1 : pinging.parametersChanged2) = true;
}

void EchosounderSPI_Controller::setTransducerMeasurementOnOff(bool on_off_state, int channel_number)
{
    (channel_number == 0 ? pinging.measurementOn1 : pinging.measurementOn2) = on_off_state;
    // Only the idle state needs a push. Any other state is already on its way to a transition,
    // where the new flag is read.
    if (dynamic_cast<IdleState*>(state))
        goToNextPingingState();
    if (!pinging.measurementOn1 && !pinging.measurementOn2)
        muteTimer->start();
}

// Looks at the flags again after the short delay, because a channel may have been switched on or a
// single ping requested since the timer was started. In that case no confirmation is sent.
void EchosounderSPI_Controller::checkMuted()
{
    if (!pinging.measurementOn1 && !pinging.measurementOn2 && !pinging.singlePing1 && !pinging.singlePing2)
        emit muteConfirmed(true);
}

void EchosounderSPI_Controller::startSinglePing(int ch_number)
{
    (ch_number == 0 ? pinging.singlePing1 : pinging.singlePing2) = true;
    // Outside idle the request just stays in its flag for the states to pick up, and no mute
    // signal is sent.
    if (!dynamic_cast<IdleState*>(state))
        return;
    emit muteConfirmed(false);
    muteTimer->start();
    goToNextPingingState();
}

void EchosounderSPI_Controller::startSequencedSinglePing()
{
    sequencedChannel = sequencedChannel == 0 ? 1 : 0;
    startSinglePing(sequencedChannel);
}

void EchosounderSPI_Controller::setPingingMultiplexed(bool is_muxed)
{
    pinging.multiplexed = is_muxed;
}

void EchosounderSPI_Controller::setUseWaitState(bool v)
{
    pinging.useWaitState = v;
}

void EchosounderSPI_Controller::setDelayTime(int delay)
{
    delayTime = delay;
}

void EchosounderSPI_Controller::setMeasurementExpectedLength(int measurementExpectedLength, int ch_number)
{
    (ch_number == 1 ? expectedLength1 : expectedLength2) = measurementExpectedLength;
}

void EchosounderSPI_Controller::readAdditionalData()
{
    if (!transceiver)
        return;
    QByteArray data;
    // Stops at the first good read. After five failed ones the data of the last attempt is still
    // emitted, so a receiver cannot tell success from the signal alone.
    for (int attempt = 0; attempt < additionalDataAttempts; ++attempt) {
        bool ok = false;
        data = transceiver->readAdditionalData(&ok);
        if (ok)
            break;
    }
    emit receivedAdditionalData(data);
}

void EchosounderSPI_Controller::resetTransceiver()
{
    emit transceiverResetSignal(transceiver && transceiver->resetBoard());
}

void EchosounderSPI_Controller::updateParamsTimerTimeout()
{
    pinging.parametersChanged1 = true;
    pinging.parametersChanged2 = true;
}

// The old state must outlive nextState, and the local pointer is needed because execute may call
// this method again. If A leads to B and B moves on to C at once, the inner call deletes B, the
// outer one then deletes A, and state already points to C.
void EchosounderSPI_Controller::goToNextPingingState()
{
    AbstractPingingState* previous = state;
    state = previous->nextState();
    state->execute();
    delete previous;
}

AbstractPingingState* EchosounderSPI_Controller::wrapped(AbstractPingingState* next)
{
    return pinging.useWaitState ? new EmptyWaitState(this, next) : next;
}

// Clears the flag before sending, so a change flagged later is kept for the following ping. The
// signal goes out even without a board.
void EchosounderSPI_Controller::updateSensorParamaters(int channelNumber)
{
    (channelNumber == 0 ? pinging.parametersChanged1 : pinging.parametersChanged2) = false;
    const ChannelParameters& p = parameters(channelNumber);
    if (transceiver) {
        transceiver->sendChannelParameters(channelNumber == 0 ? 0 : 1, p.frequency, p.pulseWidth, p.outputPower, p.gain,
                                           p.startingPosition, p.numberOfPoints, p.samplingResolution,
                                           p.ultrasonicSpeed, p.capacitor);
    }
    emit sensorParametersUpdated(channelNumber, p.frequency, p.pulseWidth, p.outputPower, p.gain, p.startingPosition,
                                 p.numberOfPoints, p.samplingResolution, p.ultrasonicSpeed, p.rangeIndex, p.capacitor);
}

// Pending parameters go first so that this ping already uses them. pingStarting is emitted before
// the board is asked, and therefore also when the result is false.
bool EchosounderSPI_Controller::startPingCh1()
{
    if (pinging.parametersChanged1)
        updateSensorParamaters(0);
    emit pingStarting();
    return transceiver && transceiver->startPing(0);
}

bool EchosounderSPI_Controller::startPingCh2()
{
    if (pinging.parametersChanged2)
        updateSensorParamaters(1);
    emit pingStarting();
    return transceiver && transceiver->startPing(1);
}

bool EchosounderSPI_Controller::startPingBoth()
{
    if (pinging.parametersChanged1)
        updateSensorParamaters(0);
    if (pinging.parametersChanged2)
        updateSensorParamaters(1);
    emit pingStarting();
    // -1 addresses both channels in one start, after each has received its own pending parameters.
    return transceiver && transceiver->startPing(-1);
}

void EchosounderSPI_Controller::startPingTimer()
{
    pingTimer->start(delayTime);
}

// Drops finishes that follow the previous one by less than 301 ms. The time is stored even for a
// dropped one: after 1000, a finish at 1200 is dropped, and so is one at 1400, being only 200 ms
// later. A clock that has stepped back also drops one finish, then counting goes on from the new
// time.
void EchosounderSPI_Controller::reportPingFinished()
{
    const qint64 time = now();
    if (!pingFinishedBefore || (time >= lastPingFinished && time - lastPingFinished >= pingFinishedSpacing))
        emit pingFinished();
    pingFinishedBefore = true;
    lastPingFinished = time;
}

void EchosounderSPI_Controller::ch1UploadData()
{
    emit pingFinished();
    uploadData(0);
}

void EchosounderSPI_Controller::ch2UploadData()
{
    // In multiplexed mode with channel 1 measuring, ch1UploadData reports the finish, so a second
    // signal here would count one ping twice.
    if (!(pinging.multiplexed && pinging.measurementOn1))
        emit pingFinished();
    uploadData(1);
}

void EchosounderSPI_Controller::uploadData(int channelNumber)
{
    bool ok = false;
    const QByteArray samples = transceiver ? transceiver->uploadMeasurement(channelNumber, &ok) : QByteArray();
    // A failed upload, or no board at all, yields no frame. The channel's parameters are flagged
    // instead, so they are sent again before its next ping.
    if (!ok) {
        (channelNumber == 0 ? pinging.parametersChanged1 : pinging.parametersChanged2) = true;
        return;
    }
    const int offset = channelNumber == 0 ? 0 : channel2FrequencyOffset;
    emit recievedBinaryMessage(measurementFrame(parameters(channelNumber), offset, samples), channelNumber);
}

// The samples begin at byte 36: 6 bytes of text, 4 for the two fixed words, 18 for the nine values
// and 8 zero bytes. A receiver that reads by position depends on this order.
QByteArray EchosounderSPI_Controller::measurementFrame(const ChannelParameters& p, int frequencyOffset,
                                                       const QByteArray& samples) const
{
    QByteArray frame("$NLRD,");
    appendWord(frame, 0xFFFF);
    appendWord(frame, 0);
    for (int value : {p.frequency + frequencyOffset, p.pulseWidth, p.outputPower, p.gain, p.startingPosition,
                      p.numberOfPoints, p.samplingResolution, p.ultrasonicSpeed, 65})
        appendWord(frame, value);
    frame.append(8, '\0');
    frame.append(samples);
    return frame;
}

// Later controllers reuse the running thread, so the watchdog registration happens only when the
// thread is started. openDevice is called directly, on the caller's thread, after the move.
int EchosounderSPI_Controller::startControllerThread()
{
    if (!sharedThread) {
        sharedThread = new QThread;
        sharedThread->setObjectName(QStringLiteral("HDX200 SPI thread"));
        QObject::connect(sharedThread, &QThread::finished, sharedThread,
                         [] { WatchdogSingletonWrapper::instance()->unregisterThread(sharedThread); });
    }
    // Without its thread the controller stays on the GUI thread, unwatched; the next call tries the thread again.
    if (!sharedThread->isRunning()) {
        if (!ThreadStart::start(sharedThread, sharedThread->objectName(), QThread::HighestPriority,
                                QStringLiteral("the transceiver is driven on the GUI thread")))
            return transceiver ? transceiver->openDevice(-1, -1, -1, -1, -1) : 0;
        WatchdogSingletonWrapper::instance()->registerThread(sharedThread, 1000, 10000, sharedThread->objectName());
    }
    // Qt refuses to move an object that has a parent, so the board is detached first. The same
    // rule means the controller itself must have been created without a parent; its timers are
    // children and move along with it.
    if (transceiver)
        transceiver->setParent(nullptr);
    moveToThread(sharedThread);
    if (transceiver)
        transceiver->moveToThread(sharedThread);
    return transceiver ? transceiver->openDevice(-1, -1, -1, -1, -1) : 0;
}
