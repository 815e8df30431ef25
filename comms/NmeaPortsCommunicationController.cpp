/*
 * Wires the serial readers, the loop test and the routing together through signals. The
 * constructor connects the readers that NmeaPorts holds at that moment, so the ports must be
 * created before this object. A received line goes either to the running test or out as a signal,
 * and outgoing groups find their reader by port number. The test's start and finish signals
 * bracket it: the first saves the baud rates, the second restores them.
 */
#include "comms/NmeaPortsCommunicationController.h"

#include <QDebug>

#include "comms/LoopTest.h"
#include "comms/NmeaPorts.h"
#include "comms/SerialReader.h"
#include "core/SystemInformation.h"

namespace {
constexpr int testedPorts = 3;

bool onLinux()
{
    return SystemInformation::instance()->isLinux;
}
} // namespace

NmeaPortsCommunicationController::NmeaPortsCommunicationController(NmeaPorts* ports, QObject* parent)
    : QObject(parent)
    , ports(ports)
{
    if (!onLinux() || !ports)
        return;
    const QList<SerialReader*> readers = ports->getPorts();
    for (SerialReader* reader : readers) {
        if (reader->getConnectForReading())
            connect(reader, &SerialReader::lineReceived, this, &NmeaPortsCommunicationController::lineReceivedFromSerial,
                    static_cast<Qt::ConnectionType>(reader->getConnectionType()));
    }
    // Too few readers leave loopTest null, which isTestRunning() takes as no test running, so
    // normal traffic goes on.
    const int needed = SystemInformation::instance()->isHdx100 ? 2 : testedPorts;
    if (readers.size() < needed) {
        qDebug().noquote() << "Something is wrong, not enough ports available! Loop test will not work! Number of ports: "
                                  + QString::number(readers.size());
        return;
    }
    loopTest = new LoopTest(0, 1, 2, {0, 2}, this);
    connect(loopTest, &LoopTest::sendMessage, this, &NmeaPortsCommunicationController::sendTestMessageOverSerialPort);
    connect(loopTest, &LoopTest::aboutToStartTest, this, &NmeaPortsCommunicationController::preparePortsForLoopTest);
    connect(loopTest, &LoopTest::finishedTesting, this,
            &NmeaPortsCommunicationController::revertPortSettingsAfterLoopTest);
}

void NmeaPortsCommunicationController::setCommunicationForwardingController(
    CommunicationForwardingController* controller)
{
    forwardingController = controller;
}

bool NmeaPortsCommunicationController::isTestRunning() const
{
    return loopTest && loopTest->isTestRunning();
}

void NmeaPortsCommunicationController::lineReceivedFromSerial(QString line, int port_number)
{
    if (!onLinux())
        return;
    if (isTestRunning()) {
        loopTest->messageReceived(line, port_number);
        return;
    }
    emit receivedNmeaListFromSerial(NmeaGroupInfo({line}, static_cast<Port>(port_number)));
}

void NmeaPortsCommunicationController::sendNmeaGroupOverSerialPort(NmeaGroupInfo group_info)
{
    if (!onLinux() || !ports)
        return;
    // Port numbers double as list indexes: Serial_3 is 2 and picks the third reader, while UDP is
    // 3, lies past a three-port list, gives null and drops the group.
    SerialReader* reader = ports->getPort(group_info.getPort());
    if (!reader || isTestRunning())
        return;
    const QStringList sentences = group_info.getMessages();
    for (const QString& sentence : sentences)
        reader->sendMessage(sentence);
}

void NmeaPortsCommunicationController::sendTestMessageOverSerialPort(QString msg, int sending_port)
{
    // There is no isTestRunning() check here, since the test's own messages are sent this way
    // while it runs.
    if (!ports || sending_port < 0 || sending_port >= ports->getPorts().size())
        return;
    ports->getPort(sending_port)->sendMessage(msg);
}

void NmeaPortsCommunicationController::preparePortsForLoopTest()
{
    for (int i = 0; i < testedPorts; ++i) {
        SerialReader* reader = ports->getPort(i);
        if (!reader)
            continue;
        // Saved before setBaudRate() overwrites it; the position in the list stands for the port
        // index on restoring.
        savedBaudRates.append(reader->getBaudRate());
        reader->setBaudRate(4800);
    }
}

void NmeaPortsCommunicationController::revertPortSettingsAfterLoopTest()
{
    if (savedBaudRates.size() >= testedPorts) {
        for (int i = 0; i < testedPorts; ++i) {
            if (SerialReader* reader = ports->getPort(i))
                reader->setBaudRate(savedBaudRates.at(i));
        }
    }
    // Emptied because the next test appends: old rates left in front would be restored instead of
    // the new ones.
    savedBaudRates.clear();
}
