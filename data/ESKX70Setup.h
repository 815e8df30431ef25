/*
 * Declares the unit's settings as Qt properties, each with a getter, a setter, a change signal and
 * a private member. Writes by property name and direct calls end in the same setter, so listeners
 * are told either way. A class info text with the same name as each property carries its display
 * name, choices, validator and flags such as isProtected; neither the getters nor the setters act
 * on it. A new setting therefore needs its property, class info, accessors, signal and member
 * added together, with matching names.
 */
#ifndef ESKX70SETUP_H
#define ESKX70SETUP_H

#include "data/SetupSerializableClass.h"

// The junction box's own unit settings: network identity, printer, operating mode, the two restore
// commands, serial number, software version and the free space of its logging devices.
// The mode, the local SFI and the restore commands stay silent when written with the value they hold.
class ESKX70Setup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString IP READ IP WRITE setIP NOTIFY IPChanged)
    Q_PROPERTY(QString MacAddress READ MacAddress WRITE setMacAddress NOTIFY MacAddressChanged)
    Q_PROPERTY(QString LocalSFI READ LocalSFI WRITE setLocalSFI NOTIFY LocalSFIChanged)
    Q_PROPERTY(int Group READ Group WRITE setGroup NOTIFY GroupChanged)
    Q_PROPERTY(int Printer READ Printer WRITE setPrinter NOTIFY PrinterChanged)
    Q_PROPERTY(int PrintingOnOff READ PrintingOnOff WRITE setPrintingOnOff NOTIFY PrintingOnOffChanged)
    Q_PROPERTY(int PrintChannel READ PrintChannel WRITE setPrintChannel NOTIFY PrintChannelChanged)
    Q_PROPERTY(int PrintEchoMarks READ PrintEchoMarks WRITE setPrintEchoMarks NOTIFY PrintEchoMarksChanged)
    Q_PROPERTY(QString SystemName READ SystemName WRITE setSystemName NOTIFY SystemNameChanged)
    Q_PROPERTY(int SystemInNormalOrStandbyMode READ SystemInNormalOrStandbyMode WRITE setSystemInNormalOrStandbyMode NOTIFY SystemInNormalOrStandbyModeChanged)
    Q_PROPERTY(int RestoreAllSetups READ RestoreAllSetups WRITE setRestoreAllSetups NOTIFY RestoreAllSetupsChanged)
    Q_PROPERTY(int RestoreAllSetupsExceptIO READ RestoreAllSetupsExceptIO WRITE setRestoreAllSetupsExceptIO NOTIFY RestoreAllSetupsExceptIOChanged)
    Q_PROPERTY(uint KX70SerialNumber READ KX70SerialNumber WRITE setKX70SerialNumber NOTIFY KX70SerialNumberChanged)
    Q_PROPERTY(QString SoftwareVersion READ SoftwareVersion WRITE setSoftwareVersion NOTIFY SoftwareVersionChanged)
    Q_PROPERTY(QString InternalLoggingSpace READ InternalLoggingSpace WRITE setInternalLoggingSpace NOTIFY InternalLoggingSpaceChanged)
    Q_PROPERTY(QString UsbLoggingSpace READ UsbLoggingSpace WRITE setUsbLoggingSpace NOTIFY UsbLoggingSpaceChanged)
    Q_PROPERTY(QString SdLoggingSpace READ SdLoggingSpace WRITE setSdLoggingSpace NOTIFY SdLoggingSpaceChanged)

    Q_CLASSINFO("IP", "type=value name=IP isNumeric=false isIp=true nameToDisplay=IP_Address showStatus=true validator=IP isProtected=true")
    Q_CLASSINFO("MacAddress", "type=value name=MacAddress validator=regex;x nameToDisplay=MAC_Address showStatus=true isNumeric=false isProtected=true")
    Q_CLASSINFO("LocalSFI", "type=value name=LocalSFI showStatus=true nameToDisplay=Local_SFI isNumeric=false validator=sfi;(SD){1}\\d{4} defaultValue=SD0108 isProtected=true")
    Q_CLASSINFO("Group", "type=enum name=Group showStatus=true nameToDisplay=Group enumList=MISC;TGTD;SATD;NAVD;VDRD;RCOM;TIME;PROP defaultValue=3 isProtected=true")
    Q_CLASSINFO("Printer", "type=enum name=Printer nameToDisplay=Printer enumList=LQ350;ML280;ML280eco;ML1190eco;SW isProtected=true bidirectionalChange=false")
    Q_CLASSINFO("PrintingOnOff", "type=enum name=PrintingOnOff nameToDisplay=Printing enumList=ON;off isProtected=false bidirectionalChange=false")
    Q_CLASSINFO("PrintChannel", "type=enum name=PrintChannel nameToDisplay=Print_Channel enumList=Channel_1;Channel_2;Primary_Ch;Both_Ch isProtected=true")
    Q_CLASSINFO("PrintEchoMarks", "type=enum name=PrintEchoMarks nameToDisplay=Print_Echogram_and/or_Marks enumList=Echogram;Marks;Both isProtected=true")
    Q_CLASSINFO("SystemName", "type=value name=SystemName nameToDisplay=System_Name showStatus=true isNumeric=false validator=regex;[a-zA-Z0-9]{2,10} defaultValue=HDX200 isProtected=true")
    Q_CLASSINFO("SystemInNormalOrStandbyMode", "type=enum name=SystemInNormalOrStandbyMode enumList=Normal;Standby defaultValue=0 isProtected=true")
    Q_CLASSINFO("RestoreAllSetups", "type=enum name=RestoreAllSetups enumList=Ignore;Restore defaultValue=0 isProtected=true")
    Q_CLASSINFO("RestoreAllSetupsExceptIO", "type=enum name=RestoreAllSetupsExceptIO enumList=Ignore;Restore defaultValue=0 isProtected=true")
    Q_CLASSINFO("KX70SerialNumber", "type=value name=KX70SerialNumber nameToDisplay=Serial_Number validator=uint;0;4294967295 defaultValue=99999 showStatus=true isProtected=true")
    Q_CLASSINFO("SoftwareVersion", "type=value name=SoftwareVersion nameToDisplay=Software_Version isNumeric=false defaultValue=NOT_DEFINED validator=regex;x isProtected=true")
    Q_CLASSINFO("InternalLoggingSpace", "type=value name=InternalLoggingSpace nameToDisplay=Internal_Logging_Memory isNumeric=false defaultValue=N/A validator=regex;x isProtected=true")
    Q_CLASSINFO("UsbLoggingSpace", "type=value name=UsbLoggingSpace nameToDisplay=USB_Logging_Memory isNumeric=false defaultValue=N/A validator=regex;x isProtected=true")
    Q_CLASSINFO("SdLoggingSpace", "type=value name=SdLoggingSpace nameToDisplay=SD_Logging_Memory isNumeric=false defaultValue=N/A validator=regex;x isProtected=true")

