/*
 * Describes depth alerts, their identifiers and their escalation as Qt properties with a
 * class-information text for each. Numeric values are kept as they are, whereas the alert type,
 * escalation time and escalation type are positions in their enumList. Ranges, patterns and
 * defaults exist only as text in the meta object, so code that writes through the setters has to
 * respect them itself. Members start at zero or empty until they are written.
 */
#ifndef ESALERTSETUP_H
#define ESALERTSETUP_H

#include "data/SetupSerializableClass.h"

// Depth alert limits, alert identifiers, alert type and escalation of the junction box.
class ESAlertSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double AlarmShallow READ AlarmShallow WRITE setAlarmShallow NOTIFY AlarmShallowChanged)
    Q_PROPERTY(int AlarmShallowID READ AlarmShallowID WRITE setAlarmShallowID NOTIFY AlarmShallowIDChanged)
    Q_PROPERTY(double AlertDeep READ AlertDeep WRITE setAlertDeep NOTIFY AlertDeepChanged)
    Q_PROPERTY(int AlertDeepID READ AlertDeepID WRITE setAlertDeepID NOTIFY AlertDeepIDChanged)
    Q_PROPERTY(int AlertType READ AlertType WRITE setAlertType NOTIFY AlertTypeChanged)
    Q_PROPERTY(int EscalationTime READ EscalationTime WRITE setEscalationTime NOTIFY EscalationTimeChanged)
    Q_PROPERTY(int AlertSensorCommsID READ AlertSensorCommsID WRITE setAlertSensorCommsID NOTIFY AlertSensorCommsIDChanged)
    Q_PROPERTY(int AlertSensorMutedID READ AlertSensorMutedID WRITE setAlertSensorMutedID NOTIFY AlertSensorMutedIDChanged)
    Q_PROPERTY(int AlertDisplayCommsID READ AlertDisplayCommsID WRITE setAlertDisplayCommsID NOTIFY AlertDisplayCommsIDChanged)
    Q_PROPERTY(int AlertPowerFailureID READ AlertPowerFailureID WRITE setAlertPowerFailureID NOTIFY AlertPowerFailureIDChanged)
    Q_PROPERTY(QString AlarmSFI READ AlarmSFI WRITE setAlarmSFI NOTIFY AlarmSFIChanged)
    Q_PROPERTY(int WarningEscType READ WarningEscType WRITE setWarningEscType NOTIFY WarningEscTypeChanged)

    Q_CLASSINFO("AlarmShallow", "type=value name=AlarmShallow nameToDisplay=Alarm_Shallow_(Keel) showStatus=true longPress=Change;Default:10 unit=m measurement=depth changeable=true validator=float;1.0;100.0;;0.0 isProtected=false defaultValue=10.0")
    Q_CLASSINFO("AlarmShallowID", "type=value isNumeric=true nameToDisplay=Alarm_Shallow_ID showStatus=true name=AlarmShallowID validator=int;0;20000 defaultValue=230 isProtected=true")
    Q_CLASSINFO("AlertDeep", "type=value name=AlertDeep nameToDisplay=Alert_Deep_(Keel) showStatus=true longPress=Change;Default:50 unit=m measurement=depth changeable=true validator=float;120.0;6000.0;;0.0 isProtected=false defaultValue=0.0 alternativeText=off")
    Q_CLASSINFO("AlertDeepID", "type=value isNumeric=true nameToDisplay=Alert_Deep_ID showStatus=true name=AlertDeepID validator=int;0;20000 defaultValue=10456 isProtected=true")
    Q_CLASSINFO("AlertType", "type=enum name=AlertType nameToDisplay=Alert_Type enumList=CAT_A_ALR;CAT_A_ALF;CAT_B_ALR;CAT_B_ALF showStatus=true defaultValue=1 isProtected=true")
    Q_CLASSINFO("EscalationTime", "type=enum name=EscalationTime nameToDisplay=Escalation_Time showStatus=true enumList=1;2;3;4;5 unit=min defaultValue=3 isProtected=true")
    Q_CLASSINFO("AlertSensorCommsID", "type=value isNumeric=true nameToDisplay=Alert_Sensor_Comms_ID showStatus=true name=AlertSensorCommsID validator=int;0;20000 defaultValue=10457 isProtected=true")
    Q_CLASSINFO("AlertSensorMutedID", "type=value isNumeric=true nameToDisplay=Alert_Sensor_Muted_ID showStatus=true name=AlertSensorMutedID validator=int;0;20000 defaultValue=10458 isProtected=true")
    Q_CLASSINFO("AlertDisplayCommsID", "type=value isNumeric=true nameToDisplay=Alert_Display_Comms_ID showStatus=true name=AlertDisplayCommsID validator=int;0;20000 defaultValue=10459 isProtected=true")
    Q_CLASSINFO("AlertPowerFailureID", "type=value isNumeric=true nameToDisplay=Alert_Power_Failure_ID showStatus=true name=AlertPowerFailureID validator=int;0;20000 defaultValue=10231 isProtected=true")
    Q_CLASSINFO("AlarmSFI", "type=value name=AlarmSFI nameToDisplay=Alarm_SFI showStatus=true validator=sfi;[a-zA-Z]{2}\\d{4} defaultValue=TL1235 isNumeric=false isProtected=true")
    Q_CLASSINFO("WarningEscType", "type=enum name=WarningEscType nameToDisplay=Alert_Deep_Escalation_Type showStatus=true enumList=W-W;W-A;A-A isProtected=true")

