/*
 * Holds the alert settings of the junction box. Each setter stores its argument and then emits the
 * stored member, so direct receivers and the getter agree. Equal values are announced too, and
 * limits are left to whoever calls.
 */
#include "data/ESAlertSetup.h"

ESAlertSetup::ESAlertSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// Ignores the source object and delegates to the normal constructor, so the result has no parent,
// the placeholder name and none of the source's settings.
ESAlertSetup::ESAlertSetup(const ESAlertSetup&)
    : ESAlertSetup(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESAlertSetup::setAlarmShallow(double value)
{
    m_AlarmShallow = value;
    emit AlarmShallowChanged(m_AlarmShallow);
}

void ESAlertSetup::setAlarmShallowID(int value)
{
    m_AlarmShallowID = value;
    emit AlarmShallowIDChanged(m_AlarmShallowID);
}

void ESAlertSetup::setAlertDeep(double value)
{
    m_AlertDeep = value;
    emit AlertDeepChanged(m_AlertDeep);
}

void ESAlertSetup::setAlertDeepID(int value)
{
    m_AlertDeepID = value;
    emit AlertDeepIDChanged(m_AlertDeepID);
}

// Takes a list position, not a category text; 2 stands for CAT_B_ALR.
void ESAlertSetup::setAlertType(int value)
{
    m_AlertType = value;
    emit AlertTypeChanged(m_AlertType);
}

// Takes the list position and not the minutes: for 2 minutes the caller passes 1.
void ESAlertSetup::setEscalationTime(int value)
{
    m_EscalationTime = value;
    emit EscalationTimeChanged(m_EscalationTime);
}

void ESAlertSetup::setAlertSensorCommsID(int value)
{
    m_AlertSensorCommsID = value;
    emit AlertSensorCommsIDChanged(m_AlertSensorCommsID);
}

void ESAlertSetup::setAlertSensorMutedID(int value)
{
    m_AlertSensorMutedID = value;
    emit AlertSensorMutedIDChanged(m_AlertSensorMutedID);
}

void ESAlertSetup::setAlertDisplayCommsID(int value)
{
    m_AlertDisplayCommsID = value;
    emit AlertDisplayCommsIDChanged(m_AlertDisplayCommsID);
}

void ESAlertSetup::setAlertPowerFailureID(int value)
{
    m_AlertPowerFailureID = value;
    emit AlertPowerFailureIDChanged(m_AlertPowerFailureID);
}

void ESAlertSetup::setAlarmSFI(const QString& value)
{
    m_AlarmSFI = value;
    emit AlarmSFIChanged(m_AlarmSFI);
}

void ESAlertSetup::setWarningEscType(int value)
{
    m_WarningEscType = value;
    emit WarningEscTypeChanged(m_WarningEscType);
}
