/*
 * Talks to an echosounder over a serial line, one command at a time. The head of the queue is
 * sent, and its answer is read after a fixed delay. A ping then waits a second, longer time for
 * its measurement, while pollTimer keeps emptying the port into the buffer. A command stays at the
 * head until it is answered or given up, so both timer handlers look there to see what they are
 * handling. commandState holds back further sends until the current exchange ends.
 */
#include "echogram/transceiver/EchosounderSerialReader.h"

#include <QDebug>
#include <QSerialPort>
#include <QTimer>

namespace {

const QByteArray commandOk("$NLCC,OK*2A\r\n");
const QByteArray commandFail("$NLCC,FAIL*2C\r\n");
const QByteArray measurementStart("$NLRD");
const QString pingTransducer0 = QStringLiteral("$NLTT,0,00000*02\r\n");
const QString pingTransducer1 = QStringLiteral("$NLTT,0,00001*03\r\n");
const int answerDelay = 50;
const int pollInterval = 50;
const int attempts = 3;

bool isPing(const QString& command)
{
    return command.contains(QLatin1String("NLTT"));
}

} // namespace

EchosounderSerialReader::EchosounderSerialReader(QString port_name, int port_number, int open_mode, int baud_rate)
    : SerialReader(port_name, port_number, open_mode, baud_rate)
    , pollTimer(new QTimer(this))
    , responseTimer(new QTimer(this))
    , measurementTimer(new QTimer(this))
{
    connectForReading = false;
    useRs485 = true;
    pollTimer->setObjectName(QStringLiteral("pollTimer"));
    pollTimer->setInterval(pollInterval);
    connect(pollTimer, &QTimer::timeout, this, &EchosounderSerialReader::pollSerial);
    responseTimer->setObjectName(QStringLiteral("responseTimer"));
    responseTimer->setSingleShot(true);
    responseTimer->setInterval(answerDelay);
    connect(responseTimer, &QTimer::timeout, this, &EchosounderSerialReader::readResponseToCommand);
    measurementTimer->setObjectName(QStringLiteral("measurementTimer"));
    measurementTimer->setSingleShot(true);
    connect(measurementTimer, &QTimer::timeout, this, &EchosounderSerialReader::readMeasurementData);
}

// Incoming bytes are to be collected by pollSerial alone, so this object's readyRead connections
// are cut. That has to follow the base class's open, which may have made them.
bool EchosounderSerialReader::openPort()
{
    const bool opened = SerialReader::openPort();
    if (serialPort())
        disconnect(serialPort(), &QIODevice::readyRead, this, nullptr);
    return opened;
}

QString EchosounderSerialReader::portErrorString() const
{
    return serialPort() ? serialPort()->errorString() : QString();
}

void EchosounderSerialReader::reportMessage(const QByteArray& message)
{
    emit receivedMessage(message);
    qDebug().noquote() << QStringLiteral("Received message: ") + QString::fromLatin1(message);
}

void EchosounderSerialReader::markCommunicationFixed()
{
    if (communicationOk)
        return;
    communicationOk = true;
    emit sensorCommunicationFixed();
}

void EchosounderSerialReader::startPortTest()
{
    portTestRunning = true;
    testResult = false;
    portTestSent = 0;
    portTestAnswered = 0;
}

void EchosounderSerialReader::finishPortTest()
{
    // One lost answer is tolerated: 3 sent and 2 answered passes, 3 sent and 1 answered fails.
    testResult = portTestSent - portTestAnswered < 2;
    portTestRunning = false;
    emit onDemandPortTestingFinished();
}

int EchosounderSerialReader::sendCommand(QString msg)
{
    enqueueCommand(msg);
    return sendNextCommand();
}

void EchosounderSerialReader::setMeasurementExpectedLength(int measurementExpectedLength, int)
{
    expectedMeasurementLength = measurementExpectedLength;
}

void EchosounderSerialReader::setDelayTime(int delayTime, int)
{
    measurementDelay = delayTime;
}

void EchosounderSerialReader::setDataLoggingOn(bool on)
{
    dataLoggingOn = on;
}

void EchosounderSerialReader::startSinglePing(int ch_number)
{
    // Makes readMeasurementData remove the ping afterwards, where an ordinary ping stays queued
    // and repeats. The prepend bypasses enqueueCommand, so a ping already in the queue is not
    // replaced.
    singlePingPending = true;
    queue.prepend(ch_number == 1 ? pingTransducer1 : pingTransducer0);
    sendNextCommand();
}

