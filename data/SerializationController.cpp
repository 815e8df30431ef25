/*
 * Routes received text records to the data objects and supervises the link to the sender. A
 * record's first field picks the target object, and its second tells a single property from a
 * complete text. A one-second timer counts ticks without data; when the limit is passed, the link
 * is reported lost and a PAIR request goes out. Only a successfully applied complete setup marks
 * the link as up and lets later records reset the count.
 */
#include "data/SerializationController.h"

#include <QDebug>
#include <QStringList>
#include <QTimer>

#include "core/ReceivedInputScope.h"
#include "data/DataSingleton.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/ES_Alerts.h"
#include "data/MarkClass.h"
#include "nmea/HandlerPtlvPair.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {
// The limit itself is still tolerated: from a count of 0 the eleventh tick acts, so with no resets
// PAIR requests repeat about every 11 seconds.
const int maxTicksWithoutData = 10;
}

SerializationController* SerializationController::instance()
{
    static SerializationController* controller = new SerializationController;
    return controller;
}

// The timer is only prepared here; supervision begins with startCommsTimer().
SerializationController::SerializationController(QObject* parent)
    : QObject(parent)
    , commsTimer(new QTimer(this))
{
    commsTimer->setInterval(1000);
    connect(commsTimer, &QTimer::timeout, this, &SerializationController::timerTimeout);
}

void SerializationController::startCommsTimer()
{
    commsTimer->start();
}

HandlerPtlvPair* SerializationController::pairHandler()
{
    return qobject_cast<HandlerPtlvPair*>(NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"), QStringLiteral("PAIR")));
}

// Needs the PAIR handler to be registered already. Without it no connection is made, and a later
// setup is not announced as following a PAIR request.
void SerializationController::connectPairHandler()
{
    HandlerPtlvPair* handler = pairHandler();
    if (!handler) {
        qDebug().noquote() << "SerializationController::connectPairHandler - no PAIR handler registered";
        return;
    }
    connect(handler, &HandlerPtlvPair::aboutToSendPairMsg, this, &SerializationController::setConnectingToJb);
}

void SerializationController::setConnectingToJb()
{
    connectingToJb = true;
}

void SerializationController::deserializeData(QString data, QString source_sfi)
{
    const ReceivedInputScope received;
    // Until a complete setup has been applied, received records do not hold off the supervision.
    if (setupOk)
        ticksWithoutData = 0;

    AbstractDataClass* root = DataSingleton::instance()->data();
    // The first two fields choose how the record is applied; the record is split where it is read (a
    // complete setup has thousands of fields).
    const int typeEnd = data.indexOf(QLatin1Char(','));
    if (typeEnd < 0)
        return;
    // With no second comma kindEnd is -1, and the kind is the whole rest of the text.
    const int kindEnd = data.indexOf(QLatin1Char(','), typeEnd + 1);
    const QStringRef kind = data.midRef(typeEnd + 1, kindEnd < 0 ? -1 : kindEnd - typeEnd - 1);

    // "Type_SetupNoAck" is applied just like "Type_Setup"; only the local type is shortened, data
    // keeps the original field.
    QString type = data.left(typeEnd);
    if (type.endsWith(QLatin1String("NoAck")))
        type.remove(QStringLiteral("NoAck"));

    // A change signal may lead to another record being applied: each restores what it found.
    const bool outerApplying = applyingRecord;
    const QString outerSource = recordSource;
    applyingRecord = true;
    recordSource = source_sfi;
    if (kind != QLatin1String("SingleProperty"))
        applyCompleteRecord(root, type, data);
    else
        applySingleRecord(root, type, data);
    applyingRecord = outerApplying;
    recordSource = outerSource;
}

// Types that need an ESDataClass root are dropped silently when the cast gives null, as are
// unknown types.
void SerializationController::applyCompleteRecord(AbstractDataClass* root, const QString& type, const QString& data)
{
    auto* es = qobject_cast<ESDataClass*>(root);
    if (type == QLatin1String("Type_Runtime"))
        root->runtimeData()->deserialize(data);
    else if (type == QLatin1String("Type_Setup"))
        applyCompleteSetup(root, data);
    else if (type == QLatin1String("Type_Alert") && es)
        es->alerts->deserialize(data);
    else if (type == QLatin1String("Type_Mark") && es)
        es->getMarkObject()->deserialize(data);
    else if (type == QLatin1String("Type_SetupCommsInfo") && es)
        es->communicationInformation->deserialize(data);
}

void SerializationController::applySingleRecord(AbstractDataClass* root, const QString& type, const QString& data)
{
    auto* es = qobject_cast<ESDataClass*>(root);
    if (type == QLatin1String("Type_Runtime")) {
        root->runtimeData()->deserializeSingleProperty(data);
    } else if (type == QLatin1String("Type_Setup")) {
        if (data.contains(QLatin1String("NewFileReady")))
            qDebug().noquote() << QStringLiteral("NEW FILE READY: ") + data;
        root->setupData()->deserializeSingleProperty(data);
    } else if (type == QLatin1String("Type_Alert") && es) {
        es->alerts->deserializeSingleProperty(data);
    } else if (type == QLatin1String("Type_SetupCommsInfo") && es) {
        es->communicationInformation->deserializeSingleProperty(data);
    }
}

// A record carrying a mark of a setting change is not a setup of the junction box.
void SerializationController::applyCompleteSetup(AbstractDataClass* root, const QString& data)
{
    // Leaves before any signal, so the link state and connectingToJb stay as they were.
    if (data.contains(QLatin1String("Set_Mark")))
        return;
    // Not always followed by the finished signal: a failed deserialization emits none.
    emit aboutToDeserializeCompleteSetup();
    setupOk = root->setupData()->deserialize(data);
    if (setupOk) {
        if (!commsOk) {
            commsOk = true;
            emit commsToKX70StateChanged(true);
        }
        // True only for the first setup applied after a PAIR message; clearing the flag afterwards
        // makes later setups report false.
        emit finishedDeserializingCompleteSetup(connectingToJb);
        connectingToJb = false;
    } else {
        qDebug().noquote() << "Deserialization of setups failed, sending new PAIR message...";
        // Puts the count at the limit so that the direct call raises it to 11 and requests a new
        // setup at once, instead of waiting for the timer.
        ticksWithoutData = maxTicksWithoutData;
        timerTimeout();
    }
}

void SerializationController::timerTimeout()
{
    ++ticksWithoutData;
    if (ticksWithoutData <= maxTicksWithoutData)
        return;

    // Runs once per loss; later timeouts only repeat the request. Validity is cleared before the
    // notify signals so that listeners read the values as invalid. With setupOk false, records no
    // longer reset the count until a complete setup succeeds.
    if (commsOk) {
        emit commsToKX70StateChanged(false);
        SerializableClass* runtime = DataSingleton::instance()->data()->runtimeData();
        runtime->setAllPropertiesValidity(false);
        runtime->emitAllNotifySignals();
        commsOk = false;
        setupOk = false;
    }
    if (HandlerPtlvPair* handler = pairHandler())
        handler->sendPairRequest();
    else
        qDebug().noquote() << "SerializationController::timerTimeout - no PAIR handler, PAIR request not sent";
    ticksWithoutData = 0;
}
