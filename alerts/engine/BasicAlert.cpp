/*
 * Runs the state machine of one alert. Commands check the current state and pass through moveTo or
 * activate; both end in publish, which counts the revision and emits the signals. Timeouts take
 * the same path: a silence that runs out reactivates the alert, and an escalation may also raise
 * its priority. The escalation time is shared by the alerts, while counters and silence flags
 * start afresh with a new activation. moveTo leaves running timers alone, so the timeout slots
 * check the state first.
 */
#include "alerts/engine/BasicAlert.h"

#include <climits>

#include "alerts/engine/AlertTimeSource.h"
#include "alerts/engine/AlertTimer.h"

namespace {

int nextInstanceNumber = 1;
int escalationMinutesForAll = 60;
const int silencePeriodMs = 30000;
const int postponementMs = 30000;

int escalationPeriodMs()
{
    // Multiplied in 64 bits and then clamped: 60 minutes give 3600000 ms, 35792 minutes would pass
    // INT_MAX and are capped there, and a negative time becomes 0.
    const qint64 ms = qint64(escalationMinutesForAll) * 60000;
    return int(qBound<qint64>(0, ms, INT_MAX));
}

} // namespace

BasicAlert::BasicAlert(QObject* parent, int alertIdentifier, AlertPriority priority, AlertCategory category,
                       AlertEscalation escalationKind, bool rectifiedNeedsAck, int escalationMinutes)
    : QObject(parent)
    , priority(priority)
    , definedPriority(priority)
    , category(category)
    , escalationKind(escalationKind)
    , alertIdentifier(alertIdentifier)
    , instanceNumber(nextInstanceNumber++)
    , rectifiedNeedsAck(rectifiedNeedsAck)
{
    // Replaces the time for existing alerts too; they use it when their escalation timer next
    // starts.
    escalationMinutesForAll = escalationMinutes;
}

bool BasicAlert::isAcknowledgeable() const
{
    return priority == AlertPriority::Alarm || priority == AlertPriority::Alert;
}

int BasicAlert::getEscaltionTime()
{
    return escalationMinutesForAll;
}

void BasicAlert::setStateActiveAcknowledged()
{
    moveTo(AlertState::ActiveAcknowledged, true);
}

void BasicAlert::setStateResponsibilityTransferred()
{
    moveTo(AlertState::ActiveResponsibilityTransferred, false);
}

void BasicAlert::setStateRectifiedUnacknowledged()
{
    moveTo(AlertState::RectifiedUnacknowledged, true);
}

void BasicAlert::setStateNormal()
{
    moveTo(AlertState::Normal, true);
}

void BasicAlert::publishTextChange()
{
    previousState = state;
    publish();
}

void BasicAlert::setAlertIdentifier(int value)
{
    // Stored before the clearing below, so with 0 the resulting signals already carry identifier
    // 0, and raiseAlert ignores the alert from then on.
    alertIdentifier = value;
    if (value != 0)
        return;
    clearAlert();
    acknowledgeAlert();
}

void BasicAlert::setEscaltionTime(int value)
{
    escalationMinutesForAll = value;
}

void BasicAlert::setAlertDeactivated(bool value)
{
    if (value) {
        if (escalationTimer)
            escalationTimer->stop();
        if (postponementTimer)
            postponementTimer->stop();
        // Clearing alone can stop at RectifiedUnacknowledged; the acknowledgement then takes an
        // acknowledgeable alert on to Normal. The flag follows last, so slots called directly by
        // these signals still read the old value.
        clearAlert();
        acknowledgeAlert();
    }
    alertDeactivated = value;
}

void BasicAlert::clearNewChangePresentFlags()
{
    alrChangePresent = false;
    changePresent = false;
}

void BasicAlert::setAlertCategory(AlertCategory value)
{
    category = value;
}

void BasicAlert::setAlertCategory(int value)
{
    category = AlertCategory(value);
}

void BasicAlert::raiseAlert()
{
    if (alertDeactivated || alertIdentifier == 0)
        return;
    raise();
}

void BasicAlert::testAlert()
{
    raise();
}

void BasicAlert::clearAlert()
{
    switch (state) {
    case AlertState::ActiveAcknowledged:
    case AlertState::ActiveResponsibilityTransferred:
        moveTo(AlertState::Normal, true);
        break;
    case AlertState::ActiveUnacknowledged:
    case AlertState::ActiveSilenced:
        // An unacknowledged Alarm with rectifiedNeedsAck goes to RectifiedUnacknowledged and waits
        // there, while a Caution goes straight to Normal.
        if (isAcknowledgeable() || state == AlertState::ActiveSilenced)
            moveTo(rectifiedNeedsAck ? AlertState::RectifiedUnacknowledged : AlertState::Normal, true);
        else
            moveTo(AlertState::Normal, true);
        break;
    default:
        break;
    }
}