public:
    // The object is usable at once but holds none of the stated defaults, such as 10.0 m for the
    // shallow alarm; those need a write after construction.
    explicit ESAlertSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    ESAlertSetup(const ESAlertSetup& other);

    // In metres, with a stated range of 1 to 100. The validator text names 0.0 separately, after
    // the range.
    double AlarmShallow() const { return m_AlarmShallow; }
    // Its stated default is 230; the identifiers share the range 0 to 20000 in their validators.
    int AlarmShallowID() const { return m_AlarmShallowID; }
    // In metres, with a stated range of 120 to 6000. The default 0.0 lies outside that range, is
    // named separately in the validator, and the property carries the alternative text "off", so
    // do not treat zero as a damaged value.
    double AlertDeep() const { return m_AlertDeep; }
    int AlertDeepID() const { return m_AlertDeepID; }
    // Position in CAT_A_ALR;CAT_A_ALF;CAT_B_ALR;CAT_B_ALF. The default 1 is CAT_A_ALF; positions 0
    // and 1 are category A, 2 and 3 category B.
    int AlertType() const { return m_AlertType; }
    // Position in the list 1;2;3;4;5, so it is one less than the minutes shown: 0 is 1 minute and
    // the default 3 is 4 minutes. Add one before calculating with it.
    int EscalationTime() const { return m_EscalationTime; }
    int AlertSensorCommsID() const { return m_AlertSensorCommsID; }
    int AlertSensorMutedID() const { return m_AlertSensorMutedID; }
    int AlertDisplayCommsID() const { return m_AlertDisplayCommsID; }
    int AlertPowerFailureID() const { return m_AlertPowerFailureID; }
    // The stated pattern is two letters followed by four digits, as in the default TL1235.
    QString AlarmSFI() const { return m_AlarmSFI; }
    // Position in W-W;W-A;A-A. No default is stated, and the initial 0 is W-W.
    int WarningEscType() const { return m_WarningEscType; }

    // The setters below accept any value of their type and return nothing, so a caller must check
    // the range beforehand.
    void setAlarmShallow(double value);
    void setAlarmShallowID(int value);
    void setAlertDeep(double value);
    void setAlertDeepID(int value);
    void setAlertType(int value);
    void setEscalationTime(int value);
    void setAlertSensorCommsID(int value);
    void setAlertSensorMutedID(int value);
    void setAlertDisplayCommsID(int value);
    void setAlertPowerFailureID(int value);
    void setAlarmSFI(const QString& value);
    void setWarningEscType(int value);

signals:
    // Emitted on every write, even when the value stays the same. The argument is the value just
    // stored, so a receiver need not call the getter.
    void AlarmShallowChanged(double value);
    void AlarmShallowIDChanged(int value);
    void AlertDeepChanged(double value);
    void AlertDeepIDChanged(int value);
    void AlertTypeChanged(int value);
    void EscalationTimeChanged(int value);
    void AlertSensorCommsIDChanged(int value);
    void AlertSensorMutedIDChanged(int value);
    void AlertDisplayCommsIDChanged(int value);
    void AlertPowerFailureIDChanged(int value);
    // Passes a reference to the member itself; a direct receiver that needs the text later should
    // keep its own copy.
    void AlarmSFIChanged(const QString& value);
    void WarningEscTypeChanged(int value);

private:
    double m_AlarmShallow = 0.0;
    // Zero is inside the allowed range of the identifiers, so it cannot by itself show that an
    // identifier has not been written.
    int m_AlarmShallowID = 0;
    // Starts at the same 0.0 that the class information gives as default.
    double m_AlertDeep = 0.0;
    int m_AlertDeepID = 0;
    int m_AlertType = 0;
    // The initial 0 already means 1 minute and not "no escalation time".
    int m_EscalationTime = 0;
    int m_AlertSensorCommsID = 0;
    int m_AlertSensorMutedID = 0;
    int m_AlertDisplayCommsID = 0;
    int m_AlertPowerFailureID = 0;
    // Empty until written, which does not match the stated pattern.
    QString m_AlarmSFI;
    int m_WarningEscType = 0;
};

#endif // ESALERTSETUP_H
