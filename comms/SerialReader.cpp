#include "comms/SerialReader.h"

#include <QDebug>
#include <QSerialPort>

#include "core/PlatformLayer.h"

namespace {
// The longest sentence, start character and CR LF included.
constexpr int maxLineLength = 82;

bool isStartCharacter(char c)
{
    return c == '$' || c == '!';
}

int nextStartCharacter(const QByteArray& bytes, int from)
{
    for (int i = from; i < bytes.size(); ++i) {
        if (isStartCharacter(bytes.at(i)))
            return i;
    }
    return -1;
}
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
    const QStringList lines = takeLines(port->readAll());
    if (!lineOutputEnabled)
        return;
    for (const QString& line : lines)
        emit lineReceived(line, portNumber);
}

QStringList SerialReader::takeLines(const QByteArray& received)
{
    pending += received;
    QStringList lines;
    int position = 0;
    for (;;) {
        const int start = nextStartCharacter(pending, position);
        if (start < 0) {
            // Noise without a start character.
            position = pending.size();
            break;
        }
        int end = start + 1;
        while (end < pending.size() && pending.at(end) != '\n' && pending.at(end) != '\0')
            ++end;
        if (end == pending.size()) {
            if (end - start <= maxLineLength) {
                // The beginning of a sentence: kept until its line end arrives.
                position = start;
                break;
            }
            // Too long to be a sentence: look for a later start character that could still begin one.
            position = qMax(start + 1, pending.size() - maxLineLength);
            continue;
        }
        position = end + 1;
        // A NUL byte damages only its own line: the text after it is searched for the next start character.
        if (pending.at(end) == '\0')
            continue;
        // A broken sentence followed by a complete one on the same line: the line begins at the last start.
        int first = end;
        while (!isStartCharacter(pending.at(first)))
            --first;
        lines.append(QString::fromLatin1(pending.constData() + first, end + 1 - first));
    }
    pending.remove(0, position);
    return lines;
}
