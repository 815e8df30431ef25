/*
 * Passes sentence groups between the transports, the external sentence controller and the transfer
 * parser. Incoming groups are split by message type: internal ones go to the parser, others to the
 * external controller. Outgoing ones are shown to the output monitor where it applies and leave
 * through one of two signals, for UDP or serial, to which the logger is also connected. The
 * standby slots filter first and then call the normal slots or handlers.
 */
#include "comms/NmeaController.h"

#include "comms/CommunicationForwardingController.h"
#include "comms/ExternalNmeaController.h"
#include "comms/NmeaParserClass.h"
#include "core/ReceivedInputScope.h"
#include "logging/CommunicationsLogging.h"
#include "logging/MessageLogger.h"
#include "nmea/NmeaMessage.h"

// Compared with the type argument of the standby send slots, not with the sentence text. A type
// not listed here, such as SRP, is dropped silently in standby.
const QStringList NmeaController::standbyOutputTypes = {QStringLiteral("SLP"), QStringLiteral("PAIR"),
                                                        QStringLiteral("SFIACK")};
// Compared with the formatter found in each received sentence. ICM is accepted as input but is not
// among the types a standby unit sends.
const QStringList NmeaController::standbyInputTypes = {QStringLiteral("SLP"), QStringLiteral("ICM"),
                                                       QStringLiteral("PAIR"), QStringLiteral("SFIACK")};

namespace {
const QString defaultTransferFormatter = QStringLiteral("PTLVAVG");
}

NmeaController::NmeaController(QObject* parent)
    : QObject(parent)
    , externalController(new ExternalNmeaController(this))
    , parser(new NmeaParserClass(this))
{
    // Signal to signal: groups the external controller raises itself leave through this object's
    // own signal, so they reach the logger connected below as well.
    connect(externalController, &ExternalNmeaController::nmeaGroupReadyToBeSentOverSerialPort, this,
            &NmeaController::nmeaGroupReadyToBeSentOverSerialPort);
    connect(this, &NmeaController::nmeaGroupReadyToBeSentOverUdp, this, &NmeaController::logOutputMessageGroup);
    connect(this, &NmeaController::nmeaGroupReadyToBeSentOverSerialPort, this,
            &NmeaController::logOutputMessageGroup);
}

void NmeaController::setCommunicationForwardingController(CommunicationForwardingController* controller)
{
    // Drops every connection from the old controller to this object. Without it, sentences from a
    // replaced controller would still be sent, and setting the same one twice would send them
    // twice.
    if (forwardingController)
        disconnect(forwardingController, nullptr, this, nullptr);
    // Null is accepted and turns monitoring off, as monitorOutput() tests the pointer.
    forwardingController = controller;
    externalController->setCommunicationForwardingController(controller);
    if (controller)
        connect(controller, &CommunicationForwardingController::cuPortOutMessagesToSend, this,
                &NmeaController::sendMessagesToCuPort);
}

void NmeaController::monitorOutput(const QStringList& sentences, int port)
{
    if (forwardingController && forwardingController->isOutputMonitored(port))
        forwardingController->addCommunicationInformation(sentences, 0, true);
}

void NmeaController::emitGroup(NmeaGroupInfo group, const QString& type, bool to_connected_devices,
                               const QStringList& destination_sfis)
{
    // Set before the emit, since receivers such as the logger read the message type. The group is
    // a by-value copy, so the caller's stays unchanged.
    if (type == QLatin1String("SRP"))
        group.setMessageType(NetworkAdministration);
    // Only the UDP signal carries the connected-devices flag and the destinations; for a serial
    // port they have no effect.
    if (group.getPort() == UDP)
        emit nmeaGroupReadyToBeSentOverUdp(group, to_connected_devices, destination_sfis);
    else
        emit nmeaGroupReadyToBeSentOverSerialPort(group);
}

