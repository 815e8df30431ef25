#ifndef VP1_SPI_DEVICE_H
#define VP1_SPI_DEVICE_H

#include "echogram/transceiver/SPI_Device.h"

// A Doppler speed log on the SPI bus, exchanged in fixed 50-byte frames:
// sync  | 21 01 | 0 ... |
// read  | 4B | 0 ... |      answer: marker AA at byte 26 (base 0) or 27 (base 1), then int32 LE readings
// write | 21 02 | factor 1 x 100 (24 bits, MSB first) | factor 2 x 100 (24 bits, MSB first) | 0 ... |
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class VP1_SPI_Device : public SPI_Device
{
    Q_OBJECT
public:
    VP1_SPI_Device(int deviceNumber, QString devicePath, QObject* parent = nullptr);

    int syncDevice();
    bool readData();
    int writeFactors();
    void setFactors(float factor1, float factor2);
    // Reads the device first, so that the second factor written back is the device's own.
    void setFactor1(float factor1);

    float reading1() const { return first; }
    float reading2() const { return secondReading; }
    float reading3() const { return third; }
    float reading6() const { return sixth; }
    float factor1() const { return firstFactor; }
    float factor2() const { return secondFactor; }
    bool isReadingValid() const { return valid; }
    void setReading3(float value) { third = value; }

private:
    static const int frameLength = 50;
    static SpiFrame frame(const QByteArray& start);

    float first = 0;
    bool valid = false;
    float secondReading = 0;
    float third = 0;
    float firstFactor = 0;
    float secondFactor = 0;
    float sixth = 0;
};

#endif // VP1_SPI_DEVICE_H
