/*
 * Converts alert states, priorities, categories and escalations between numbers and names, using
 * lists in which a name's position is its number.
 */
#include "alerts/AlertNames.h"

#include "data/AlertEnumerations.h"

const QStringList AlertStateNames = alertStateNames();
const QStringList AlertPriorityNames = alertPriorityNames();
const QStringList AlertCategoryNames = alertCategoryNames();
const QStringList AlertEscalationNames = alertEscalationNames();

namespace {

int valueOf(const QStringList& names, const QString& name)
{
    const int index = names.indexOf(name);
    // An unknown name gives the list's length, one past the last valid number: 4 for a list of
    // four.
    return index < 0 ? names.size() : index;
}

} // namespace

// A number outside the list, negative ones included, gives an empty string.
QString alertStateToString(int value) { return AlertStateNames.value(value); }
QString alertPriorityToString(int value) { return AlertPriorityNames.value(value); }
QString alertCategoryToString(int value) { return AlertCategoryNames.value(value); }
QString alertEscalationToString(int value) { return AlertEscalationNames.value(value); }

int alertStateFromString(const QString& name) { return valueOf(AlertStateNames, name); }
int alertPriorityFromString(const QString& name) { return valueOf(AlertPriorityNames, name); }
int alertCategoryFromString(const QString& name) { return valueOf(AlertCategoryNames, name); }
int alertEscalationFromString(const QString& name) { return valueOf(AlertEscalationNames, name); }
