/*
 * Carries a position fix with its time, speed, course and date in thirteen fields. Latitude,
 * longitude and magnetic variation are each followed by a separate direction letter, and the two
 * must be read together to get a signed value. Status, mode and navigational status may not be
 * null and declare the defaults V, S and V, which do not claim a valid fix.
 */
#ifndef MSGRMC_H
#define MSGRMC_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Recommended minimum navigation data: UTC, status, position, speed and course over ground, date,
// magnetic variation, mode indicator and navigational status.
// $--RMC,hhmmss.ss,a,llll.ll,a,yyyyy.yy,a,x.x,x.x,xxxxxx,x.x,a,a,a*hh<CR><LF>
class MsgRmc : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* UtcOfPosition MEMBER UtcOfPosition)
    Q_PROPERTY(ValidatedStringProperty* Status MEMBER Status)
    Q_PROPERTY(ValidatedFloatProperty* Latitude MEMBER Latitude)
    Q_PROPERTY(ValidatedStringProperty* NorthOrSouth MEMBER NorthOrSouth)
    Q_PROPERTY(ValidatedFloatProperty* Longitude MEMBER Longitude)
    Q_PROPERTY(ValidatedStringProperty* EastOrWest MEMBER EastOrWest)
    Q_PROPERTY(ValidatedFloatProperty* SpeedOverGroundKnots MEMBER SpeedOverGroundKnots)
    Q_PROPERTY(ValidatedFloatProperty* CourseOverGroundTrue MEMBER CourseOverGroundTrue)
    Q_PROPERTY(ValidatedIntProperty* Date MEMBER Date)
    Q_PROPERTY(ValidatedFloatProperty* MagneticVariation MEMBER MagneticVariation)
    Q_PROPERTY(ValidatedStringProperty* VariationEasterlyOrWesterly MEMBER VariationEasterlyOrWesterly)
    Q_PROPERTY(ValidatedStringProperty* ModeIndicator MEMBER ModeIndicator)
    Q_PROPERTY(ValidatedStringProperty* NavigationalStatus MEMBER NavigationalStatus)
    Q_CLASSINFO("UtcOfPosition", "type=float fixedDigitsBeforePoint=6")
    Q_CLASSINFO("Status", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("Latitude", "type=float fixedDigitsBeforePoint=4")
    Q_CLASSINFO("NorthOrSouth", "type=string validator=[NS]{1,1} fixedLength=1")
    Q_CLASSINFO("Longitude", "type=float fixedDigitsBeforePoint=5")
    Q_CLASSINFO("EastOrWest", "type=string validator=[EW]{1,1} fixedLength=1")
    Q_CLASSINFO("SpeedOverGroundKnots", "type=float validator=0;1000")
    Q_CLASSINFO("CourseOverGroundTrue", "type=float")
    Q_CLASSINFO("Date", "type=int fixedLength=6")
    Q_CLASSINFO("MagneticVariation", "type=float")
    Q_CLASSINFO("VariationEasterlyOrWesterly", "type=string validator=[EW]{1,1} fixedLength=1")
    Q_CLASSINFO("ModeIndicator", "type=string canBeNullField=false validator=[ADEFMNPRS]{1,1} fixedLength=1 defaultValue=S")
    Q_CLASSINFO("NavigationalStatus", "type=string canBeNullField=false validator=[SCUV]{1,1} fixedLength=1 defaultValue=V")
public:
    explicit MsgRmc(const QString& talker);

    // Six digits before the point hold hours, minutes and seconds: 093005.50 is 09:30:05.50, not a
    // count of seconds.
    NmeaField<ValidatedFloatProperty> UtcOfPosition;
    // A marks valid data and V a warning.
    NmeaField<ValidatedStringProperty> Status;
    // Degrees and minutes run together, not decimal degrees: 4830.00 is 48 degrees 30 minutes, or
    // 48.5 degrees.
    NmeaField<ValidatedFloatProperty> Latitude;
    NmeaField<ValidatedStringProperty> NorthOrSouth;
    // One digit more than latitude, as degrees go up to 180: 01130.00 is 11 degrees 30 minutes.
    NmeaField<ValidatedFloatProperty> Longitude;
    NmeaField<ValidatedStringProperty> EastOrWest;
    // The validator declares a range of 0 to 1000 knots.
    NmeaField<ValidatedFloatProperty> SpeedOverGroundKnots;
    NmeaField<ValidatedFloatProperty> CourseOverGroundTrue;
    // Day, month and year with two digits each; 050124 is held as the int 50124, so the fixed
    // length of 6 matters for the leading zero.
    NmeaField<ValidatedIntProperty> Date;
    NmeaField<ValidatedFloatProperty> MagneticVariation;
    // Uses the same letters E and W as the longitude, but belongs to the variation before it.
    NmeaField<ValidatedStringProperty> VariationEasterlyOrWesterly;
    // One letter out of nine; the default S stands for simulator mode.
    NmeaField<ValidatedStringProperty> ModeIndicator;
    // V, the default, means that no navigational status is provided.
    NmeaField<ValidatedStringProperty> NavigationalStatus;
};

#endif // MSGRMC_H