void EchosounderSerialReader::enqueueCommand(const QString& cmd)
{
    // A new ping takes the place of one already waiting, in the same position, so repeated
    // requests do not pile up.
    if (isPing(cmd)) {
        for (QString& queued : queue) {
            if (isPing(queued)) {
                queued = cmd;
                return;
            }
        }
        queue.append(cmd);
        return;
    }
    if (queue.contains(cmd))
        return;
    queue.append(cmd);
    if (cmd.contains(QLatin1String("$NLSP"))) {
        lastParameterCommand = cmd;
        // Until the device confirms the new parameters, readMeasurementData withholds
        // measurements, since they may have been made with the old ones.
        parametersSet = false;
    }
}

int EchosounderSerialReader::sendNextCommand()
{
    if (queue.isEmpty() || commandState != Idle)
        return 0;
    // Discards leftovers of the previous exchange, which could otherwise be taken for the answer
    // to this command.
    flushInput();
    commandState = Writing;
    const int written = sendMessage(queue.first());
    if (portTestRunning)
        ++portTestSent;
    commandState = Waiting;
    responseTimer->start();
    return written;
}

void EchosounderSerialReader::flushInput()
{
    pollSerial();
    buffer.clear();
}

void EchosounderSerialReader::pollSerial()
{
    if (serialPort())
        buffer += serialPort()->readAll();
}

// Cuts the buffer so that it begins with the answer. A copy of the sent command is removed first,
// with everything before it. The prefixes are then tried in list order, not by position, and
// without a match the rest is left as it is.
void EchosounderSerialReader::locateAnswer(const QString& cmd)
{
    const int echo = buffer.indexOf(cmd.toLatin1());
    if (echo >= 0)
        buffer.remove(0, echo + cmd.toLatin1().size());
    for (const char* prefix : {"$NLCC", "$NLCS", "$NLRA", "$NLRF"}) {
        const int at = buffer.indexOf(prefix);
        if (at >= 0) {
            buffer.remove(0, at);
            return;
        }
    }
}

void EchosounderSerialReader::readResponseToCommand()
{
    if (queue.isEmpty()) {
        commandState = Idle;
        return;
    }
    const QString cmd = queue.first();
    pollSerial();
    locateAnswer(cmd);
    bool handled = processAnswer();
    if (handled && portTestRunning)
        ++portTestAnswered;
    // A parameter command is not repeated from here, whatever the answer. If it did not take
    // effect, the next faulty measurement queues it again.
    if (cmd.contains(QLatin1String("NLSP")))
        handled = true;

    // A ping is not finished yet: it stays at the head and commandState stays Waiting, which
    // blocks other sends until readMeasurementData ends the exchange.
    if (isPing(cmd)) {
        pollTimer->start();
        measurementTimer->start(measurementDelay);
        return;
    }
    if (portTestRunning && portTestSent > 2)
        finishPortTest();
    else if (cmd.contains(QLatin1String("NLAA")))
        checkAnswer("$NLRA");
    else if (cmd.contains(QLatin1String("NLSR")))
        checkAnswer("$NLCS");
    else if (cmd.contains(QLatin1String("NLAF")))
        checkAnswer("$NLRF");

    // Must come before sendNextCommand, which does nothing unless the state is Idle. A command
    // that was not handled is still first in the queue and is therefore sent again.
    commandState = Idle;
    if (handled)
        queue.removeFirst();
    if (!queue.isEmpty())
        sendNextCommand();
}

void EchosounderSerialReader::checkAnswer(const QByteArray& prefix)
{
    const int at = buffer.indexOf(prefix);
    if (at < 0) {
        qDebug().noquote() << QStringLiteral("Unexpected response to command: ") + QString::fromLatin1(prefix)
                + QStringLiteral(", buffer contents: ") + QString::fromLatin1(buffer);
    } else {
        buffer.remove(0, at);
        const int star = buffer.indexOf('*');
        // Keeps the star and the three characters after it: an answer ending in *2A, CR, LF is
        // passed on without its LF. Without a star the whole buffer goes out.
        emit receivedMessage(star < 0 ? buffer : buffer.left(star + 4));
    }
    buffer.clear();
}

