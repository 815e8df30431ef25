/*
 * Stores the number of the chosen log device and emits LogToDeviceChanged on each assignment, also
 * when the number stays the same.
 */
#include "data/CommsLoggingCommonSetup.h"

CommsLoggingCommonSetup::CommsLoggingCommonSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

CommsLoggingCommonSetup::CommsLoggingCommonSetup(const CommsLoggingCommonSetup&)
    : CommsLoggingCommonSetup(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void CommsLoggingCommonSetup::setLogToDevice(int value)
{
    m_LogToDevice = value;
    emit LogToDeviceChanged(m_LogToDevice);
}
