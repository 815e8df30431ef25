/*
 * Stores each written value and announces it at once, without comparing it with the old one or
 * checking it against the range in the class info. The member is set before the signal goes out,
 * so a directly connected receiver that calls the getter already sees the new value. Such a
 * receiver must not write the same property back, because even an equal value is announced again
 * and the round would not end.
 */
#include "data/ESOtherSettings.h"

ESOtherSettings::ESOtherSettings(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// The source is ignored: delegation leaves the members at their header initialisers, so copying an
// object whose Mark is 1 gives one whose Mark is 0.
ESOtherSettings::ESOtherSettings(const ESOtherSettings&)
    : ESOtherSettings(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESOtherSettings::setMark(int value)
{
    m_Mark = value;
    emit MarkChanged(m_Mark);
}

void ESOtherSettings::setAutoTvgDialog(int value)
{
    m_AutoTvgDialog = value;
    emit AutoTvgDialogChanged(m_AutoTvgDialog);
}

void ESOtherSettings::setPollingTest(int value)
{
    m_PollingTest = value;
    emit PollingTestChanged(m_PollingTest);
}

void ESOtherSettings::setNMEALoopTest(int value)
{
    m_NMEALoopTest = value;
    emit NMEALoopTestChanged(m_NMEALoopTest);
}

void ESOtherSettings::setNmeaPort1Status(int value)
{
    m_NmeaPort1Status = value;
    emit NmeaPort1StatusChanged(m_NmeaPort1Status);
}

void ESOtherSettings::setNmeaPort2Status(int value)
{
    m_NmeaPort2Status = value;
    emit NmeaPort2StatusChanged(m_NmeaPort2Status);
}

void ESOtherSettings::setNmeaPort3Status(int value)
{
    m_NmeaPort3Status = value;
    emit NmeaPort3StatusChanged(m_NmeaPort3Status);
}

void ESOtherSettings::setTransceiverPortStatus(int value)
{
    m_TransceiverPortStatus = value;
    emit TransceiverPortStatusChanged(m_TransceiverPortStatus);
}

// Stores the count as given and adds nothing, so a caller that counts must read 4 and write 5.
void ESOtherSettings::setDateTimeReceivedCounter(int value)
{
    m_DateTimeReceivedCounter = value;
    emit DateTimeReceivedCounterChanged(m_DateTimeReceivedCounter);
}

void ESOtherSettings::setTimeReceived(int value)
{
    m_TimeReceived = value;
    emit TimeReceivedChanged(m_TimeReceived);
}

void ESOtherSettings::setHDX100WindowsConnectedCounter(int value)
{
    m_HDX100WindowsConnectedCounter = value;
    emit HDX100WindowsConnectedCounterChanged(m_HDX100WindowsConnectedCounter);
}
