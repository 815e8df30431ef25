/*
 * Stores the nine logging and counter settings and announces each write to them. Every setter
 * stores first and emits second, so a directly connected slot that calls the getter already sees
 * the new value. No setter compares old with new: writing 3 over 3 signals again, and a slot that
 * writes back to the same setter would recurse without end.
 */
#include "data/ESHistorySetup.h"

ESHistorySetup::ESHistorySetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// The source is left unnamed because nothing is read from it: copying an object whose Mode is 1
// gives one whose Mode is 0, without a parent.
ESHistorySetup::ESHistorySetup(const ESHistorySetup&)
    : ESHistorySetup(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESHistorySetup::setMode(int value)
{
    m_Mode = value;
    emit ModeChanged(m_Mode);
}

void ESHistorySetup::setLogToDevice(int value)
{
    m_LogToDevice = value;
    emit LogToDeviceChanged(m_LogToDevice);
}

void ESHistorySetup::setLongTermLogging(int value)
{
    m_LongTermLogging = value;
    emit LongTermLoggingChanged(m_LongTermLogging);
}

void ESHistorySetup::setEchogramPdfLogging(int value)
{
    m_EchogramPdfLogging = value;
    emit EchogramPdfLoggingChanged(m_EchogramPdfLogging);
}

void ESHistorySetup::setMarksPdfLogging(int value)
{
    m_MarksPdfLogging = value;
    emit MarksPdfLoggingChanged(m_MarksPdfLogging);
}

void ESHistorySetup::setRawDataLogging(int value)
{
    m_RawDataLogging = value;
    emit RawDataLoggingChanged(m_RawDataLogging);
}

void ESHistorySetup::setRecording(int value)
{
    m_Recording = value;
    emit RecordingChanged(m_Recording);
}

void ESHistorySetup::setNewFileReadyCounterCh1(int value)
{
    m_NewFileReadyCounterCh1 = value;
    emit NewFileReadyCounterCh1Changed(m_NewFileReadyCounterCh1);
}

void ESHistorySetup::setNewFileReadyCounterCh2(int value)
{
    m_NewFileReadyCounterCh2 = value;
    emit NewFileReadyCounterCh2Changed(m_NewFileReadyCounterCh2);
}
