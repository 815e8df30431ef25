#ifndef ALERTNAMES_H
#define ALERTNAMES_H

#include <QString>
#include <QStringList>

// The names of the alert enumerations, indexed by value, as written in alert definitions and records.
extern const QStringList AlertStateNames;
extern const QStringList AlertPriorityNames;
extern const QStringList AlertCategoryNames;
extern const QStringList AlertEscalationNames;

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

#endif // ALERTNAMES_H