public:
    // Both arguments have defaults, so this is the default constructor too. Explicit keeps a bare
    // QObject pointer from turning silently into a setup object.
    explicit ESKX70Setup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    ESKX70Setup(const ESKX70Setup& other);

    // The text getters return QString by value. The copy is cheap because QString shares its data
    // until one side is modified, and the caller's copy does not follow later writes.
    QString IP() const { return m_IP; }
    QString MacAddress() const { return m_MacAddress; }
    // The validator text describes SD followed by exactly four digits, as in SD0108. The setter
    // stores whatever it is given, so this form holds only if the writer checked it.
    QString LocalSFI() const { return m_LocalSFI; }
    // Position in the enumList, counted from 0: MISC is 0, TGTD 1, SATD 2, and the declared
    // default 3 is NAVD.
    int Group() const { return m_Group; }
    int Printer() const { return m_Printer; }
    // As ON is listed before off, 0 stands for ON and 1 for off, the reverse of a usual bool.
    int PrintingOnOff() const { return m_PrintingOnOff; }
    int PrintChannel() const { return m_PrintChannel; }
    int PrintEchoMarks() const { return m_PrintEchoMarks; }
    // The validator text allows 2 to 10 ASCII letters or digits, so a name with a space or hyphen
    // falls outside it. The setter does not enforce this.
    QString SystemName() const { return m_SystemName; }
    int SystemInNormalOrStandbyMode() const { return m_SystemInNormalOrStandbyMode; }
    // In the enumList 0 is Ignore and 1 is Restore. This class only stores and announces the
    // value; it neither performs a restore nor resets the value to 0 afterwards.
    int RestoreAllSetups() const { return m_RestoreAllSetups; }
    int RestoreAllSetupsExceptIO() const { return m_RestoreAllSetupsExceptIO; }
    // Kept unsigned from member to signal because the validator's range runs to 4294967295, the
    // 32-bit unsigned maximum. Passing it through an int would turn values above 2147483647
    // negative.
    uint KX70SerialNumber() const { return m_KX70SerialNumber; }
    QString SoftwareVersion() const { return m_SoftwareVersion; }
    // The three logging space values are display text, not numbers; their class info declares N/A
    // as the default, so do not parse them without checking.
    QString InternalLoggingSpace() const { return m_InternalLoggingSpace; }
    QString UsbLoggingSpace() const { return m_UsbLoggingSpace; }
    QString SdLoggingSpace() const { return m_SdLoggingSpace; }

    // The local SFI held before the last change of LocalSFI.
    QString previousLocalSFI;

    void setIP(const QString& value);
    void setMacAddress(const QString& value);
    // Unlike the other text setters, this one ignores an unchanged value. It is also the only
    // place in this class that updates previousLocalSFI, which is public, has no signal of its own
    // and should be read, not written, from outside.
    void setLocalSFI(const QString& value);
    void setGroup(int value);
    void setPrinter(int value);
    void setPrintingOnOff(int value);
    void setPrintChannel(int value);
    void setPrintEchoMarks(int value);
    void setSystemName(const QString& value);
    // Silent when the mode stays the same, so a listener can treat each signal as a real switch
    // between Normal (0) and Standby (1).
    void setSystemInNormalOrStandbyMode(int value);
    void setRestoreAllSetups(int value);
    void setRestoreAllSetupsExceptIO(int value);
    // Emits on every call, even when the number is unchanged, as do the setters for the version
    // and the logging spaces below.
    void setKX70SerialNumber(uint value);
    void setSoftwareVersion(const QString& value);
    void setInternalLoggingSpace(const QString& value);
    void setUsbLoggingSpace(const QString& value);
    void setSdLoggingSpace(const QString& value);

