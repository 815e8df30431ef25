/*
 * Carries received sentence groups from the port to their handlers. A group is first passed on to
 * a redirection target if its port has one, then every sentence is cleaned, checked and turned
 * into a message, and finally the messages are handed over one by one. A status travels along from
 * parsing through dispatch and decides how each sentence is reported to the monitor. The
 * forwarding controller and the serial sensor are optional and not owned. The remaining methods
 * build outgoing groups.
 */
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
    // The front is cut before the "*" is looked for, because a TAG block has a checksum of its own
    // and its "*" would otherwise be found first. Text starting with "!" keeps its front even if a
    // "$" follows.
    const int dollar = text.indexOf(QLatin1Char('$'));
    if (dollar > 0 && !text.startsWith(QLatin1Char('!')))
        text.remove(0, dollar);
    const int star = text.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        const int lineEnd = text.indexOf(QLatin1String("\r\n"), star);
        // The checksum is the two characters after the "*". In "$HEHDT,12.3,T*2Axx" with CR LF,
        // star is 13 and lineEnd 18, so the two characters from 16 are removed. Without CR LF
        // nothing is cut.
        if (lineEnd >= 0 && lineEnd > star + 3)
            text.remove(star + 3, lineEnd - star - 3);
    }
    return text;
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

// Counting and reporting do not depend on the log, which may not exist.
void ExternalNmeaController::rejectSentence(int code, Port port, const QString& record)
{
    ErrorLogger::instance()->increaseNmeaErrorCounter(code, port);
    if (CommunicationsLogging* logs = CommunicationsLogging::instance())
        logs->inputErrorLogger()->logNmeaMessageErrorToFile(static_cast<NmeaErrorType>(code), port, record);
    report(record, RejectedByChecks, port);
}

// The messages live until the end of this call, so a handler must not keep the pointer it is
// given. Redirection comes first and therefore also passes on groups that turn out faulty.
void ExternalNmeaController::handleReceivedNmeaList(NmeaGroupInfo nmea_group_info)
{
    redirect(nmea_group_info);
    const ParsedGroup parsed = parseGroup(nmea_group_info);
    dispatch(parsed, nmea_group_info.getPort());
    qDeleteAll(parsed.messages);
}

void ExternalNmeaController::redirect(const NmeaGroupInfo& group)
{
    const Port port = group.getPort();
    if (!forwardingController || !forwardingController->isPortRedirected(port))
        return;
    const Port target = static_cast<Port>(forwardingController->getRedirectionTarget(port));
    // The text goes out as received, not cleaned, with one group for each sentence.
    for (const QString& sentence : group.getMessages())
        emit nmeaGroupReadyToBeSentOverSerialPort(sendPreparedNmeaMessageOverPort(sentence, target, QString()));
}

// All or nothing: one faulty sentence leaves no message of the group.
ExternalNmeaController::ParsedGroup ExternalNmeaController::parseGroup(const NmeaGroupInfo& group)
{
    ParsedGroup parsed;
    bool faulty = false;
    // The loop goes on after a faulty sentence so that each further fault in the group is counted
    // and logged too.
    for (const QString& received : group.getMessages()) {
        const QString record = cleanedSentence(received);
        if (NmeaMessage* message = parseSentence(record, group, parsed.status, faulty)) {
            parsed.messages.append(message);
            parsed.accepted.append(record);
        }
    }
    if (faulty) {
        qDeleteAll(parsed.messages);
        parsed.messages.clear();
        parsed.accepted.clear();
    }
    return parsed;
}

