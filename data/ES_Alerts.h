/*
 * Publishes the alert entries as Qt properties, so that code working through the meta-object
 * system can reach each one by name. The entries are created once in the constructor and keep
 * their addresses; what changes is their content, through a received record or through the three
 * methods for the junction-box link. The typed pointers and the list refer to the same objects, so
 * a change made through one is seen through the other. Listeners follow
 * dataReceivedFromCommunication for the alerts and AckFromDisplayChanged for the acknowledge text.
 */
#ifndef ES_ALERTS_H
#define ES_ALERTS_H

#include <QList>

#include "data/RuntimeSerializableClass.h"
#include "data/SerializableAlertInfo.h"

// The display's copy of the alert states the junction box evaluates, one entry per alert type.
// Alert record:  Type_Alert,AckFromDisplay=<text>=T,SerializableClass1=AlarmShallow,AlertState=0=T,...
// The display raises one alert itself: "KX70 Comms Fail" on AlertDisplayError while the junction box
// cannot be reached, acknowledged locally.
class ES_Alerts : public RuntimeSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString AckFromDisplay READ getAckFromDisplay WRITE setAckFromDisplay NOTIFY AckFromDisplayChanged)
    Q_PROPERTY(SerializableAlertInfo* AlarmShallow READ getAlarmShallow CONSTANT)
    Q_PROPERTY(SerializableAlertInfo* AlertDeep READ getAlertDeep CONSTANT)
    Q_PROPERTY(SerializableAlertInfo* AlertBottomLost READ getAlertBottomLost CONSTANT)
    Q_PROPERTY(SerializableAlertInfo* AlertSensorComms READ getAlertSensorComms CONSTANT)
    Q_PROPERTY(SerializableAlertInfo* AlertSensorMuted READ getAlertSensorMuted CONSTANT)
    Q_PROPERTY(SerializableAlertInfo* AlertDisplayComms READ getAlertDisplayComms CONSTANT)
    Q_PROPERTY(SerializableAlertInfo* AlertPowerFailure READ getAlertPowerFailure CONSTANT)
    Q_PROPERTY(SerializableAlertInfo* AlertTest READ getAlertTest CONSTANT)
    Q_PROPERTY(SerializableAlertInfo* AlertDisplayError READ getAlertDisplayError CONSTANT)

    // One row per alert type: name,text,identifier,priority,category,escalation.
    Q_CLASSINFO("AlertsDescriptor",
                "AlarmShallow,Shallow Water,230,Alarm,CatA,AlarmToAlarm\n"
                "AlertDeep,Deep Water,10456,Alert,CatB,WarningToAlarm\n"
                "AlertBottomLost,Bottom Lost,32345,Alert,CatB,WarningToAlarm\n"
                "AlertSensorComms,Sensor Comms,10457,Alert,CatB,WarningToAlarm\n"
                "AlertSensorMuted,Sensor Muted,10458,Alert,CatB,WarningToAlarm\n"
                "AlertDisplayComms,Display Comms,10459,Alert,CatB,WarningToAlarm\n"
                "AlertPowerFailure,Power Fail,10460,Alert,CatB,WarningToAlarm\n"
                "AlertTest,DPT Alert Test,10461,Alarm,CatA,AlarmToAlarm\n"
                "AlertDisplayError,KX70 Comms Fail,10459,Alert,CatB,WarningToAlarm")

public:
    // All entries exist when the constructor returns, so the getters below do not give null
    // afterwards.
    explicit ES_Alerts(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    QString getAckFromDisplay() const { return ackFromDisplay; }
    // Stores and announces the text even when it is unchanged, so the same acknowledge text can be
    // sent twice in a row.
    void setAckFromDisplay(const QString& value);

    // The property is CONSTANT because the pointer stays the same; a binding to it is not told
    // when the entry's state changes.
    SerializableAlertInfo* getAlarmShallow() const { return alarmShallow; }
    SerializableAlertInfo* getAlertDeep() const { return alertDeep; }
    SerializableAlertInfo* getAlertBottomLost() const { return alertBottomLost; }
    SerializableAlertInfo* getAlertSensorComms() const { return alertSensorComms; }
    SerializableAlertInfo* getAlertSensorMuted() const { return alertSensorMuted; }
    SerializableAlertInfo* getAlertDisplayComms() const { return alertDisplayComms; }
    SerializableAlertInfo* getAlertPowerFailure() const { return alertPowerFailure; }
    SerializableAlertInfo* getAlertTest() const { return alertTest; }
    SerializableAlertInfo* getAlertDisplayError() const { return alertDisplayError; }

    // The nine entries in property order.
    const QList<SerializableAlertInfo*>& alertList() const { return alerts; }

    // Applies an alert record, then tells the panel to redraw.
    bool deserialize(const QString& text) override;

    // The display's own alert on the link to the junction box.
    void raiseJbCommsFailure();
    // Call when the junction box answers again; an alert nobody has acknowledged stays as
    // RectifiedUnacknowledged.
    void clearJbCommsFailure();
    // Works on AlertDisplayError alone and leaves AckFromDisplay untouched.
    void acknowledgeJbCommsFailure();

signals:
    void AckFromDisplayChanged(QString value);
    // Despite its name it is also emitted for local changes, when the link alert is raised,
    // cleared or acknowledged.
    void dataReceivedFromCommunication();

private:
    // Passes this object as the parent of the new entry, and the name has to match the property
    // under which the entry is published.
    SerializableAlertInfo* createEntry(const QString& name);

    QString ackFromDisplay;
    SerializableAlertInfo* alarmShallow = nullptr;
    SerializableAlertInfo* alertDeep = nullptr;
    SerializableAlertInfo* alertBottomLost = nullptr;
    SerializableAlertInfo* alertSensorComms = nullptr;
    SerializableAlertInfo* alertSensorMuted = nullptr;
    SerializableAlertInfo* alertDisplayComms = nullptr;
    SerializableAlertInfo* alertPowerFailure = nullptr;
    SerializableAlertInfo* alertTest = nullptr;
    SerializableAlertInfo* alertDisplayError = nullptr;
    // Holds the same pointers as the nine fields above, not copies, so a new alert type needs a
    // field, a property and a place in this list.
    QList<SerializableAlertInfo*> alerts;
};

#endif // ES_ALERTS_H
