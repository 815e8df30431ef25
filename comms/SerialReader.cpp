#include "comms/SerialReader.h"

#include <QDebug>
#include <QSerialPort>

#include "core/PlatformLayer.h"

namespace {
constexpr int maxLineLength = 82;
}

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
    connect(port, &QSerialPort::readyRead, this, &SerialReader::readAllLines);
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
    disconnect(port, &QSerialPort::readyRead, this, &SerialReader::readAllLines);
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
    if (!openWithMode())
        return false;
    connect(port, &QSerialPort::readyRead, this, &SerialReader::readAllLines);
    return true;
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

void SerialReader::readAllLines()
{
    if (!port)
        return;
    if (!port->canReadLine()) {
        if (port->bytesAvailable() > maxLineLength - 1)
            port->readAll();
        return;
    }
    const QByteArray bytes = port->readAll();
    const int zero = bytes.indexOf('\0');
    lineBuffer += QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));

    int start = lineBuffer.indexOf(QLatin1Char('$'));
    const int bang = lineBuffer.indexOf(QLatin1Char('!'));
    if (start < 0 || (bang >= 0 && bang < start))
        start = bang;
    if (start < 0) {
        lineBuffer.clear();
        return;
    }
    lineBuffer.remove(0, start);

    int lineFeed;
    while ((lineFeed = lineBuffer.indexOf(QLatin1Char('\n'))) >= 0) {
        QString line = lineBuffer.left(lineFeed + 1);
        lineBuffer.remove(0, lineFeed + 1);
        const int lastDollar = line.lastIndexOf(QLatin1Char('$'));
        if (lastDollar > 0)
            line.remove(0, lastDollar);
        if (lineOutputEnabled)
            emit lineReceived(line, portNumber);
    }
    if (lineBuffer.size() > maxLineLength)
        lineBuffer.clear();
}
