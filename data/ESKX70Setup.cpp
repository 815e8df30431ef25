/*
 * Holds the unit's settings and tells listeners about writes to them. Thirteen setters store and
 * emit on every call, even for an unchanged value, while four compare first and return early. In
 * all of them the signal comes last, so directly connected slots find the object already updated.
 * The local SFI setter also keeps the value it replaces.
 */
#include "data/ESKX70Setup.h"

ESKX70Setup::ESKX70Setup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// Nothing is taken from the source, so the copy also starts with an empty previousLocalSFI.
ESKX70Setup::ESKX70Setup(const ESKX70Setup&)
    : ESKX70Setup(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESKX70Setup::setIP(const QString& value)
{
    m_IP = value;
    emit IPChanged(m_IP);
}

void ESKX70Setup::setMacAddress(const QString& value)
{
    m_MacAddress = value;
    emit MacAddressChanged(m_MacAddress);
}

void ESKX70Setup::setLocalSFI(const QString& value)
{
    // This check also protects previousLocalSFI: without it, writing SD0109 twice would leave
    // SD0109 as both the current and the previous value.
    if (m_LocalSFI == value)
        return;
    // Must run before the assignment below, which overwrites the old value, and before the signal,
    // so that a slot can read both. Going from SD0108 to SD0109 leaves SD0108 here.
    previousLocalSFI = m_LocalSFI;
    m_LocalSFI = value;
    emit LocalSFIChanged(m_LocalSFI);
}

void ESKX70Setup::setGroup(int value)
{
    m_Group = value;
    emit GroupChanged(m_Group);
}

void ESKX70Setup::setPrinter(int value)
{
    m_Printer = value;
    emit PrinterChanged(m_Printer);
}

void ESKX70Setup::setPrintingOnOff(int value)
{
    m_PrintingOnOff = value;
    emit PrintingOnOffChanged(m_PrintingOnOff);
}

void ESKX70Setup::setPrintChannel(int value)
{
    m_PrintChannel = value;
    emit PrintChannelChanged(m_PrintChannel);
}

void ESKX70Setup::setPrintEchoMarks(int value)
{
    m_PrintEchoMarks = value;
    emit PrintEchoMarksChanged(m_PrintEchoMarks);
}

void ESKX70Setup::setSystemName(const QString& value)
{
    m_SystemName = value;
    emit SystemNameChanged(m_SystemName);
}

void ESKX70Setup::setSystemInNormalOrStandbyMode(int value)
{
    if (m_SystemInNormalOrStandbyMode == value)
        return;
    m_SystemInNormalOrStandbyMode = value;
    emit SystemInNormalOrStandbyModeChanged(m_SystemInNormalOrStandbyMode);
}

void ESKX70Setup::setRestoreAllSetups(int value)
{
    // Writing 1 twice signals once. To signal a restore again the value must first go back to 0,
    // and that step emits too, so a listener has to look at the value it receives.
    if (m_RestoreAllSetups == value)
        return;
    m_RestoreAllSetups = value;
    emit RestoreAllSetupsChanged(m_RestoreAllSetups);
}

void ESKX70Setup::setRestoreAllSetupsExceptIO(int value)
{
    if (m_RestoreAllSetupsExceptIO == value)
        return;
    m_RestoreAllSetupsExceptIO = value;
    emit RestoreAllSetupsExceptIOChanged(m_RestoreAllSetupsExceptIO);
}

void ESKX70Setup::setKX70SerialNumber(uint value)
{
    m_KX70SerialNumber = value;
    emit KX70SerialNumberChanged(m_KX70SerialNumber);
}

void ESKX70Setup::setSoftwareVersion(const QString& value)
{
    m_SoftwareVersion = value;
    emit SoftwareVersionChanged(m_SoftwareVersion);
}

void ESKX70Setup::setInternalLoggingSpace(const QString& value)
{
    m_InternalLoggingSpace = value;
    emit InternalLoggingSpaceChanged(m_InternalLoggingSpace);
}

void ESKX70Setup::setUsbLoggingSpace(const QString& value)
{
    m_UsbLoggingSpace = value;
    emit UsbLoggingSpaceChanged(m_UsbLoggingSpace);
}

void ESKX70Setup::setSdLoggingSpace(const QString& value)
{
    m_SdLoggingSpace = value;
    emit SdLoggingSpaceChanged(m_SdLoggingSpace);
}
