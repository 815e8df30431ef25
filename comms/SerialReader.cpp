#include "comms/SerialReader.h"

#include <QDebug>
#include <QSerialPort>

#include "core/PlatformLayer.h"

SerialReader::SerialReader(const QString& portName, int portNumber, int openMode, int baudRate)
    : portName(portName)
    , portNumber(portNumber)
    , openMode(openMode)
    , baudRate(baudRate)
{
}

SerialReader::~SerialReader()
{
    delete port;
}

bool SerialReader::isOpen() const
{
    return port && port->isOpen();
}

bool SerialReader::openPort()
{
    openName = portName;
    delete port;
    port = new QSerialPort;
    port->setPortName(PlatformLayer::path(QStringLiteral("/dev/") + openName));
    port->setBaudRate(baudRate);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    qDebug().noquote() << "About to open port: " + openName;
    if (!openWithMode()) {
        qDebug().noquote() << "Error opening port: " + openName;
        return false;
    }
    qDebug().noquote() << "Opened port for reading: " + openName;
    return true;
}

bool SerialReader::openWithMode()
{
    const QIODevice::OpenMode mode = openMode == ReadOnly ? QIODevice::ReadOnly
        : openMode == WriteOnly                          ? QIODevice::WriteOnly
                                                         : QIODevice::ReadWrite;
    return port->open(mode);
}

void SerialReader::closePort()
{
    if (!port)
        return;
    port->close();
    qDebug().noquote() << "Closed port " + openName;
}

bool SerialReader::isValidBaudRate(int rate)
{
    return rate == 4800 || rate == 38400 || rate == 115200;
}

bool SerialReader::setBaudRate(int rate)
{
    if (!isValidBaudRate(rate))
        return false;
    baudRate = rate;
    if (!isOpen())
        return true;
    closePort();
    port->setBaudRate(baudRate);
    return openWithMode();
}

bool SerialReader::setBaudRateFromIndex(int index)
{
    return setBaudRate(index == 1 ? 38400 : index == 2 ? 115200 : 4800);
}

int SerialReader::sendMessage(QString msg)
{
    if (!port || !port->isWritable())
        return -1;
    return int(port->write(msg.toLatin1()));
}
