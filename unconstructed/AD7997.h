#ifndef AD7997_H
#define AD7997_H

#include <QString>

// The board's eight-channel analogue-to-digital converter, reached on a "LINUX" unit through its kernel
// driver's files "/sys/bus/iio/devices/iio:device1/" below the platform layer's root: a channel reads
// in_voltage<n>_raw x in_voltage_scale (millivolts per count) / 1000 x the divider of the rail on it.
// On any other unit nothing is touched: the channels read 24.0, 5.5, 5.0, 5.0, 3.3, 0, 0 and 0 V, and every
// operation succeeds.
class AD7997
{
public:
    AD7997();
    virtual ~AD7997();

    // The rail on the channel in volts; 0 when the driver's files cannot be read.
    float readChannel0(float divider);
    float readChannel1(float divider);
    float readChannel2(float divider);
    float readChannel3(float divider);
    float readChannel4(float divider);
    float readChannel5(float divider);
    float readChannel6(float divider);
    float readChannel7(float divider);

    // Whether the channel takes part in the converter's conversion cycle; false when it cannot be set.
    bool enableChannel0(bool enabled);
    bool enableChannel1(bool enabled);
    bool enableChannel2(bool enabled);
    bool enableChannel3(bool enabled);
    bool enableChannel4(bool enabled);
    bool enableChannel5(bool enabled);
    bool enableChannel6(bool enabled);
    bool enableChannel7(bool enabled);

    // The conversion cycle's rate; false when it cannot be set.
    bool setSamplingFrequency(int hertz);
    // Starts or stops the driver's sample buffer; false when it cannot be set.
    bool setBufferEnabled(bool enabled);
    // The length of the driver's sample buffer; 0 when it cannot be read.
    int readBufferLength();
    // Writes a driver attribute, such as "events/in_voltage0_thresh_rising_value"; false when it cannot.
    bool writeAttribute(const QString& attribute, const QString& value);

private:
    float readChannel(int channel, float divider);
    bool enableChannel(int channel, bool enabled);
};

#endif // AD7997_H
