/*
 * Moves field values between messages and data stores and asks for sentences to be sent. A
 * received message enters at handleReceivedMessage, which stores it or, in relay mode, passes it
 * on; an outgoing one is filled by refreshMessage, from the output store or, in raw mode, from the
 * kept text. Requests to send go out as signals of one emitter shared by all handlers, and those
 * that depend on enabled ports stay silent until the shared ports adapter is set.
 */
#include "nmea/NmeaHandler.h"

#include <QDebug>
#include <QMetaProperty>

#include "core/SystemInformation.h"
#include "data/TmpPortsSetupAdapter.h"
#include "data/ValidatedObject.h"
#include "data/ValidatedProperty.h"
#include "nmea/NmeaMessage.h"
#include "nmea/SignalEmitter.h"

TmpPortsSetupAdapter* NmeaHandler::portsSetupAdapter = nullptr;

namespace {

// Index of the store's property named "<formatter>_<field>", else of the one named like the field; -1.
int storePropertyIndex(const QObject* store, const QString& prefixedName, const QString& fieldName)
{
    const QMetaObject* meta = store->metaObject();
    const int prefixed = meta->indexOfProperty(prefixedName.toLatin1().constData());
    return prefixed >= 0 ? prefixed : meta->indexOfProperty(fieldName.toLatin1().constData());
}

// Gives null when the property holds no ValidatedProperty object; both callers then skip the
// field.
ValidatedProperty* storeValue(QObject* store, int propertyIndex)
{
    return qobject_cast<ValidatedProperty*>(
        store->metaObject()->property(propertyIndex).read(store).value<QObject*>());
}

} // namespace

NmeaHandler::NmeaHandler(QObject* store, const QString& formatter, bool periodic, QObject* parent, bool proprietary,
                         bool forwardedOverUdp, bool noTalker)
    : QObject(parent)
    , receiveStore(store)
    , outputStore(store)
    , formatter(formatter)
    , noTalker(noTalker)
    , periodic(periodic)
    , proprietary(proprietary)
    , forwardedOverUdp(forwardedOverUdp)
{
    // The proprietary talker wins over noTalker. The talker must be settled before the message is
    // created, because createMessage receives it.
    if (proprietary)
        talker = QStringLiteral("PTLV");
    else if (!noTalker)
        talker = SystemInformation::instance()->talkerId;
    ownMessage = NmeaMessage::createMessage(talker, formatter);
}

NmeaHandler::~NmeaHandler()
{
    delete ownMessage;
}

void NmeaHandler::handleReceivedMessage(NmeaMessage* message)
{
    // In relay mode the receive store is left untouched: the sentence only causes a request to
    // send or a forward signal.
    if (!relayMode) {
        storeReceivedMessage(message);
        return;
    }
    // The text is kept before the request goes out, so that a refresh made in answer to it already
    // finds the new fields.
    if (rawMode)
        keepFieldText(message->getFields());
    // The request names just formatter, port and talker. An ACN goes out as complete text together
    // with its source instead.
    if (message->getFormatter() != QLatin1String("ACN"))
        sendMessageToEnabledPorts();
    else
        emit forwardMessage(message->getCompleteMessage(), message->getSource());
}

void NmeaHandler::refreshMessage(NmeaMessage* message)
{
    // Raw mode bypasses the output store. Once the kept text has expired, the message is given an
    // empty field text.
    if (rawMode)
        message->setRawFields(keptFieldText);
    else
        fillMessageFromStore(message);
}

QStringList NmeaHandler::getMultiSentenceMessages()
{
    qDebug().noquote() << "Should not be called on non multi-sentence handler!!!";
    return getMessages();
}

QStringList NmeaHandler::getMessages()
{
    // Without a registered message class there is nothing to send, so the list is empty. The
    // refresh must come before the text is read, since the same message object serves every call.
    if (!ownMessage)
        return {};
    refreshMessage(ownMessage);
    return {ownMessage->getCompleteMessage()};
}

void NmeaHandler::keepFieldText(const QString& fieldText)
{
    keptFieldText = fieldText;
    validityCounter = 0;
}

void NmeaHandler::storeReceivedMessage(NmeaMessage* message)
{
    if (rawMode)
        keepFieldText(message->getFields());
    if (!receiveStore)
        return;
    // Stores come in two kinds. A ValidatedObject holds plain property values and tracks their
    // validity by name; another store exposes ValidatedProperty objects, which are copied into
    // directly.
    auto* validatedStore = qobject_cast<ValidatedObject*>(receiveStore);
    // Invalid fields leave the store alone; they are not built for that.
    for (int i = 0; i < message->getFieldCount(); ++i) {
        if (!message->isFieldValid(i))
            continue;
        const ValidatedProperty* field = message->getFieldValue(i);
        const QString name = message->getFieldName(i);
        const QString prefixedName = formatter + QLatin1Char('_') + name;
        if (validatedStore) {
            const QString target = validatedStore->isPropertyValid(prefixedName) ? prefixedName : name;
            // A field the store does not declare is held as a dynamic property of that name (the
            // heading fields of THS on the runtime data); the store's serialisation lists declared ones only.
            validatedStore->setPropertyValid(target, true);
            receiveStore->setProperty(target.toLatin1().constData(), field->toVariant());
            continue;
        }
        const int index = storePropertyIndex(receiveStore, prefixedName, name);
        if (index < 0)
            continue;
        if (ValidatedProperty* target = storeValue(receiveStore, index))
            target->copyValueFrom(field);
    }
}

