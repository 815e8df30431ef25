/*
 * Stores the identity and behaviour values of the display unit and announces writes through Qt
 * change signals. The usual setter stores first and emits afterwards, so a directly connected slot
 * that calls the getter already sees the new value. The two SFI setters stop early on an equal
 * value, the serial number passes a check against the shared store, and the remaining setters emit
 * even when nothing changed.
 */
#include "data/DU_R210_Setup.h"

#include "core/SerialNumberStore.h"

DU_R210_Setup::DU_R210_Setup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
    , serialNumbers(SerialNumberStore::instance())
{
}

QString DU_R210_Setup::getSoftwareVersion() const
{
    return m_SoftwareVersion;
}

// Returns this object's own copy, which only an accepted call of setDisplaySerialNumber changes;
// the store is not asked here.
uint DU_R210_Setup::getDisplaySerialNumber() const
{
    return m_DisplaySerialNumber;
}

int DU_R210_Setup::getLanguage() const
{
    return m_Language;
}

QString DU_R210_Setup::getIP() const
{
    return m_IP;
}

QString DU_R210_Setup::getMacAddress() const
{
    return m_MacAddress;
}

QString DU_R210_Setup::getSystemName() const
{
    return m_SystemName;
}

QString DU_R210_Setup::getLocalSFI() const
{
    return m_LocalSFI;
}

QString DU_R210_Setup::getPairedSFI() const
{
    return m_PairedSFI;
}

int DU_R210_Setup::getGroup() const
{
    return m_Group;
}

int DU_R210_Setup::getAlarmSounder() const
{
    return m_AlarmSounder;
}

int DU_R210_Setup::getButtonBeep() const
{
    return m_ButtonBeep;
}

int DU_R210_Setup::getSounderTest() const
{
    return m_SounderTest;
}

int DU_R210_Setup::getCalibrateTouchScreen() const
{
    return m_CalibrateTouchScreen;
}

void DU_R210_Setup::setSoftwareVersion(const QString& value)
{
    m_SoftwareVersion = value;
    emit SoftwareVersionChanged(value);
}

void DU_R210_Setup::setLanguage(int value)
{
    m_Language = value;
    emit LanguageChanged(value);
}

void DU_R210_Setup::setIP(const QString& value)
{
    m_IP = value;
    emit IPChanged(value);
}

void DU_R210_Setup::setMacAddress(const QString& value)
{
    m_MacAddress = value;
    emit MacAddressChanged(value);
}

void DU_R210_Setup::setSystemName(const QString& value)
{
    m_SystemName = value;
    emit SystemNameChanged(value);
}

// Writing SD0110 over SD0109 leaves SD0109 in previousLocalSFI. A repeated write of SD0110 returns
// early, so it neither emits nor overwrites that remembered value.
void DU_R210_Setup::setLocalSFI(const QString& value)
{
    if (m_LocalSFI == value)
        return;
    previousLocalSFI = m_LocalSFI;
    m_LocalSFI = value;
    emit LocalSFIChanged(value);
}

void DU_R210_Setup::setGroup(int value)
{
    // There is no equality test here, so going from 3 to 5 gives a previous group of 3, and
    // writing 5 again makes it 5.
    previousGroup = m_Group;
    m_Group = value;
    emit GroupChanged(value);
}

void DU_R210_Setup::setAlarmSounder(int value)
{
    m_AlarmSounder = value;
    emit AlarmSounderChanged(value);
}

void DU_R210_Setup::setButtonBeep(int value)
{
    m_ButtonBeep = value;
    emit ButtonBeepChanged(value);
}

void DU_R210_Setup::setSounderTest(int value)
{
    m_SounderTest = value;
    emit SounderTestChanged(value);
}

void DU_R210_Setup::setCalibrateTouchScreen(int value)
{
    m_CalibrateTouchScreen = value;
    emit CalibrateTouchScreenChanged(value);
}

// A serial number held by the store can only be written again as itself; anything else is ignored.
void DU_R210_Setup::setDisplaySerialNumber(uint value)
{
    // With 1234 in the store, 1234 passes and is announced again, while 99999 returns before the
    // member, the store or the signal is touched. The store pointer is used unchecked and must not
    // be null.
    if (serialNumbers->hasDisplaySerialNumber() && value != serialNumbers->displaySerialNumber())
        return;
    m_DisplaySerialNumber = value;
    serialNumbers->setDisplaySerialNumber(value);
    emit DisplaySerialNumberChanged(value);
}

void DU_R210_Setup::setPairedSFI(const QString& value)
{
    if (m_PairedSFI == value)
        return;
    previousPairedSFI = m_PairedSFI;
    m_PairedSFI = value;
    emit PairedSFIChanged(value);
}

void DU_R210_Setup::setPairedSFIWithoutSignal(const QString& sfi)
{
    // The old value has to be saved before the next line overwrites it.
    previousPairedSFI = m_PairedSFI;
    m_PairedSFI = sfi;
}