void NmeaController::handleMessagesFromCuPorts(QStringList msg_list)
{
    const ReceivedInputScope received;
    // The list does not say which port it came from, so the group is always marked Add_Serial_1.
    // It is external by definition here and bypasses the parser.
    externalController->handleReceivedNmeaList(NmeaGroupInfo(QString(), {}, msg_list, Add_Serial_1,
                                                              ExternalCommunication));
}

void NmeaController::sendMessagesToCuPort(QStringList msg_list, int port)
{
    monitorOutput(msg_list, port);
    // Emitted directly rather than through emitGroup(), so these sentences leave by the serial
    // signal whatever the port number.
    emit nmeaGroupReadyToBeSentOverSerialPort(
        NmeaGroupInfo(QString(), {}, msg_list, static_cast<Port>(port), ExternalCommunication));
}

void NmeaController::simDataReceived(QString data)
{
    Q_UNUSED(data)
}

void NmeaController::logOutputMessageGroup(NmeaGroupInfo group_info)
{
    // Internal transfers are not written to the output log. Without a logging instance the group
    // is still sent, just not logged.
    if (group_info.isInternalCommunication())
        return;
    CommunicationsLogging* logs = CommunicationsLogging::instance();
    if (!logs)
        return;
    const QStringList sentences = group_info.getMessages();
    for (const QString& sentence : sentences)
        logs->outputMessageLogger()->logMessageToFile(group_info.getPort(), sentence);
}

void NmeaController::handleReceivedNmeaList(NmeaGroupInfo group_info)
{
    // A named local, so it lives until the handler returns; an unnamed temporary would end on this
    // line, before the group is handled.
    const ReceivedInputScope received;
    if (group_info.isInternalCommunication())
        parser->nmeaListToData(group_info);
    else
        externalController->handleReceivedNmeaList(group_info);
}

void NmeaController::handleReceivedNmeaListInStandby(NmeaGroupInfo nmea_group_info)
{
    const ReceivedInputScope received;
    // Internal transfers pass whole in standby; the type filter below applies to sentences only.
    if (nmea_group_info.isInternalCommunication()) {
        parser->nmeaListToData(nmea_group_info);
        return;
    }
    QStringList kept;
    const QStringList sentences = nmea_group_info.getMessages();
    for (const QString& sentence : sentences) {
        QString talker;
        QString formatter;
        // A sentence whose address gives no formatter is left to the receive path's checks.
        if (!NmeaMessage::splitAddress(sentence.mid(1).section(QLatin1Char(','), 0, 0), talker, formatter)
            || standbyInputTypes.contains(formatter))
            kept.append(sentence);
    }
    // A group with nothing left is not passed on, so the external controller gets no empty list
    // from here.
    if (kept.isEmpty())
        return;
    // Only the sentences are replaced; the group keeps its port and message type.
    nmea_group_info.setMessages(kept);
    externalController->handleReceivedNmeaList(nmea_group_info);
}

void NmeaController::sendPreparedStandardNmeaMessageOverPort(QString type, QString complete_message, Port port,
                                                             bool to_connected_devices, QString id)
{
    // The monitor gets the sentence as it was passed in, while the group sent is the one the
    // external controller builds from it.
    monitorOutput({complete_message}, port);
    emitGroup(externalController->sendPreparedNmeaMessageOverPort(complete_message, port, id), type,
              to_connected_devices, {});
}

void NmeaController::sendPreparedStandardNmeaMessageOverPort(QString type, QString complete_message, Port port,
                                                             bool to_connected_devices)
{
    sendPreparedStandardNmeaMessageOverPort(type, complete_message, port, to_connected_devices, QString());
}

void NmeaController::sendStandardNmeaMessageOfTypeOverPort(QString type, Port port, QString id)
{
    const NmeaGroupInfo group = externalController->sendNmeaMessageOfTypeOverPort(type, port, id);
    // The external controller makes up the sentences for the type, so the group must be built
    // before the monitor can show them.
    monitorOutput(group.getMessages(), port);
    emitGroup(group, type, false, {});
}

