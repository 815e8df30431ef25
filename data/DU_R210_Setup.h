/*
 * Declares the display unit's settings as Qt properties, each paired with a class-information text
 * that describes its type, display name, limits and default. Property writes by name go through
 * the same setters as direct calls, so both emit the same signals. The texts are only data in the
 * meta object: the setters do not apply the validators or defaults written there. Members
 * therefore start at zero or empty until something writes them. Enum properties hold an index into
 * their enumList, not the displayed text.
 */
#ifndef DU_R210_SETUP_H
#define DU_R210_SETUP_H

#include "data/LocalSerializableClass.h"

// A forward declaration is enough because this header only stores and copies the pointer; the
// source file includes the full type for its calls.
class SerialNumberStore;

// Identity and basic behaviour of this display unit. Its serial number mirrors the one of the serial-number
// store and can be set once per run.
class DU_R210_Setup : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString SoftwareVersion READ getSoftwareVersion WRITE setSoftwareVersion NOTIFY SoftwareVersionChanged)
    Q_PROPERTY(uint DisplaySerialNumber READ getDisplaySerialNumber WRITE setDisplaySerialNumber NOTIFY DisplaySerialNumberChanged)
    Q_PROPERTY(int Language READ getLanguage WRITE setLanguage NOTIFY LanguageChanged)
    Q_PROPERTY(QString IP READ getIP WRITE setIP NOTIFY IPChanged)
    Q_PROPERTY(QString MacAddress READ getMacAddress WRITE setMacAddress NOTIFY MacAddressChanged)
    Q_PROPERTY(QString SystemName READ getSystemName WRITE setSystemName NOTIFY SystemNameChanged)
    Q_PROPERTY(QString LocalSFI READ getLocalSFI WRITE setLocalSFI NOTIFY LocalSFIChanged)
    Q_PROPERTY(QString PairedSFI READ getPairedSFI WRITE setPairedSFI NOTIFY PairedSFIChanged)
    Q_PROPERTY(int Group READ getGroup WRITE setGroup NOTIFY GroupChanged)
    Q_PROPERTY(int AlarmSounder READ getAlarmSounder WRITE setAlarmSounder NOTIFY AlarmSounderChanged)
    Q_PROPERTY(int ButtonBeep READ getButtonBeep WRITE setButtonBeep NOTIFY ButtonBeepChanged)
    Q_PROPERTY(int SounderTest READ getSounderTest WRITE setSounderTest NOTIFY SounderTestChanged)
    Q_PROPERTY(int CalibrateTouchScreen READ getCalibrateTouchScreen WRITE setCalibrateTouchScreen NOTIFY CalibrateTouchScreenChanged)

    Q_CLASSINFO("SoftwareVersion", "type=value name=SoftwareVersion nameToDisplay=Software_Version isNumeric=false showStatus=true isLocal=true defaultValue=NOT_DEFINED validator=regex;x")
    Q_CLASSINFO("DisplaySerialNumber", "type=value name=DisplaySerialNumber nameToDisplay=Serial_Number validator=uint;0;4294967295 defaultValue=99999 showStatus=true isProtected=true")
    Q_CLASSINFO("Language", "type=enum name=Language nameToDisplay=Language showStatus=true enumList=En isLocal=true")
    Q_CLASSINFO("IP", "type=value name=IP validator=ip;Wrong_message nameToDisplay=IP_Address showStatus=true isNumeric=false isIp=true isLocal=true isProtected=true")
    Q_CLASSINFO("MacAddress", "type=value name=MacAddress validator=regex;x nameToDisplay=MAC_Address showStatus=true isNumeric=false isLocal=true")
    Q_CLASSINFO("SystemName", "type=value name=SystemName nameToDisplay=System_Name showStatus=true isNumeric=false validator=regex;[a-zA-Z0-9]{2,10} defaultValue=HDX200_Display")
    Q_CLASSINFO("LocalSFI", "type=value name=LocalSFI validator=sfi;(SD){1}\\d{4} isNumeric=false nameToDisplay=Local_SFI showStatus=false isLocal=true defaultValue=SD0109 isProtected=true")
    Q_CLASSINFO("PairedSFI", "type=value name=PairedSFI nameToDisplay=Paired_SFI showStatus=false validator=regex;(SD){1}\\d{4} isNumeric=false isLocal=true defaultValue=SD0108 isProtected=true")
    Q_CLASSINFO("Group", "type=enum name=Group enumList=MISC;TGTD;SATD;NAVD;VDRD;RCOM;TIME;PROP nameToDisplay=Group showStatus=true isLocal=true defaultValue=3 isProtected=true")
    Q_CLASSINFO("AlarmSounder", "type=enum name=AlarmSounder enumList=ON;off nameToDisplay=Sounder showStatus=true isLocal=true")
    Q_CLASSINFO("ButtonBeep", "type=enum name=ButtonBeep nameToDisplay=Button_Beep showStatus=true enumList=ON;off isLocal=true")
    Q_CLASSINFO("SounderTest", "type=enum name=SounderTest enumList=off;ON nameToDisplay=Sounder_Test showStatus=true isLocal=true")
    Q_CLASSINFO("CalibrateTouchScreen", "type=enum name=CalibrateTouchScreen enumList=Calibrate;Calibrating nameToDisplay=Calibrate_Touch_Screen showStatus=true isLocal=true isProtected=true")

