/*
 * Turns a converter channel's raw count into a rail voltage. The three rail methods pass their
 * channel and factor through readRail() to readChannel(), which opens the file anew on each call,
 * so no reading is cached.
 */
#include "core/SupplyVoltageReader.h"

#include <QFile>

#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"

SupplyVoltageReader::SupplyVoltageReader()
    : step(3.3f / 4095)
    , channel24V(QStringLiteral("11"))
    , factor24V(12.0204086f)
    , channel5V(QStringLiteral("10"))
    , factor5V(2.0f)
    , channel3V3(QStringLiteral("6"))
    , factor3V3(1.3316327f)
    , pathPrefix(QStringLiteral("/sys/bus/iio/devices/iio:device0/in_voltage"))
    , pathSuffix(QStringLiteral("_raw"))
{
}

SupplyVoltageReader::~SupplyVoltageReader() = default;

void SupplyVoltageReader::update()
{
}

float SupplyVoltageReader::read24V()
{
    return readRail(channel24V, factor24V);
}

float SupplyVoltageReader::read5V()
{
    return readRail(channel5V, factor5V);
}

float SupplyVoltageReader::read3V3()
{
    return readRail(channel3V3, factor3V3);
}

float SupplyVoltageReader::readRail(const QString& channel, float factor)
{
    // A count of 3102 on channel 10 is about 2.5 V, and times 2.0 about 5.0 V. An override of
    // readChannel() feeds all three rails.
    return readChannel(channel) * factor;
}

float SupplyVoltageReader::readChannel(const QString& channel)
{
    if (!SystemInformation::instance()->isLinux)
        return 0;
    QFile file(PlatformLayer::path(pathPrefix + channel + pathSuffix));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const int count = file.readAll().trimmed().toInt(&ok);
    return ok ? count * step : 0;
}
