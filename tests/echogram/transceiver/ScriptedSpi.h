#ifndef SCRIPTEDSPI_H
#define SCRIPTEDSPI_H

#include <QByteArray>
#include <QStringList>
#include <functional>

#include "echogram/transceiver/SPI_Device.h"

// An SPI device whose bus exchange is scripted by the test: it keeps every frame sent and lets the
// answer function write the received bytes into the frame.
template <class Device>
class ScriptedSpi : public Device
{
public:
    using Device::Device;

    int transfer(SpiFrame& frame, int, int, int, int) override
    {
        QByteArray bytes;
        for (const QByteArray& segment : frame)
            bytes += segment;
        sent << QString::fromLatin1(bytes.toHex(' ').toUpper());
        return answer ? answer(frame) : 0;
    }

    // Sent frames as upper-case hexadecimal bytes separated by blanks.
    QStringList sent;
    std::function<int(SpiFrame&)> answer;
};

#endif // SCRIPTEDSPI_H
