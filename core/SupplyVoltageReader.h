#ifndef SUPPLYVOLTAGEREADER_H
#define SUPPLYVOLTAGEREADER_H

#include <QString>

// Reads the board's three supply rails from the converter's IIO files
// "/sys/bus/iio/devices/iio:device0/in_voltage<channel>_raw" (below the platform layer's root): a rail is
// the raw count x the volts of one count x the rail's divider factor. Only a "LINUX" unit reads; a missing
// or unreadable file, and any other unit, gives 0.
class SupplyVoltageReader
{
public:
    SupplyVoltageReader();
    virtual ~SupplyVoltageReader();

    virtual void update();
    virtual float read24V();
    virtual float read5V();
    virtual float read3V3();
    // The raw count of a converter channel, in volts (no divider); 0 when it cannot be read.
    virtual float readChannel(const QString& channel);
    bool isAvailable() const { return true; }

private:
    float readRail(const QString& channel, float factor);

    float step;
    QString channel24V;
    float factor24V;
    QString channel5V;
    float factor5V;
    QString channel3V3;
    float factor3V3;
    QString pathPrefix;
    QString pathSuffix;
};

#endif // SUPPLYVOLTAGEREADER_H
