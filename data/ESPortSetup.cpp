/*
 * Stores port settings and announces each write, even one that changes nothing. The setters are
 * independent: turning one sentence off leaves the others as they were, and a receiver gets one
 * signal per setting, not one for the whole port.
 */
#include "data/ESPortSetup.h"

ESPortSetup::ESPortSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// Takes nothing from its source, so the new object has the header's initial settings and no
// parent.
ESPortSetup::ESPortSetup(const ESPortSetup&)
    : ESPortSetup(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESPortSetup::setInputEnabled(int value)
{
    m_InputEnabled = value;
    emit InputEnabledChanged(m_InputEnabled);
}

void ESPortSetup::setBaud(int value)
{
    m_Baud = value;
    emit BaudChanged(m_Baud);
}

void ESPortSetup::setDPT(int value)
{
    m_DPT = value;
    emit DPTChanged(m_DPT);
}

void ESPortSetup::setPTLVDPT(int value)
{
    m_PTLVDPT = value;
    emit PTLVDPTChanged(m_PTLVDPT);
}

void ESPortSetup::setDBS(int value)
{
    m_DBS = value;
    emit DBSChanged(m_DBS);
}

void ESPortSetup::setDBK(int value)
{
    m_DBK = value;
    emit DBKChanged(m_DBK);
}

void ESPortSetup::setDBT(int value)
{
    m_DBT = value;
    emit DBTChanged(m_DBT);
}

void ESPortSetup::setAlarm(int value)
{
    m_Alarm = value;
    emit AlarmChanged(m_Alarm);
}
