#ifndef TB407_SPI_DEVICE_H
#define TB407_SPI_DEVICE_H

#include "echogram/transceiver/SPI_Device.h"

// The two-channel echosounder transceiver board on the SPI bus. Every operation is one frame of 16-bit
// words whose answer carries acknowledge words:
// | command word | parameter or filler words ... | filler FF FF |   (parameters low byte first)
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class TB407_SPI_Device : public SPI_Device
{
    Q_OBJECT
public:
    TB407_SPI_Device(int deviceNumber, QString devicePath, QObject* parent = nullptr);

    // 1 or 2; any other value is refused.
    void setESChannel(int channel);
    int esChannel() const { return channel; }

    bool resetBoard();
    // Mode 0 pings transducer 1, mode 1 transducer 2, any other mode both.
    bool startPing(int mode);
    // Channel 0 addresses transducer 1, any other channel transducer 2.
    bool sendChannelParameters(int channel, int frequency, int pulseWidth, int outputPower, int gain,
                               int startingPosition, int numberOfPoints, int samplingResolution, int ultrasonicSpeed,
                               int capacitor);
    // Channel 1 uploads transducer 2, any other channel transducer 1: two bytes per point, all zero when
    // the answer is not acknowledged.
    QByteArray uploadMeasurement(int channel, bool* ok);
    QByteArray readAdditionalData(bool* ok);

    int pointsTransducer1() const { return points1; }
    int pointsTransducer2() const { return points2; }
    int startingPositionTransducer1() const { return start1; }
    int startingPositionTransducer2() const { return start2; }

private:
    enum Command { Filler, StartPing1, Parameters1, Upload1, StartPing2, Parameters2, Upload2, AdditionalData, Reset };
    enum Acknowledge { Done, Unused1, UploadEnd, UploadStart, AdditionalEnd, AdditionalStart };

    QByteArray upload(Command command, int words, Acknowledge first, Acknowledge last, bool* ok, bool report);
    static QByteArray word(int value);

    QVector<QByteArray> commandWords;
    QVector<QByteArray> acknowledgeWords;
    int channel = 1;
    int points1 = 2500;
    int points2 = 2500;
    int start1 = 0;
    int start2 = 0;
    int additionalDataWords = 5;
};

#endif // TB407_SPI_DEVICE_H
