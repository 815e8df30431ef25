/*
 * Describes one ALR alarm report as five fields, with matching names for property, class info and
 * member. Condition and acknowledgement are separate flags that share the letters A and V, so the
 * two must be read together to know whether an alarm still needs attention.
 */
#ifndef MSGALR_H
#define MSGALR_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Alarm state: one alarm's condition, acknowledgement and text.
// $--ALR,hhmmss.ss,x,a,a,c--c*hh<CR><LF>
class MsgAlr : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* TimeOfLastChange MEMBER TimeOfLastChange)
    Q_PROPERTY(ValidatedIntProperty* UniqueAlarmNumber MEMBER UniqueAlarmNumber)
    Q_PROPERTY(ValidatedStringProperty* AlarmCondition MEMBER AlarmCondition)
    Q_PROPERTY(ValidatedStringProperty* AlarmAcknowledgeState MEMBER AlarmAcknowledgeState)
    Q_PROPERTY(ValidatedStringProperty* AlarmText MEMBER AlarmText)
    Q_CLASSINFO("TimeOfLastChange", "type=float fixedDigitsBeforePoint=6")
    Q_CLASSINFO("UniqueAlarmNumber", "type=int")
    Q_CLASSINFO("AlarmCondition", "type=string fixedLength=1 validator=[AV]{1,1}")
    Q_CLASSINFO("AlarmAcknowledgeState", "type=string fixedLength=1 validator=[AV]{1,1}")
    Q_CLASSINFO("AlarmText", "type=string")
public:
    explicit MsgAlr(const QString& talker);

    // Digits in hhmmss form kept as a float: 09:30:05 is 93005, sent with six digits before the
    // point.
    NmeaField<ValidatedFloatProperty> TimeOfLastChange;
    NmeaField<ValidatedIntProperty> UniqueAlarmNumber;
    // A means the alarm threshold is exceeded, V that it isn't.
    NmeaField<ValidatedStringProperty> AlarmCondition;
    // A means acknowledged, V unacknowledged; a raised alarm nobody has acknowledged therefore has
    // condition A and state V.
    NmeaField<ValidatedStringProperty> AlarmAcknowledgeState;
    NmeaField<ValidatedStringProperty> AlarmText;
};

#endif // MSGALR_H
