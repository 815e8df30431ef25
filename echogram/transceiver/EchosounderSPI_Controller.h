#ifndef ECHOSOUNDERSPI_CONTROLLER_H
#define ECHOSOUNDERSPI_CONTROLLER_H

#include <QByteArray>
#include <QObject>

class AbstractPingingState;
class QTimer;
class TB407_SPI_Device;

// Runs the two-channel transceiver board: keeps both channels' parameters, lets the pinging states decide
// which channel pings next and when samples are uploaded, and turns each upload into a measurement frame
// (16-bit values low byte first):
// | "$NLRD," | FF FF | 00 00 | freq | pulse | power | gain | start | points | resolution | speed | 65 | 8 x 00 | samples |
// Channel 1 is channel number 0, channel 2 any other number; channel 2's frame carries frequency + 1000.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class EchosounderSPI_Controller : public QObject
{
    Q_OBJECT
public:
    struct ChannelParameters
    {
        int frequency = 0;
        int pulseWidth = 300;
        int outputPower = 400;
        int gain = 1;
        int startingPosition = 0;
        int numberOfPoints = 2500;
        int samplingResolution = 1;
        int ultrasonicSpeed = 1500;
        int rangeIndex = 0;
        int capacitor = 0;
    };

    // What the pinging states read and change.
    struct PingingFlags
    {
        bool measurementOn1 = false;
        bool measurementOn2 = false;
        bool singlePing1 = false;
        bool singlePing2 = false;
        bool pinged1 = false;
        bool pinged2 = false;
        bool uploadPending1 = false;
        bool uploadPending2 = false;
        bool parametersChanged1 = false;
        bool parametersChanged2 = false;
        bool multiplexed = false;
        bool useWaitState = false;
        bool idle = false;
    };

    explicit EchosounderSPI_Controller(QObject* parent = nullptr);
    ~EchosounderSPI_Controller() override;

    // The controller owns the board.
    void setBoard(TB407_SPI_Device* board);
    TB407_SPI_Device* board() const { return transceiver; }
    bool isMultiplexed() const { return pinging.multiplexed; }
    const ChannelParameters& parameters(int channelNumber) const;
    int measurementExpectedLength(int channelNumber) const;
    PingingFlags& flags() { return pinging; }
    const AbstractPingingState* currentState() const { return state; }

    // Moves the controller and its board to the shared transceiver thread; the result of opening the bus.
    int startControllerThread();

    // Used by the pinging states.
    bool startPingCh1();
    bool startPingCh2();
    bool startPingBoth();
    void startPingTimer();
    void reportPingFinished();
    void ch1UploadData();
    void ch2UploadData();
    // The state that follows, put behind a waiting period when the wait state is in use.
    AbstractPingingState* wrapped(AbstractPingingState* next);

    // Where reportPingFinished reads the time (ms); null restores the computer's clock.
    using Clock = qint64 (*)();
    static void setClock(Clock clock);

signals:
    void recievedBinaryMessage(QByteArray message, int ch_number);
    void sensorParametersUpdated(int channelNumber, int frequency, int pulseWidth, int outputPower, int gain,
                                 int startingPosition, int numberOfPoints, int samplingResolution, int ultrasonicSpeed,
                                 int rangeIndex, int capacitor);
    void receivedAdditionalData(QByteArray data);
    void transceiverResetSignal(bool success);
    void pingStarting();
    void pingFinished();
    void muteConfirmed(bool is_muted);

public slots:
    void channelSetParameters(int channelNumber, int frequency, int pulseWidth, int outputPower, int gain,
                              int startingPosition, int numberOfPoints, int samplingResolutin, int ultrasonicSpeed,
                              int rangeIndex, int capacitor);
    void setTransducerMeasurementOnOff(bool on_off_state, int channel_number);
    void startSinglePing(int ch_number);
    void startSequencedSinglePing();
    void setPingingMultiplexed(bool is_muxed);
    void setUseWaitState(bool v);
    void setDelayTime(int delayTime);
    void setMeasurementExpectedLength(int measurementExpectedLength, int ch_number);
    void readAdditionalData();
    void resetTransceiver();
    void goToNextPingingState();

private slots:
    void updateParamsTimerTimeout();
    void checkMuted();

private:
    void updateSensorParamaters(int channelNumber);
    void uploadData(int channelNumber);
    QByteArray measurementFrame(const ChannelParameters& parameters, int frequencyOffset, const QByteArray& samples) const;

    ChannelParameters channel1;
    ChannelParameters channel2;
    int expectedLength1 = 5041;
    int expectedLength2 = 5041;
    TB407_SPI_Device* transceiver = nullptr;
    int delayTime = 1000;
    QTimer* pingTimer;
    QTimer* parameterTimer;
    QTimer* muteTimer;
    AbstractPingingState* state;
    PingingFlags pinging;
};

#endif // ECHOSOUNDERSPI_CONTROLLER_H
