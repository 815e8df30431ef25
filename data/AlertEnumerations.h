#ifndef ALERTENUMERATIONS_H
#define ALERTENUMERATIONS_H

#include <QStringList>

// The alert vocabulary shared with the junction box: each value is its position in the list, and the
// text names below are the words written wherever one of these values appears as text.

enum class AlertState {
    ActiveUnacknowledged,
    ActiveSilenced,
    ActiveAcknowledged,
    ActiveResponsibilityTransferred,
    RectifiedUnacknowledged,
    Normal
};

enum class AlertPriority { Alarm, Alert, Caution, EmergencyAlarm };

enum class AlertCategory { CatA, CatB, CatC };

enum class AlertEscalation { None, WarningToWarning, WarningToAlarm, AlarmToAlarm };

// The text names in value order: names().at(int(value)).
QStringList alertStateNames();
QStringList alertPriorityNames();
QStringList alertCategoryNames();
QStringList alertEscalationNames();

#endif // ALERTENUMERATIONS_H
