#include "comms/ExternalNmeaController.h"

#include <QList>
#include <QStringList>

#include "alerts/HeartbeatReceiver.h"
#include "comms/CommunicationForwardingController.h"
#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/SerialSensorCommunication.h"
#include "core/SystemInformation.h"
#include "data/TmpPortsSetupAdapter.h"
#include "logging/CommunicationsLogging.h"
#include "logging/InputErrorLogger.h"
#include "logging/MessageLogger.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"

namespace {
// Cuts noise or a TAG block in front of the "$", and anything between the checksum and CR LF.
QString cleanedSentence(QString text)
{
    const int dollar = text.indexOf(QLatin1Char('$'));
    if (dollar > 0 && !text.startsWith(QLatin1Char('!')))
        text.remove(0, dollar);
    const int star = text.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        const int lineEnd = text.indexOf(QLatin1String("\r\n"), star);
        if (lineEnd >= 0 && lineEnd > star + 3)
            text.remove(star + 3, lineEnd - star - 3);
    }
    return text;
}

bool splitAddress(const QString& address, QString& talker, QString& formatter)
{
    if (address.startsWith(QLatin1String("PTLV"))) {
        talker = QStringLiteral("PTLV");
        formatter = address.mid(4);
        return true;
    }
    if (address.size() == 5) {
        talker = address.left(2);
        formatter = address.mid(2);
        return true;
    }
    return false;
}

void logInput(Port port, const QString& sentence)
{
    if (CommunicationsLogging* logs = CommunicationsLogging::instance())
        logs->inputMessageLogger()->logMessageToFile(port, sentence);
}

QString localTalker()
{
    return ListOfSfisOnNetwork::instance()->getLocalSfi().left(2);
}
} // namespace

ExternalNmeaController::ExternalNmeaController(QObject* parent)
    : QObject(parent)
{
}

void ExternalNmeaController::setCommunicationForwardingController(CommunicationForwardingController* controller)
{
    forwardingController = controller;
}

void ExternalNmeaController::setSerialSensorCommunication(SerialSensorCommunication* sensor)
{
    serialSensor = sensor;
}

bool ExternalNmeaController::isMonitored(Port port) const
{
    return forwardingController && forwardingController->isInputMonitored(port);
}

void ExternalNmeaController::report(const QString& sentence, int status, Port port)
{
    if (isMonitored(port))
        forwardingController->addCommunicationInformation(sentence, status, false);
}

void ExternalNmeaController::rejectSentence(int code, Port port, const QString& record)
{
    ErrorLogger::instance()->increaseNmeaErrorCounter(code, port);
    if (CommunicationsLogging* logs = CommunicationsLogging::instance())
        logs->inputErrorLogger()->logNmeaMessageErrorToFile(static_cast<NmeaErrorType>(code), port, record);
    report(record, 2, port);
}

