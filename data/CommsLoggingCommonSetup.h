#ifndef COMMSLOGGINGCOMMONSETUP_H
#define COMMSLOGGINGCOMMONSETUP_H

#include "data/SetupSerializableClass.h"

// The storage device the communication logs are written to.
class CommsLoggingCommonSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int LogToDevice READ LogToDevice WRITE setLogToDevice NOTIFY LogToDeviceChanged)

    Q_CLASSINFO("LogToDevice", "type=enum name=LogToDevice nameToDisplay=Log_To_Device enumList=Internal;USB;SD")

public:
    explicit CommsLoggingCommonSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    CommsLoggingCommonSetup(const CommsLoggingCommonSetup& other);

    int LogToDevice() const { return m_LogToDevice; }

    void setLogToDevice(int value);

signals:
    void LogToDeviceChanged(int value);

private:
    int m_LogToDevice = 0;
};

#endif // COMMSLOGGINGCOMMONSETUP_H
