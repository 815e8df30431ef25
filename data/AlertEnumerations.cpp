#include "data/AlertEnumerations.h"

QStringList alertStateNames()
{
    return {QStringLiteral("ActiveUnacknowledged"), QStringLiteral("ActiveSilenced"),
            QStringLiteral("ActiveAcknowledged"), QStringLiteral("ActiveResponsibilityTransferred"),
            QStringLiteral("RectifiedUnacknowledged"), QStringLiteral("Normal")};
}

QStringList alertPriorityNames()
{
    return {QStringLiteral("Alarm"), QStringLiteral("Alert"), QStringLiteral("Caution"),
            QStringLiteral("EmergencyAlarm")};
}

QStringList alertCategoryNames()
{
    return {QStringLiteral("CatA"), QStringLiteral("CatB"), QStringLiteral("CatC")};
}

QStringList alertEscalationNames()
{
    return {QStringLiteral("None"), QStringLiteral("WarningToWarning"), QStringLiteral("WarningToAlarm"),
            QStringLiteral("AlarmToAlarm")};
}