public:
    // The values of the switches, indexes into their lists. AlarmSounder and ButtonBeep are "ON;off", so 0
    // is on; SounderTest is "off;ON".
    enum AlarmSounderValue { AlarmSounderOn = 0, AlarmSounderOff = 1 };
    enum ButtonBeepValue { ButtonBeepOn = 0, ButtonBeepOff = 1 };
    // The order is the reverse of the two enums above: 1 turns the sounder test on but would turn
    // the alarm sounder or the button beep off, so the constants must not be exchanged.
    enum SounderTestValue { SounderTestOff = 0, SounderTestOn = 1 };

    // Binds the process-wide serial-number store at once, so setSerialNumberStore is needed only
    // to use a different one, and then before the first serial number is written.
    explicit DU_R210_Setup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // The serial-number store the display's serial number mirrors; the process's one store at the start.
    void setSerialNumberStore(SerialNumberStore* store) { serialNumbers = store; }

    QString getSoftwareVersion() const;
    uint getDisplaySerialNumber() const;
    int getLanguage() const;
    QString getIP() const;
    QString getMacAddress() const;
    QString getSystemName() const;
    QString getLocalSFI() const;
    QString getPairedSFI() const;
    // An index into the Group list, counted from 0: the stated default 3 selects NAVD, after MISC,
    // TGTD and SATD.
    int getGroup() const;
    int getAlarmSounder() const;
    int getButtonBeep() const;
    int getSounderTest() const;
    // The list is "Calibrate;Calibrating", so 0 is the idle entry and 1 the running one.
    int getCalibrateTouchScreen() const;

    // Takes the junction box's SFI as the paired SFI without a change signal; the old one becomes previous.
    void setPairedSFIWithoutSignal(const QString& sfi);

    // The values held before the last change of LocalSFI, of PairedSFI and the last write of Group.
    QString previousLocalSFI;
    // Updated by both setPairedSFI and setPairedSFIWithoutSignal. Only the first skips equal
    // values; passing the current SFI to the second makes the previous and the current value the
    // same.
    QString previousPairedSFI;
    // Assigned before GroupChanged is emitted, so a directly connected slot can compare the old
    // group with the new one.
    int previousGroup = 0;

public slots:
    // These slots are also the WRITE functions of the properties. A slot that answers a change
    // signal by writing the same property again would call itself endlessly, except for the two
    // SFI setters, which stop once the value is equal.
    void setSoftwareVersion(const QString& value);
    // May leave everything unchanged without telling the caller; read the number back or watch the
    // signal to learn whether it was taken.
    void setDisplaySerialNumber(uint value);
    void setLanguage(int value);
    void setIP(const QString& value);
    void setMacAddress(const QString& value);
    void setSystemName(const QString& value);
    void setLocalSFI(const QString& value);
    void setPairedSFI(const QString& value);
    void setGroup(int value);
    void setAlarmSounder(int value);
    void setButtonBeep(int value);
    void setSounderTest(int value);
    void setCalibrateTouchScreen(int value);

signals:
    // LocalSFIChanged and PairedSFIChanged report a real difference, whereas the other signals
    // report a write, possibly of the value already held. Receivers that do costly work should
    // compare for themselves.
    void SoftwareVersionChanged(QString value);
    void DisplaySerialNumberChanged(uint value);
    void LanguageChanged(int value);
    void IPChanged(QString value);
    void MacAddressChanged(QString value);
    void SystemNameChanged(QString value);
    void LocalSFIChanged(QString value);
    void PairedSFIChanged(QString value);
    void GroupChanged(int value);
    void AlarmSounderChanged(int value);
    void ButtonBeepChanged(int value);
    void SounderTestChanged(int value);
    void CalibrateTouchScreenChanged(int value);

private:
    QString m_SoftwareVersion;
    // Stays 0 until a number is accepted, which differs from the 99999 named as default in the
    // class information.
    uint m_DisplaySerialNumber = 0;
    int m_Language = 0;
    QString m_IP;
    QString m_MacAddress;
    QString m_SystemName;
    QString m_LocalSFI;
    QString m_PairedSFI;
    // Begins at 0, which is MISC, and not at the stated default of 3.
    int m_Group = 0;
    int m_AlarmSounder = 0;
    int m_ButtonBeep = 0;
    // Zero means off here, while the zeros of the two members above mean on.
    int m_SounderTest = 0;
    int m_CalibrateTouchScreen = 0;
    // Not owned: nothing in this class deletes it, so a store that is passed in must outlive this
    // object or be replaced first.
    SerialNumberStore* serialNumbers;
};

#endif // DU_R210_SETUP_H
