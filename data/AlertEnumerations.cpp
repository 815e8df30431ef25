/*
 * Translates alert values to their text names and back. Four lists hold the names, and a name's
 * position in its list is its value, so both directions read the same list and cannot disagree.
 * The enum types are also registered with Qt while the program's static objects are set up.
 */
#include "data/AlertEnumerations.h"

const QStringList& alertStateNames()
{
    // The order must stay that of AlertState: a name put in the middle would shift the number of
    // each one after it.
    static const QStringList names = {QStringLiteral("ActiveUnacknowledged"), QStringLiteral("ActiveSilenced"),
                                      QStringLiteral("ActiveAcknowledged"),
                                      QStringLiteral("ActiveResponsibilityTransferred"),
                                      QStringLiteral("RectifiedUnacknowledged"), QStringLiteral("Normal")};
    return names;
}

const QStringList& alertPriorityNames()
{
    // The position is the enum value and no ranking: EmergencyAlarm comes last, as 3.
    static const QStringList names = {QStringLiteral("Alarm"), QStringLiteral("Alert"), QStringLiteral("Caution"),
                                      QStringLiteral("EmergencyAlarm")};
    return names;
}

const QStringList& alertCategoryNames()
{
    static const QStringList names = {QStringLiteral("CatA"), QStringLiteral("CatB"), QStringLiteral("CatC")};
    return names;
}

const QStringList& alertEscalationNames()
{
    static const QStringList names = {QStringLiteral("None"), QStringLiteral("WarningToWarning"),
                                      QStringLiteral("WarningToAlarm"), QStringLiteral("AlarmToAlarm")};
    return names;
}

namespace {

int valueOf(const QStringList& names, const QString& name)
{
    // "CatB" gives 1. An unknown category gives 3, the length of the list, which no valid category
    // has.
    const int index = names.indexOf(name);
    return index < 0 ? names.size() : index;
}

// Signals carry these types (queued and recorded by name), so they are known before any alert exists.
const bool metaTypesRegistered = [] {
    qRegisterMetaType<AlertState>("AlertState");
    qRegisterMetaType<AlertPriority>("AlertPriority");
    qRegisterMetaType<AlertCategory>("AlertCategory");
    qRegisterMetaType<AlertEscalation>("AlertEscalation");
    return true;
}();

} // namespace

// value() returns an empty text for a position outside the list, so -1 and 6 are both harmless
// here. An unknown name turned into a number and back therefore ends as an empty text.
QString alertStateToString(int value) { return alertStateNames().value(value); }
QString alertPriorityToString(int value) { return alertPriorityNames().value(value); }
QString alertCategoryToString(int value) { return alertCategoryNames().value(value); }
QString alertEscalationToString(int value) { return alertEscalationNames().value(value); }

int alertStateFromString(const QString& name) { return valueOf(alertStateNames(), name); }
int alertPriorityFromString(const QString& name) { return valueOf(alertPriorityNames(), name); }
int alertCategoryFromString(const QString& name) { return valueOf(alertCategoryNames(), name); }
int alertEscalationFromString(const QString& name) { return valueOf(alertEscalationNames(), name); }
