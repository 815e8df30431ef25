/*
 * Keeps nine alert entries that change in two ways: a received record passes through deserialize
 * to the base class, and the link alert moves through a small state machine on alertDisplayError.
 * Raising makes that alert active; clearing and acknowledging may then come in either order, and
 * it returns to Normal once both have happened. Each of these paths ends with
 * dataReceivedFromCommunication, so one connection is enough for a listener that redraws.
 */
#include "data/ES_Alerts.h"

#include "data/AlertEnumerations.h"

namespace {
// The AlertDisplayError row of the class descriptor carries the same text, so a change belongs in
// both places.
const char* const commsFailureText = "KX70 Comms Fail";
}

ES_Alerts::ES_Alerts(QObject* parent, const QString& name)
    : RuntimeSerializableClass(parent, name)
{
    typeName = QStringLiteral("Type_Alert");

    alarmShallow = createEntry(QStringLiteral("AlarmShallow"));
    alertDeep = createEntry(QStringLiteral("AlertDeep"));
    alertBottomLost = createEntry(QStringLiteral("AlertBottomLost"));
    alertSensorComms = createEntry(QStringLiteral("AlertSensorComms"));
    alertSensorMuted = createEntry(QStringLiteral("AlertSensorMuted"));
    alertDisplayComms = createEntry(QStringLiteral("AlertDisplayComms"));
    alertPowerFailure = createEntry(QStringLiteral("AlertPowerFailure"));
    alertTest = createEntry(QStringLiteral("AlertTest"));
    alertDisplayError = createEntry(QStringLiteral("AlertDisplayError"));

    initPropertyValidity(true);

    // raiseJbCommsFailure resets the alerts through this list; an entry left out of it would keep
    // its old state when the link is lost.
    alerts = {alarmShallow,      alertDeep,         alertBottomLost, alertSensorComms, alertSensorMuted,
              alertDisplayComms, alertPowerFailure, alertTest,       alertDisplayError};
}

// An entry starts Normal, without text or counters, until the junction box reports it.
SerializableAlertInfo* ES_Alerts::createEntry(const QString& name)
{
    auto* entry = new SerializableAlertInfo(this, name);
    entry->setAlertState(int(AlertState::Normal));
    entry->setAlertInstanceNumber(0);
    entry->setEscalationCounter(0);
    entry->setRevisionCounter(0);
    entry->setActionSource(QString());
    entry->setAlertText(QString());
    entry->setAlertCategory(int(AlertCategory::CatA));
    entry->setAlertPriority(int(AlertPriority::Alarm));
    return entry;
}

void ES_Alerts::setAckFromDisplay(const QString& value)
{
    ackFromDisplay = value;
    emit AckFromDisplayChanged(value);
}

bool ES_Alerts::deserialize(const QString& text)
{
    // The signal follows whatever the base class returns, so it does not prove that the record was
    // accepted; the return value tells that.
    const bool ok = RuntimeSerializableClass::deserialize(text);
    emit dataReceivedFromCommunication();
    return ok;
}

// Without the junction box its alerts are unknown: only the link failure is shown.
void ES_Alerts::raiseJbCommsFailure()
{
    // The loop also resets alertDisplayError, so it has to run before the lines that raise it.
    for (SerializableAlertInfo* entry : qAsConst(alerts))
        entry->setAlertState(int(AlertState::Normal));
    alertDisplayError->setAlertText(QString::fromLatin1(commsFailureText));
    alertDisplayError->setAlertPriority(int(AlertPriority::Alert));
    // The state is set last, so whoever reacts to it finds the text and priority already in place.
    alertDisplayError->setAlertState(int(AlertState::ActiveUnacknowledged));
    emit dataReceivedFromCommunication();
}

void ES_Alerts::clearJbCommsFailure()
{
    const int state = alertDisplayError->getAlertState();
    // An unacknowledged alert stays visible as rectified until the operator confirms it, while an
    // acknowledged one ends here. In other states nothing changes, so a repeated call does no harm
    // to the state.
    if (state == int(AlertState::ActiveUnacknowledged))
        alertDisplayError->setAlertState(int(AlertState::RectifiedUnacknowledged));
    else if (state == int(AlertState::ActiveAcknowledged))
        alertDisplayError->setAlertState(int(AlertState::Normal));
    emit dataReceivedFromCommunication();
}

void ES_Alerts::acknowledgeJbCommsFailure()
{
    const int state = alertDisplayError->getAlertState();
    // Mirror of clearJbCommsFailure: with the link still down the alert stays active but
    // acknowledged, and with the link back it ends.
    if (state == int(AlertState::ActiveUnacknowledged))
        alertDisplayError->setAlertState(int(AlertState::ActiveAcknowledged));
    else if (state == int(AlertState::RectifiedUnacknowledged))
        alertDisplayError->setAlertState(int(AlertState::Normal));
    emit dataReceivedFromCommunication();
}