// Returns true when the caller may take the command off the queue: it was answered, or it has used
// up its attempts. Any recognised answer other than FAIL clears both counters.
bool EchosounderSerialReader::processAnswer()
{
    if (buffer.contains(commandOk)) {
        emit receivedMessage(commandOk);
        buffer.remove(0, buffer.indexOf('$') + commandOk.size());
        failCount = 0;
        noAnswerCount = 0;
        if (!queue.isEmpty() && queue.first().contains(QLatin1String("NLSP"))) {
            parametersSet = true;
            qDebug() << "Parameters set!";
        }
        markCommunicationFixed();
        return true;
    }
    if (buffer.contains(commandFail)) {
        emit receivedMessage(commandFail);
        buffer.remove(0, buffer.indexOf('$') + commandFail.size());
        // On the third FAIL the command is given up, and true lets the queue move on.
        // Communication still counts as working, because the device did reply.
        if (++failCount == attempts) {
            failCount = 0;
            emit commandExecutionFailed(queue.isEmpty() ? QString() : queue.first());
            markCommunicationFixed();
            return true;
        }
    }
    for (const char* prefix : {"$NLCS", "$NLRF", "$NLRA"}) {
        const int at = buffer.indexOf(prefix);
        if (at >= 0) {
            buffer.remove(0, at);
            failCount = 0;
            noAnswerCount = 0;
            markCommunicationFixed();
            return true;
        }
    }
    emit receivedMessage(QByteArrayLiteral("No response from device!"));
    buffer.clear();
    // The third silence in a row reports the problem once and restarts the count. With
    // communicationOk now false, the next recognised answer emits sensorCommunicationFixed.
    if (++noAnswerCount == attempts) {
        communicationOk = false;
        noAnswerCount = 0;
        emit sensorCommunicationProblem();
        return true;
    }
    return false;
}

void EchosounderSerialReader::readMeasurementData()
{
    pollTimer->stop();
    pollSerial();
    const int start = buffer.indexOf(measurementStart);
    if (start > 0)
        buffer.remove(0, start);
    // The length must match exactly, so a single byte missing or left over rejects the
    // measurement. A good one that arrives before the parameters are confirmed is dropped without
    // a signal.
    if (buffer.size() == expectedMeasurementLength && buffer.startsWith(measurementStart)) {
        if (parametersSet) {
            if (portTestRunning) {
                ++portTestAnswered;
                if (portTestSent > 2)
                    finishPortTest();
            }
            emit completeBinaryData(buffer);
        }
    } else {
        qDebug().noquote() << QStringLiteral("LENGTH: ") + QString::number(buffer.size()) + QStringLiteral("   EXPECTED: ")
                + QString::number(expectedMeasurementLength);
        qDebug() << "Measurement data incorrect!";
        // The device may have lost its settings, so the last parameter command is queued again;
        // enqueueCommand also withholds measurements until it is confirmed.
        if (!lastParameterCommand.isEmpty())
            enqueueCommand(lastParameterCommand);
    }
    buffer.clear();
    if (singlePingPending) {
        if (!queue.isEmpty())
            queue.removeFirst();
        singlePingPending = false;
    }
    commandState = Idle;
    if (queue.isEmpty())
        return;
    if (isPing(queue.first())) {
        rotatePingCommand();
        if (!queue.isEmpty())
            sendNextCommand();
    } else {
        sendNextCommand();
    }
}

// Keeps pinging going while letting other commands in between: a ping followed by a parameter
// command becomes the parameter command followed by the ping. A lone ping stays first and is
// simply sent again. If another ping is waiting, the old one is dropped in its favour.
void EchosounderSerialReader::rotatePingCommand()
{
    if (queue.first().contains(QLatin1String("NLTT,OFF"))) {
        // Goes backwards because removeAt shifts the later entries, which have already been
        // checked.
        for (int i = queue.size() - 1; i >= 0; --i) {
            if (queue.at(i).contains(QLatin1String("NLTT,OFF")))
                queue.removeAt(i);
        }
        return;
    }
    if (queue.size() < 2)
        return;
    const QString ping = queue.takeFirst();
    for (const QString& queued : qAsConst(queue)) {
        if (isPing(queued))
            return;
    }
    queue.append(ping);
}
