/*
 * Describes ZDA through six numeric properties in sentence order, each with its own width or
 * range.
 */
#ifndef MSGZDA_H
#define MSGZDA_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "nmea/NmeaMessage.h"

// Time and date: UTC, day, month, year, local zone hours and minutes.
// $--ZDA,hhmmss.ss,xx,xx,xxxx,x,x*hh<CR><LF>
class MsgZda : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Utc MEMBER Utc)
    Q_PROPERTY(ValidatedIntProperty* Day MEMBER Day)
    Q_PROPERTY(ValidatedIntProperty* Month MEMBER Month)
    Q_PROPERTY(ValidatedIntProperty* Year MEMBER Year)
    Q_PROPERTY(ValidatedIntProperty* LocalHoursOffset MEMBER LocalHoursOffset)
    Q_PROPERTY(ValidatedIntProperty* LocalMinutesOffset MEMBER LocalMinutesOffset)
    Q_CLASSINFO("Utc", "type=float fixedDigitsBeforePoint=6")
    Q_CLASSINFO("Day", "type=int fixedLength=2 validator=1;31")
    Q_CLASSINFO("Month", "type=int fixedLength=2 validator=1;12")
    Q_CLASSINFO("Year", "type=int fixedLength=4")
    Q_CLASSINFO("LocalHoursOffset", "type=int validator=-13;13")
    Q_CLASSINFO("LocalMinutesOffset", "type=int validator=0;59")
public:
    explicit MsgZda(const QString& talker);

    // A packed clock reading, not seconds: 123519 is 12:35:19.
    NmeaField<ValidatedFloatProperty> Utc;
    // Ranges apply per field, so day 31 with month 2 passes both.
    NmeaField<ValidatedIntProperty> Day;
    NmeaField<ValidatedIntProperty> Month;
    NmeaField<ValidatedIntProperty> Year;
    // Carries the sign of the zone.
    NmeaField<ValidatedIntProperty> LocalHoursOffset;
    // Has no sign of its own: three and a half hours negative is -3 with 30.
    NmeaField<ValidatedIntProperty> LocalMinutesOffset;
};

#endif // MSGZDA_H
