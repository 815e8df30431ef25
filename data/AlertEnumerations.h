#ifndef ALERTENUMERATIONS_H
#define ALERTENUMERATIONS_H

#include <QMetaType>
#include <QString>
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

Q_DECLARE_METATYPE(AlertState)
Q_DECLARE_METATYPE(AlertPriority)
Q_DECLARE_METATYPE(AlertCategory)
Q_DECLARE_METATYPE(AlertEscalation)

// The text names in value order: names().at(int(value)).
const QStringList& alertStateNames();
const QStringList& alertPriorityNames();
const QStringList& alertCategoryNames();
const QStringList& alertEscalationNames();

// Value to name; a value outside the enumeration gives an empty text.
QString alertStateToString(int value);
QString alertPriorityToString(int value);
QString alertCategoryToString(int value);
QString alertEscalationToString(int value);

// Name to value by exact, case-sensitive comparison; an unknown name gives the number of values
// (one past the last valid value).
int alertStateFromString(const QString& name);
int alertPriorityFromString(const QString& name);
int alertCategoryFromString(const QString& name);
int alertEscalationFromString(const QString& name);

#endif // ALERTENUMERATIONS_H