void BasicAlert::acknowledgeAlert()
{
    if (isAcknowledgeable())
        acknowledge();
}

void BasicAlert::silenceAlert()
{
    if (!isAcknowledgeable() || state != AlertState::ActiveUnacknowledged)
        return;
    // Stays set after the silence ends, until the next fresh activation, so a later escalation is
    // still put off once.
    silencedByOperator = true;
    timer(silenceTimer)->start(silencePeriodMs);
    moveTo(AlertState::ActiveSilenced, false);
}

void BasicAlert::transferResponsibility()
{
    if (!isAcknowledgeable() || (category != AlertCategory::CatB && category != AlertCategory::CatC))
        return;
    switch (state) {
    case AlertState::ActiveUnacknowledged:
    case AlertState::ActiveSilenced:
    case AlertState::ActiveAcknowledged:
        moveTo(AlertState::ActiveResponsibilityTransferred, false);
        break;
    case AlertState::RectifiedUnacknowledged:
        moveTo(AlertState::Normal, true);
        break;
    default:
        break;
    }
}

void BasicAlert::silenceTimeout()
{
    if (state == AlertState::ActiveSilenced)
        activate();
}

void BasicAlert::escalationTimeout()
{
    if (alertDeactivated || escalationKind == AlertEscalation::None)
        return;
    if (state != AlertState::ActiveUnacknowledged && state != AlertState::ActiveSilenced)
        return;
    // The escalation and postponement timers both arrive here. After a silence the first arrival
    // only starts the 30 s postponement; the next finds silenceExtensionUsed set and escalates.
    if (silencedByOperator && !silenceExtensionUsed) {
        silenceExtensionUsed = true;
        timer(postponementTimer)->start(postponementMs);
        return;
    }
    // Runs from 1 to 9 and then back to 1, as 0 means not escalated since the last fresh
    // activation.
    escalationCounter = escalationCounter + 1 > 9 ? 1 : escalationCounter + 1;
    if (escalationKind == AlertEscalation::WarningToAlarm)
        priority = AlertPriority::Alarm;
    // Also ends a running silence and restarts the escalation timer, so an unanswered alert
    // escalates again after another full period.
    activate();
    if (escalationKind == AlertEscalation::AlarmToAlarm)
        emit alarmEscalated(alertIdentifier, instanceNumber);
}

void BasicAlert::raise()
{
    switch (state) {
    case AlertState::ActiveResponsibilityTransferred:
        moveTo(AlertState::ActiveUnacknowledged, false);
        break;
    case AlertState::RectifiedUnacknowledged:
    case AlertState::Normal:
        // Undoes an escalation to Alarm from the previous activation. The revision restarts at 0
        // because publish raises it to 1 before the signals go out.
        priority = definedPriority;
        escalationCounter = 0;
        revisionCounter = 0;
        alrChangePresent = true;
        silencedByOperator = false;
        silenceExtensionUsed = false;
        if (postponementTimer)
            postponementTimer->stop();
        activate();
        break;
    default:
        break;
    }
}

void BasicAlert::activate()
{
    previousState = state;
    state = AlertState::ActiveUnacknowledged;
    timer(escalationTimer)->start(escalationPeriodMs());
    publish();
}

void BasicAlert::acknowledge()
{
    if (state == AlertState::ActiveUnacknowledged || state == AlertState::ActiveSilenced)
        moveTo(AlertState::ActiveAcknowledged, true);
    else if (state == AlertState::RectifiedUnacknowledged)
        moveTo(AlertState::Normal, true);
}

void BasicAlert::moveTo(AlertState newState, bool alrRelevant)
{
    previousState = state;
    state = newState;
    // The mark is set here but not reset: until clearNewChangePresentFlags is called, later
    // changes that are not ALR relevant emit alrStateChanged as well.
    if (alrRelevant)
        alrChangePresent = true;
    publish();
}

void BasicAlert::publish()
{
    changePresent = true;
    revisionCounter = revisionCounter + 1 > 99 ? 1 : revisionCounter + 1;
    emit stateChanged(alertIdentifier, instanceNumber, state);
    if (alrChangePresent)
        emit alrStateChanged(alertIdentifier, instanceNumber, state);
}

AlertTimer* BasicAlert::timer(AlertTimer*& member)
{
    if (!member) {
        member = AlertTimeSource::current()->createTimer(true, this);
        // The slot is chosen by the address of the member passed in, so callers must hand over the
        // field itself, not a copy of the pointer; fields other than silenceTimer lead to
        // escalationTimeout.
        connect(member, &AlertTimer::timeout, this,
                &member == &silenceTimer ? &BasicAlert::silenceTimeout : &BasicAlert::escalationTimeout);
    }
    return member;
}
