/*
 * Reads and sets an analogue-to-digital converter through the attribute files of the Linux IIO
 * subsystem. The numbered channel methods pass their number to one shared reader or switch, which
 * builds the attribute name from it. Off Linux no file is touched: channels give fixed readings,
 * the buffer length is 0 and writes report success. On Linux a failed read is logged and becomes
 * 0.
 */
#include "unconstructed/AD7997.h"

#include <QDebug>
#include <QFile>

#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"

namespace {
// What the converter reads where there is no board.
constexpr float fixedReadings[8] = {24.0f, 5.5f, 5.0f, 5.0f, 3.3f, 0.0f, 0.0f, 0.0f};

// Any Linux counts as the board, so a Linux machine without the device gets failed reads, not the
// fixed readings.
bool onBoard()
{
    return SystemInformation::instance()->isLinux;
}

// The attribute is relative to the device folder and may name a subfolder, as in "buffer/enable".
// The converter has to be registered as device1.
QString attributePath(const QString& attribute)
{
    return PlatformLayer::path(QStringLiteral("/sys/bus/iio/devices/iio:device1/") + attribute);
}

// The attribute's number; false (logged) when the file cannot be read or holds no number.
bool readNumber(const QString& attribute, double* number)
{
    const QString path = attributePath(attribute);
    QFile file(path);
    bool ok = file.open(QIODevice::ReadOnly);
    // The conversion reuses ok, so empty or non-numeric text fails just as an unopened file does.
    // If the open fails, the caller's number stays as it was.
    if (ok)
        *number = file.readAll().trimmed().toDouble(&ok);
    if (!ok)
        qDebug().noquote() << "AD7997 - cannot read " + path;
    return ok;
}
}

AD7997::AD7997() = default;

AD7997::~AD7997() = default;

// The channel must be 0 to 7, since it indexes the fixed readings unchecked. A result of 0 can
// mean a failed read as well as zero volts.
float AD7997::readChannel(int channel, float divider)
{
    // Fixed readings are returned as they stand, without applying the divider.
    if (!onBoard())
        return fixedReadings[channel];
    double count = 0;
    double millivoltsPerCount = 0;
    // The scale has no channel number in its name: one value serves all channels. It is not read
    // if the count already failed.
    if (!readNumber(QStringLiteral("in_voltage%1_raw").arg(channel), &count)
        || !readNumber(QStringLiteral("in_voltage_scale"), &millivoltsPerCount))
        return 0;
    // The divider is the factor that undoes an external voltage divider: a count of 500 at 2 mV
    // per count is 1000 mV, or 1 V, and a divider of 11 makes it 11 V.
    return float(count * millivoltsPerCount / 1000.0 * double(divider));
}

// Selects whether the channel is part of buffered captures; IIO refuses this change while the
// buffer is running, so channels are chosen before setBufferEnabled(true).
bool AD7997::enableChannel(int channel, bool enabled)
{
    return writeAttribute(QStringLiteral("scan_elements/in_voltage%1_en").arg(channel),
                          enabled ? QStringLiteral("1") : QStringLiteral("0"));
}

float AD7997::readChannel0(float divider) { return readChannel(0, divider); }
float AD7997::readChannel1(float divider) { return readChannel(1, divider); }
float AD7997::readChannel2(float divider) { return readChannel(2, divider); }
float AD7997::readChannel3(float divider) { return readChannel(3, divider); }
float AD7997::readChannel4(float divider) { return readChannel(4, divider); }
float AD7997::readChannel5(float divider) { return readChannel(5, divider); }
float AD7997::readChannel6(float divider) { return readChannel(6, divider); }
float AD7997::readChannel7(float divider) { return readChannel(7, divider); }

bool AD7997::enableChannel0(bool enabled) { return enableChannel(0, enabled); }
bool AD7997::enableChannel1(bool enabled) { return enableChannel(1, enabled); }
bool AD7997::enableChannel2(bool enabled) { return enableChannel(2, enabled); }
bool AD7997::enableChannel3(bool enabled) { return enableChannel(3, enabled); }
bool AD7997::enableChannel4(bool enabled) { return enableChannel(4, enabled); }
bool AD7997::enableChannel5(bool enabled) { return enableChannel(5, enabled); }
bool AD7997::enableChannel6(bool enabled) { return enableChannel(6, enabled); }
bool AD7997::enableChannel7(bool enabled) { return enableChannel(7, enabled); }

bool AD7997::setSamplingFrequency(int hertz)
{
    return writeAttribute(QStringLiteral("sampling_frequency"), QString::number(hertz));
}

bool AD7997::setBufferEnabled(bool enabled)
{
    return writeAttribute(QStringLiteral("buffer/enable"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
}

int AD7997::readBufferLength()
{
    double length = 0;
    // The platform is tested first, so off the board nothing is looked up or logged.
    if (!onBoard() || !readNumber(QStringLiteral("buffer/length"), &length))
        return 0;
    return int(length);
}

bool AD7997::writeAttribute(const QString& attribute, const QString& value)
{
    // Success off the board lets callers run their setup there unchanged.
    if (!onBoard())
        return true;
    const QString path = attributePath(attribute);
    QFile file(path);
    // A driver attribute exists before it is written: it is never created here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly) || file.write(value.toLatin1()) < 0) {
        qDebug().noquote() << "AD7997 - cannot write " + path;
        return false;
    }
    return true;
}
