#ifndef BASICALERT_H
#define BASICALERT_H

#include <QMetaType>
#include <QObject>

#include "data/AlertEnumerations.h"

class AlertTimer;

// One alert instance: its state, priority, category, counters and timers, the commands that move it
// between states, and a signal for every change (stateChanged; alrStateChanged for the changes the
// ALR form shows). Alarm and Alert priorities are acknowledgeable; Caution and EmergencyAlarm are not.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class BasicAlert : public QObject
{
    Q_OBJECT
public:
    BasicAlert(QObject* parent, int alertIdentifier, AlertPriority priority, AlertCategory category,
               AlertEscalation escalationKind, bool rectifiedNeedsAck, int escalationMinutes);

    AlertPriority getPriority() const { return priority; }
    void setPriority(AlertPriority value) { priority = value; }
    AlertPriority getDefinedPriority() const { return definedPriority; }
    void setDefinedPriority(AlertPriority value) { definedPriority = value; }
    AlertCategory getCategory() const { return category; }
    AlertEscalation getEscalationKind() const { return escalationKind; }
    void setEscalationKind(AlertEscalation value) { escalationKind = value; }
    int getAlertIdentifier() const { return alertIdentifier; }
    int getInstanceNumber() const { return instanceNumber; }
    bool getRectifiedNeedsAck() const { return rectifiedNeedsAck; }
    int getEscalationCounter() const { return escalationCounter; }
    int getRevisionCounter() const { return revisionCounter; }
    AlertState getState() const { return state; }
    AlertState getPreviousState() const { return previousState; }
    bool isAlrChangePresent() const { return alrChangePresent; }
    bool isChangePresent() const { return changePresent; }
    bool isAlertDeactivated() const { return alertDeactivated; }
    bool isNormal() const { return state == AlertState::Normal; }
    bool isAcknowledgeable() const;

    // The class-wide escalation time in minutes: set by every new alert and by setEscaltionTime.
    static int getEscaltionTime();

    // Put the alert straight into a state and publish it; all but the responsibility transfer also
    // mark the change for the ALR form.
    void setStateActiveAcknowledged();
    void setStateResponsibilityTransferred();
    void setStateRectifiedUnacknowledged();
    void setStateNormal();
    // The alert's text changed: the unchanged state is published again.
    void publishTextChange();

signals:
    void stateChanged(int alert_identifier, int instance_number, AlertState state);
    void alrStateChanged(int alert_identifier, int instance_number, AlertState state);
    void alarmEscalated(int alert_identifier, int instance_number);

public slots:
    // 0 leaves the alert without identifier: it is cleared and, when acknowledgeable, acknowledged.
    void setAlertIdentifier(int alertIdentifier);
    void setEscaltionTime(int escaltionTime);
    void setAlertDeactivated(bool alertDeactivated);
    void clearNewChangePresentFlags();
    void setAlertCategory(AlertCategory category);
    void setAlertCategory(int category);
    void raiseAlert();
    void clearAlert();
    void acknowledgeAlert();
    void silenceAlert();
    void transferResponsibility();
    // Raises even without identifier or while deactivated.
    void testAlert();

private slots:
    void silenceTimeout();
    void escalationTimeout();

private:
    void raise();
    void activate();
    void acknowledge();
    void moveTo(AlertState newState, bool alrRelevant);
    void publish();
    AlertTimer* timer(AlertTimer*& member);

    AlertPriority priority;
    AlertPriority definedPriority;
    AlertCategory category;
    AlertEscalation escalationKind;
    int alertIdentifier;
    int instanceNumber;
    bool rectifiedNeedsAck;
    int escalationCounter = 0;
    int revisionCounter = 1;
    bool silencedByOperator = false;
    bool silenceExtensionUsed = false;
    AlertState state = AlertState::Normal;
    AlertState previousState = AlertState::Normal;
    bool alrChangePresent = false;
    bool changePresent = false;
    bool alertDeactivated = false;
    AlertTimer* escalationTimer = nullptr;
    // The 30 s of one silence; every silence starts it again.
    AlertTimer* silenceTimer = nullptr;
    // The 30 s by which the first escalation after a silence is put off; a fresh activation and a
    // deactivation cancel it.
    AlertTimer* postponementTimer = nullptr;
};

#endif // BASICALERT_H
