/*
 * Exchanges zero-padded frames with the speed log and converts between scaled integers and floats.
 * Reading refreshes the measurements and both factors; writing sends both factors together. A
 * failed read leaves the earlier values in place and clears the valid flag.
 */
#include "echogram/transceiver/VP1_SPI_Device.h"

#include <QDebug>
#include <QtEndian>

namespace {

const char marker = char(0xAA);
const qint32 noReading = -9999;

QByteArray bits24(float value)
{
    // The fraction is cut off: factor 1.25 arrives here as 125 and becomes 00 00 7D.
    const qint32 v = qint32(value);
    return QByteArray(1, char((v >> 16) & 0xFF)) + char((v >> 8) & 0xFF) + char(v & 0xFF);
}

} // namespace

VP1_SPI_Device::VP1_SPI_Device(int deviceNumber, QString devicePath, QObject* parent)
    : SPI_Device(deviceNumber, devicePath, parent)
{
    setting2 = 0;
    setting3 = 8;
    flag1 = 0;
}

SpiFrame VP1_SPI_Device::frame(const QByteArray& start)
{
    return SpiFrame{start + QByteArray(frameLength - start.size(), '\0')};
}

int VP1_SPI_Device::syncDevice()
{
    qDebug() << "**SYNC to VP1***";
    SpiFrame sync = frame(QByteArray("\x21\x01", 2));
    return exchange(sync);
}

bool VP1_SPI_Device::readData()
{
    SpiFrame read = frame(QByteArray(1, 'K'));
    const int result = exchange(read);
    const QByteArray& answer = read.first();
    if (answer.size() < frameLength) {
        valid = false;
        return false;
    }
    int base = 0;
    // The answer may be shifted by one byte, and the marker's place tells which. The last integer
    // ends right before it: bytes 22 to 25 for base 0, 23 to 26 for base 1.
    if (answer.at(26) == marker)
        base = 0;
    else if (answer.at(27) == marker)
        base = 1;
    else {
        valid = false;
        return false;
    }
    if (result == 0) {
        valid = false;
        return false;
    }
    const auto integer = [&answer, base](int offset) {
        return qFromLittleEndian<qint32>(answer.constData() + base + offset);
    };
    const qint32 firstInteger = integer(0);
    // Without a first reading the old value stays, yet the other readings are updated and the
    // result is true, so callers check isReadingValid() as well.
    valid = firstInteger != noReading;
    if (valid)
        first = float(firstInteger) / 10;
    secondReading = float(integer(4)) / 10;
    third = float(integer(9)) / 10;
    firstFactor = float(integer(14)) / 100;
    secondFactor = float(integer(18)) / 100;
    sixth = float(integer(22)) / 10;
    return true;
}

int VP1_SPI_Device::writeFactors()
{
    SpiFrame write = frame(QByteArray("\x21\x02", 2) + bits24(firstFactor * 100) + bits24(secondFactor * 100));
    return exchange(write);
}

void VP1_SPI_Device::setFactors(float factor1, float factor2)
{
    firstFactor = factor1;
    secondFactor = factor2;
    writeFactors();
}

void VP1_SPI_Device::setFactor1(float factor1)
{
    // The read overwrites both factors, so the new one must be assigned after it.
    readData();
    firstFactor = factor1;
    writeFactors();
}
