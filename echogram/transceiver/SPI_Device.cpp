/*
 * Holds the settings and handle of an SPI device and closes the handle at the end.
 */
#include "echogram/transceiver/SPI_Device.h"

#include <unistd.h>

SPI_Device::SPI_Device(int deviceNumber, QString devicePath, QObject* parent)
    : QObject(parent)
    , number(deviceNumber)
    , path(devicePath)
{
}

SPI_Device::~SPI_Device()
{
    // 0 is a valid descriptor; -1 means none is open.
    if (handle >= 0)
        ::close(handle);
}

int SPI_Device::transfer(SpiFrame&, int, int, int, int)
{
    return 0;
}

int SPI_Device::openDevice(int, int, int, int, int)
{
    return 0;
}

int SPI_Device::exchange(SpiFrame& frame)
{
    return transfer(frame, setting1, setting3, flag1, 0);
}
