#include "comms/SerialReader.h"

#include <QDebug>
#include <QSerialPort>
#include <QThread>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

#include "core/PlatformLayer.h"
#include "core/ThreadStart.h"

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

// The one thread of the readers in polling mode: created on first need, never deleted.
QThread* sharedPollingThread = nullptr;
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
    if (queryMode == Polling && sharedPollingThread && sharedPollingThread->isRunning()) {
        sharedPollingThread->quit();
        sharedPollingThread->wait();
    }
    delete port;
}

QThread* SerialReader::pollingThread()
{
    if (!sharedPollingThread) {
        sharedPollingThread = new QThread;
        sharedPollingThread->setObjectName(QStringLiteral("Serial polling thread"));
    }
    return sharedPollingThread;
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
    // The RS-485 mode belongs to the open device: it is set once the port has its handle.
    if (useRs485)
        applyRs485();
    if (queryMode == Polling) {
        qDebug().nospace() << "Parrent: " << parent();
        qDebug().nospace() << "Thread ID: " << QThread::currentThreadId();
        QThread* thread = pollingThread();
        // Without its thread the port is polled on the GUI thread; the next port opened tries the thread again.
        if (thread->isRunning()
            || ThreadStart::start(thread, thread->objectName(), QThread::InheritPriority,
                                  QStringLiteral("the port %1 is polled on the GUI thread").arg(openName)))
            moveToThread(thread);
        qDebug().noquote() << openName + " Query mode QueryMode::Polling.";
        qDebug().nospace() << "Thread ID: " << QThread::currentThreadId();
    }
    connectReading();
    qDebug().noquote() << "Opened port for reading: " + openName;
    return true;
}

void SerialReader::connectReading()
{
    if (queryMode != Polling)
        connect(port, &QSerialPort::readyRead, this, &SerialReader::readAllLines, Qt::UniqueConnection);
}

void SerialReader::setUseRs485(bool use)
{
    useRs485 = use;
    applyRs485();
}

void SerialReader::applyRs485()
{
    if (!isOpen())
        return;
#ifdef Q_OS_LINUX
    const int handle = int(port->handle());
    serial_rs485 settings{};
    const bool known = ::ioctl(handle, TIOCGRS485, &settings) == 0;
    // A device without an RS-485 mode has nothing to switch off.
    if (!known && !useRs485)
        return;
    if (useRs485) {
        settings.flags |= SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
        settings.flags &= ~__u32(SER_RS485_RTS_AFTER_SEND);
    } else {
        settings.flags &= ~__u32(SER_RS485_ENABLED);
    }
    if (::ioctl(handle, TIOCSRS485, &settings) != 0)
        qDebug().noquote() << "RS-485 not supported by port: " + openName;
#endif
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
    connectReading();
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
    receiveBytes(port->readAll());
}

void SerialReader::receiveBytes(const QByteArray& received)
{
    const QStringList lines = takeLines(received);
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
        // A broken sentence followed by a complete one on the same line: the line begins at the last "$"
        // behind its start. A "!" does not cut it: it may stand in the text of a sentence.
        int first = end;
        while (first > start && pending.at(first) != '$')
            --first;
        lines.append(QString::fromLatin1(pending.constData() + first, end + 1 - first));
    }
    pending.remove(0, position);
    return lines;
}