void NmeaController::sendStandardNmeaMessageOfTypeOverPort(QString type, Port port)
{
    sendStandardNmeaMessageOfTypeOverPort(type, port, QString());
}

void NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFI(QString type,
                                                                         QList<QString> complete_messages, Port port,
                                                                         QString id, QString destination_sfi)
{
    Q_UNUSED(id)
    QStringList destinations;
    // An empty SFI gives an empty destination list rather than a list holding one empty string.
    if (!destination_sfi.isEmpty())
        destinations.append(destination_sfi);
    const NmeaGroupInfo group(QString(), destinations, complete_messages, port, ExternalCommunication);
    monitorOutput(complete_messages, port);
    emitGroup(group, type, false, destinations);
}

void NmeaController::sendProprietaryNmeaList(QString data, QString formatter, QStringList destination_sfis)
{
    NmeaGroupInfo group = parser->dataToNmeaList(data, formatter);
    // Data that cannot be framed sends nothing; the group made from it is discarded.
    if (!NmeaParserClass::isFramable(data))
        return;
    // Marked internal so that logOutputMessageGroup() skips it. The group goes straight to the UDP
    // signal, without the monitor.
    group.setMessageType(InternalCommunication);
    emit nmeaGroupReadyToBeSentOverUdp(group, true, destination_sfis);
}

void NmeaController::sendProprietaryNmeaList(QString data, QString formatter)
{
    sendProprietaryNmeaList(data, formatter, {});
}

void NmeaController::sendProprietaryNmeaList(QString data)
{
    sendProprietaryNmeaList(data, defaultTransferFormatter, {});
}

void NmeaController::sendPreparedStandardNmeaMessageOverPortInStandby(QString type, QString complete_message,
                                                                      Port port, bool to_connected_devices,
                                                                      QString id)
{
    // The overload without an id also ends here, so this one test covers both. The same holds for
    // the other standby slots with shorter overloads.
    if (standbyOutputTypes.contains(type))
        sendPreparedStandardNmeaMessageOverPort(type, complete_message, port, to_connected_devices, id);
}

void NmeaController::sendPreparedStandardNmeaMessageOverPortInStandby(QString type, QString complete_message,
                                                                      Port port, bool to_connected_devices)
{
    sendPreparedStandardNmeaMessageOverPortInStandby(type, complete_message, port, to_connected_devices, QString());
}

void NmeaController::sendStandardNmeaMessageOfTypeOverPortInStandby(QString type, Port port, QString id)
{
    if (standbyOutputTypes.contains(type))
        sendStandardNmeaMessageOfTypeOverPort(type, port, id);
}

void NmeaController::sendStandardNmeaMessageOfTypeOverPortInStandby(QString type, Port port)
{
    sendStandardNmeaMessageOfTypeOverPortInStandby(type, port, QString());
}

void NmeaController::sendProprietaryNmeaListInStandby(QString data, QString formatter, QStringList destination_sfis)
{
    // A case-sensitive search through the whole text: either name anywhere in the data lets the
    // record through, and other records are dropped silently.
    if (data.contains(QLatin1String("SystemInNormalOrStandbyMode")) || data.contains(QLatin1String("PollingTest")))
        sendProprietaryNmeaList(data, formatter, destination_sfis);
}

void NmeaController::sendProprietaryNmeaListInStandby(QString data, QString formatter)
{
    sendProprietaryNmeaListInStandby(data, formatter, {});
}

void NmeaController::sendProprietaryNmeaListInStandby(QString data)
{
    sendProprietaryNmeaListInStandby(data, defaultTransferFormatter, {});
}

void NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFIInStandby(
    QString type, QList<QString> complete_messages, Port port, QString id, QString destination_sfi)
{
    // One type decides for the whole list; the individual sentences are not examined.
    if (standbyOutputTypes.contains(type))
        sendPreparedStandardNmeaListWithCustomDestinationSFI(type, complete_messages, port, id, destination_sfi);
}