// The message of one cleaned sentence, or null for a sentence that ends here: a faulty one is counted,
// logged and reported, one without sentence class reported, one of a skipped address passed over.
NmeaMessage* ExternalNmeaController::parseSentence(const QString& record, const NmeaGroupInfo& group, int& status,
                                                   bool& faulty)
{
    const Port port = group.getPort();
    // The check works on a copy, so the record that is logged and reported stays as it was
    // cleaned.
    QString checked = record;
    int result = NmeaMessage::validateMessage(checked);
    if (result != NmeaAccepted) {
        rejectSentence(result, port, record);
        status = RejectedByChecks;
        faulty = true;
        return nullptr;
    }
    // Drops the checksum and what follows. Without a "*" indexOf() gives -1, and left(-1) returns
    // the whole text.
    QString text = record.left(record.indexOf(QLatin1Char('*')));
    // The sensor sees its port's sentences first. If it offers no replacement, the sentence ends
    // here without making the group faulty; otherwise the replacement is parsed, while the log and
    // monitor still get the received record.
    if (serialSensor && serialSensor->getPort() == port) {
        serialSensor->handleSentence(text);
        if (!serialSensor->hasReplacementText()) {
            report(record, serialSensor->getMonitorStatus(), port);
            logInput(port, record);
            return nullptr;
        }
        text = serialSensor->getReplacementText();
    }
    NmeaMessage* message = NmeaMessage::fromSentenceText(text.mid(1), result);
    // These two results are tested before the null check below, which would count the sentence as
    // an error and discard the whole group. An unknown sentence leaves its status behind as the
    // starting status for dispatch.
    if (result == NmeaAddressSkipped)
        return nullptr;
    if (result == NmeaUnknownSentence) {
        report(record, NotHandled, port);
        status = NotHandled;
        return nullptr;
    }
    if (!message) {
        rejectSentence(result, port, record);
        status = RejectedByChecks;
        faulty = true;
        return nullptr;
    }
    message->setPortName(group.getPortName());
    message->setSource(group.getTag());
    // Heartbeats are passed on during parsing, before it is known whether the rest of the group is
    // accepted.
    if (message->getFormatter() == QLatin1String("HBT"))
        HeartbeatReceiver::instance()->heartbeatReceived(message->getTalker(), group.getTag());
    return message;
}

void ExternalNmeaController::dispatch(const ParsedGroup& parsed, Port port)
{
    int status = parsed.status;
    for (int i = 0; i < parsed.messages.size(); ++i) {
        NmeaMessage* message = parsed.messages.at(i);
        const QString& sentence = parsed.accepted.at(i);
        // handOver() has already reported this sentence, so it is neither reported again nor
        // logged as input.
        if (!handOver(message, sentence, port, status))
            continue;
        report(sentence, status, port);
        // Sentences from the three serial ports are also copied to the matching CU port if its
        // input is enabled, except DDC.
        if (forwardingController && (port == Serial_1 || port == Serial_2 || port == Serial_3)
            && message->getFormatter() != QLatin1String("DDC")
            && forwardingController->isCuPortInputEnabled(toAdditionalPort(port)))
            forwardingController->addCuPortMessage(sentence, port, false);
        logInput(port, sentence);
    }
    // Runs even when no message is left, since parsing may have reported sentences of the group.
    if (forwardingController) {
        forwardingController->flushInformationBuffer();
        forwardingController->flushCuPortBuffer(port);
    }
}

// The message to its handler, which sets the status; without a handler the status stays as it was.
// False when a junction box does not take the message, which is then reported as not handled.
bool ExternalNmeaController::handOver(NmeaMessage* message, const QString& sentence, Port port, int& status)
{
    NmeaHandler* handler = NmeaHandlerContainer::instance()->getHandler(message->getTalker(), message->getFormatter());
    if (SystemInformation::instance()->isSoftwareJB) {
        const TmpPortsSetupAdapter* adapter = NmeaHandler::getPortsSetupAdapter();
        const bool inputEnabled = adapter && adapter->isInputMessageEnabled(message->getFormatter(), port);
        // A handler is required in every case; "$PTLV" sentences merely do without the enabled
        // input. A missing adapter counts as input not enabled.
        if (!handler || (!inputEnabled && !sentence.startsWith(QLatin1String("$PTLV")))) {
            report(sentence, NotHandled, port);
            status = NotHandled;
            return false;
        }
        // Forwarding replaces local handling. Sentences that came in over UDP are excluded, as
        // they would be sent back out the way they came.
        if (handler->isForwardedOverUdp() && port != UDP) {
            handler->forwardSentenceOverUdp(message->getCompleteMessage());
            status = TakenByHandler;
            return true;
        }
    }
    if (handler) {
        handler->handleReceivedMessage(message);
        // The handler keeps the verdict for its last message, so it must be read before the next
        // one is handed over.
        status = handler->isLastMessageValid() ? TakenByHandler : RejectedByHandler;
    }
    return true;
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
    // Without an id the sentence carries the unit's own talker, which also selects the handler.
    if (id.isEmpty())
        id = localTalker();
    QStringList sentences;
    NmeaMessage* message = NmeaMessage::createMessage(id, type);
    NmeaHandler* handler = NmeaHandlerContainer::instance()->getHandler(id, type);
    // The handler fills in the message before its text is taken. If either is missing, the
    // returned group has no sentences, so callers must expect an empty one.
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