void ExternalNmeaController::handleReceivedNmeaList(NmeaGroupInfo nmea_group_info)
{
    const Port port = nmea_group_info.getPort();
    const QStringList sentences = nmea_group_info.getMessages();

    if (forwardingController && forwardingController->isPortRedirected(port)) {
        const Port target = static_cast<Port>(forwardingController->getRedirectionTarget(port));
        for (const QString& sentence : sentences)
            emit nmeaGroupReadyToBeSentOverSerialPort(sendPreparedNmeaMessageOverPort(sentence, target, QString()));
    }

    int status = 0;
    bool groupError = false;
    QList<NmeaMessage*> messages;
    QStringList accepted;
    for (const QString& received : sentences) {
        const QString record = cleanedSentence(received);
        QString checked = record;
        const int code = NmeaMessage::validateMessage(checked);
        if (code != NmeaAccepted) {
            rejectSentence(code, port, record);
            status = 2;
            groupError = true;
            continue;
        }
        QString text = record.left(record.indexOf(QLatin1Char('*')));
        if (serialSensor && serialSensor->getPort() == port) {
            serialSensor->handleSentence(text);
            if (!serialSensor->hasReplacementText()) {
                report(record, serialSensor->getMonitorStatus(), port);
                logInput(port, record);
                continue;
            }
            text = serialSensor->getReplacementText();
        }
        text.remove(0, 1);
        QString talker;
        QString formatter;
        if (!splitAddress(text.section(QLatin1Char(','), 0, 0), talker, formatter))
            continue;
        const int firstComma = text.indexOf(QLatin1Char(','));
        const QString fields = firstComma < 0 ? QString() : text.mid(firstComma + 1);
        NmeaMessage* message = NmeaMessage::createMessage(talker, formatter);
        if (!message) {
            report(record, 1, port);
            status = 1;
            continue;
        }
        const int parseResult = message->deserializeParamaters(fields);
        message->setPortName(nmea_group_info.getPortName());
        message->setSource(nmea_group_info.getTag());
        if (parseResult != 0) {
            delete message;
            rejectSentence(parseResult, port, record);
            status = 2;
            groupError = true;
            continue;
        }
        messages.append(message);
        accepted.append(record);
        if (formatter == QLatin1String("HBT"))
            HeartbeatReceiver::instance()->heartbeatReceived(talker, nmea_group_info.getTag());
    }
    if (groupError) {
        qDeleteAll(messages);
        messages.clear();
    }

    const bool junctionBox = SystemInformation::instance()->isSoftwareJB;
    for (int i = 0; i < messages.size(); ++i) {
        NmeaMessage* message = messages.at(i);
        const QString& sentence = accepted.at(i);
        NmeaHandler* handler = NmeaHandlerContainer::instance()->getHandler(message->getTalker(),
                                                                           message->getFormatter());
        if (junctionBox) {
            const TmpPortsSetupAdapter* adapter = NmeaHandler::getPortsSetupAdapter();
            const bool inputEnabled = adapter && adapter->isInputMessageEnabled(message->getFormatter(), port);
            if (!handler || (!inputEnabled && !sentence.startsWith(QLatin1String("$PTLV")))) {
                report(sentence, 1, port);
                status = 1;
                continue;
            }
            if (handler->isForwardedOverUdp() && port != UDP) {
                handler->forwardSentenceOverUdp(message->getCompleteMessage());
                status = 0;
            } else {
                handler->handleReceivedMessage(message);
                status = handler->isLastMessageValid() ? 0 : 3;
            }
        } else if (handler) {
            handler->handleReceivedMessage(message);
            status = handler->isLastMessageValid() ? 0 : 3;
        }
        report(sentence, status, port);
        if (forwardingController && (port == Serial_1 || port == Serial_2 || port == Serial_3)
            && message->getFormatter() != QLatin1String("DDC")
            && forwardingController->isCuPortInputEnabled(toAdditionalPort(port)))
            forwardingController->addCuPortMessage(sentence, port, false);
        logInput(port, sentence);
    }

    if (forwardingController) {
        forwardingController->flushInformationBuffer();
        forwardingController->flushCuPortBuffer(port);
    }
    qDeleteAll(messages);
}

NmeaGroupInfo ExternalNmeaController::sendPreparedNmeaMessageOverPort(QString complete_message, Port port, QString id)
{
    Q_UNUSED(id)
    return NmeaGroupInfo(QString(), {}, {complete_message}, port, ExternalCommunication);
}

NmeaGroupInfo ExternalNmeaController::sendPreparedNmeaMessageOverPort(QString complete_message, Port port)
{
    return sendPreparedNmeaMessageOverPort(complete_message, port, QString());
}

NmeaGroupInfo ExternalNmeaController::sendNmeaMessageOfTypeOverPort(QString type, Port port, QString id)
{
    if (id.isEmpty())
        id = localTalker();
    QStringList sentences;
    NmeaMessage* message = NmeaMessage::createMessage(id, type);
    NmeaHandler* handler = NmeaHandlerContainer::instance()->getHandler(id, type);
    if (message && handler) {
        handler->refreshMessage(message);
        sentences.append(message->getCompleteMessage());
    }
    delete message;
    return NmeaGroupInfo(QString(), {}, sentences, port, ExternalCommunication);
}

NmeaGroupInfo ExternalNmeaController::sendNmeaMessageOfTypeOverPort(QString type, Port port)
{
    return sendNmeaMessageOfTypeOverPort(type, port, QString());
}