void NmeaHandler::fillMessageFromStore(NmeaMessage* message)
{
    if (!outputStore)
        return;
    auto* validatedStore = qobject_cast<ValidatedObject*>(outputStore);
    const QVector<ValidatedProperty*>& fields = message->getFieldValues();
    for (int i = 0; i < fields.size(); ++i) {
        ValidatedProperty* field = fields.at(i);
        const QString name = message->getFieldName(i);
        const QString prefixedName = formatter + QLatin1Char('_') + name;
        if (validatedStore) {
            QString source;
            // The prefixed name is preferred: for THS, a valid THS_heading is sent even when
            // heading is valid too.
            if (validatedStore->isPropertyValid(prefixedName))
                source = prefixedName;
            else if (validatedStore->isPropertyValid(name))
                source = name;
            // The message may still hold the value of an earlier fill, so a field without a valid
            // source has to be marked invalid.
            if (source.isEmpty()) {
                field->setValid(false);
                continue;
            }
            field->fromVariant(outputStore->property(source.toLatin1().constData()));
            field->setValid(true);
            continue;
        }
        const int index = storePropertyIndex(outputStore, prefixedName, name);
        // Unlike above, a field that this kind of store does not declare keeps its current state.
        if (index < 0)
            continue;
        if (ValidatedProperty* source = storeValue(outputStore, index))
            field->copyValueFrom(source);
    }
}

QList<Port> NmeaHandler::enabledPorts() const
{
    QList<Port> ports;
    // Without an adapter the loop does not run, so even the own ports get nothing. Walking the
    // port numbers lists a port once although both sources name it: with 4 ports, 1 enabled by the
    // setup and own ports 3 and 1, the result is 1, 3.
    for (int port = 0; portsSetupAdapter && port < portsSetupAdapter->portCount(); ++port) {
        if (portsSetupAdapter->isMessageEnabled(formatter, port) || ownPorts.contains(static_cast<Port>(port)))
            ports.append(static_cast<Port>(port));
    }
    return ports;
}

void NmeaHandler::sendMessageToEnabledPorts()
{
    for (Port port : enabledPorts())
        emit getSignalEmitter()->signalNmeaMessageTypeAndPortAndId(formatter, port, talker);
}

void NmeaHandler::sendCompleteMessageToEnabledPorts(const QString& completeSentence)
{
    for (Port port : enabledPorts())
        emit getSignalEmitter()->signalTypeAndCompleteNmeaMessageAndPort(formatter, completeSentence, port, false);
}

void NmeaHandler::sendCompleteMessageListToEnabledPorts(const QList<QString>& completeSentences)
{
    for (Port port : enabledPorts())
        emit getSignalEmitter()->signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI(
            formatter, completeSentences, port, QString(), QString());
}

void NmeaHandler::forwardSentenceOverUdp(const QString& completeSentence)
{
    // Goes to the UDP port directly, whatever enabledPorts would say.
    emit getSignalEmitter()->signalTypeAndCompleteNmeaMessageAndPort(formatter, completeSentence, UDP, true);
}

void NmeaHandler::sendAlertMessageContents(QList<QString> messages_contents, QString alert_sfi)
{
    QList<QString> sentences;
    for (const QString& content : qAsConst(messages_contents)) {
        // The checksum covers the text between "$" and "*", both excluded. With talker II,
        // formatter ALF and content ",1,1" the body is "IIALF,1,1", and the sentence is
        // "$IIALF,1,1*", the checksum and the line end.
        const QString body = talker + formatter + content;
        sentences.append(QLatin1Char('$') + body + QLatin1Char('*') + calculateChecksum(body) + QLatin1String("\r\n"));
    }
    // The own ports play no part here. The whole list goes out in one signal per port, which keeps
    // the sentences of an alert together.
    for (int port = 0; portsSetupAdapter && port < portsSetupAdapter->portCount(); ++port) {
        if (portsSetupAdapter->isMessageEnabled(QStringLiteral("Alarm"), port))
            emit getSignalEmitter()->signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI(
                formatter, sentences, static_cast<Port>(port), QString(), alert_sfi);
    }
}

// With the limit of 10, the tenth timeout after the last kept text clears it; keepFieldText
// restarts the count, so regular reception keeps the text alive.
void NmeaHandler::validityTimerTimeout()
{
    ++validityCounter;
    if (validityCounter >= validityLimit)
        keptFieldText.clear();
}

void NmeaHandler::addPort(Port port)
{
    if (!ownPorts.contains(port))
        ownPorts.append(port);
}

// Replaces the list. Going through addPort drops repeats, so 1, 1, 2 becomes 1, 2.
void NmeaHandler::setPorts(const QList<Port>& ports)
{
    ownPorts.clear();
    for (Port port : ports)
        addPort(port);
}

void NmeaHandler::removePort(Port port)
{
    ownPorts.removeAll(port);
}

// The new talker shows in later send requests and alert sentences.
void NmeaHandler::setTalker(const QString& newTalker)
{
    if (!noTalker)
        talker = newTalker;
}

// A function static is built once even if threads race for the first call, and it can be used from
// other files' static initialisers, whose order is not fixed.
SignalEmitter* NmeaHandler::getSignalEmitter()
{
    // Created on first use, which the initialiser below makes happen before main; never deleted.
    static SignalEmitter* emitter = new SignalEmitter;
    return emitter;
}

// Only the pointer is kept and it is not deleted here, so the adapter must stay alive as long as
// handlers send.
void NmeaHandler::setPortsSetupAdapter(TmpPortsSetupAdapter* adapter)
{
    portsSetupAdapter = adapter;
}

TmpPortsSetupAdapter* NmeaHandler::getPortsSetupAdapter()
{
    return portsSetupAdapter;
}

namespace {
const SignalEmitter* const handlersEmitterAtStart = NmeaHandler::getSignalEmitter();
}
