/*
 * Declares a position sentence that shares its coordinate and time formats with GGA but puts the
 * time after the coordinates and ends with two validity fields. Those two are declared as never
 * empty, and their defaults, V and N, both mean that the data is not valid. A message left at its
 * defaults therefore does not claim a fix.
 */
#ifndef MSGGLL_H
#define MSGGLL_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Geographic position: latitude, longitude, UTC of position, status and mode indicator.
// $--GLL,llll.ll,a,yyyyy.yy,a,hhmmss.ss,a,a*hh<CR><LF>
class MsgGll : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Latitude MEMBER Latitude)
    Q_PROPERTY(ValidatedStringProperty* NorthOrSouth MEMBER NorthOrSouth)
    Q_PROPERTY(ValidatedFloatProperty* Longitude MEMBER Longitude)
    Q_PROPERTY(ValidatedStringProperty* EastOrWest MEMBER EastOrWest)
    Q_PROPERTY(ValidatedFloatProperty* UtcOfPosition MEMBER UtcOfPosition)
    Q_PROPERTY(ValidatedStringProperty* Status MEMBER Status)
    Q_PROPERTY(ValidatedStringProperty* ModeIndicator MEMBER ModeIndicator)
    Q_CLASSINFO("Latitude", "type=float fixedDigitsBeforePoint=4")
    Q_CLASSINFO("NorthOrSouth", "type=string validator=[NS]{1,1} fixedLength=1")
    Q_CLASSINFO("Longitude", "type=float fixedDigitsBeforePoint=5")
    Q_CLASSINFO("EastOrWest", "type=string validator=[EW]{1,1} fixedLength=1")
    Q_CLASSINFO("UtcOfPosition", "type=float fixedDigitsBeforePoint=6")
    Q_CLASSINFO("Status", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("ModeIndicator", "type=string canBeNullField=false validator=[ADEMSN]{1,1} fixedLength=1 defaultValue=N")
public:
    explicit MsgGll(const QString& talker);

    // Packed as ddmm.mm: 3015.00 is 30 degrees 15 minutes, or 30.25 degrees.
    NmeaField<ValidatedFloatProperty> Latitude;
    NmeaField<ValidatedStringProperty> NorthOrSouth;
    // Packed as dddmm.mm, one degree digit more than the latitude.
    NmeaField<ValidatedFloatProperty> Longitude;
    NmeaField<ValidatedStringProperty> EastOrWest;
    // Packed as hhmmss.ss: 081500.00 is 08:15:00.
    NmeaField<ValidatedFloatProperty> UtcOfPosition;
    // A for valid data, V for a receiver warning.
    NmeaField<ValidatedStringProperty> Status;
    // Says how the position was found, for example A for autonomous and D for differential; N
    // means not valid.
    NmeaField<ValidatedStringProperty> ModeIndicator;
};

#endif // MSGGLL_H