signals:
    // The text signals pass a reference to the member itself. If a directly connected slot writes
    // the property again, slots called after it see the newer text; queued connections receive a
    // copy made at the time of the emit.
    void IPChanged(const QString& value);
    void MacAddressChanged(const QString& value);
    void LocalSFIChanged(const QString& value);
    void GroupChanged(int value);
    void PrinterChanged(int value);
    void PrintingOnOffChanged(int value);
    void PrintChannelChanged(int value);
    void PrintEchoMarksChanged(int value);
    void SystemNameChanged(const QString& value);
    void SystemInNormalOrStandbyModeChanged(int value);
    // Also raised when the value returns to 0, so receiving it does not by itself mean that a
    // restore is wanted.
    void RestoreAllSetupsChanged(int value);
    void RestoreAllSetupsExceptIOChanged(int value);
    void KX70SerialNumberChanged(uint value);
    void SoftwareVersionChanged(const QString& value);
    void InternalLoggingSpaceChanged(const QString& value);
    void UsbLoggingSpaceChanged(const QString& value);
    void SdLoggingSpaceChanged(const QString& value);

private:
    QString m_IP;
    QString m_MacAddress;
    // Starts empty, not at the class info's SD0108. A first write of an empty string is therefore
    // silent, and the first real value leaves previousLocalSFI empty.
    QString m_LocalSFI;
    // The int settings start at 0, whatever their class info declares: here that is MISC, while
    // the declared default is 3, NAVD.
    int m_Group = 0;
    int m_Printer = 0;
    int m_PrintingOnOff = 0;
    int m_PrintChannel = 0;
    int m_PrintEchoMarks = 0;
    QString m_SystemName;
    int m_SystemInNormalOrStandbyMode = 0;
    // Starting at 0, Ignore, means that a setup loaded with 0 raises no signal; only a change to
    // another value does.
    int m_RestoreAllSetups = 0;
    int m_RestoreAllSetupsExceptIO = 0;
    // A new object reports 0 until a number is set; the 99999 in the class info is not applied
    // here.
    uint m_KX70SerialNumber = 0;
    QString m_SoftwareVersion;
    // Empty until first written, so a reader can meet an empty string here as well as the declared
    // N/A.
    QString m_InternalLoggingSpace;
    QString m_UsbLoggingSpace;
    QString m_SdLoggingSpace;
};

#endif // ESKX70SETUP_H
