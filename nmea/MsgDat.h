/*
 * Describes the DAT summary as nine floats in a row, each with a property, a class info entry and
 * a member of one name. The sentence carries no unit letters or reference flags, so a value is
 * recognised by its position alone, and sender and receiver must agree on order and units.
 */
#ifndef MSGDAT_H
#define MSGDAT_H

#include "data/ValidatedFloatProperty.h"
#include "nmea/NmeaMessage.h"

// The unit's summary: depths below surface, keel and transducer; speeds from GPS, speed log over ground and
// through water; heading; rate of turn; speed log depth.
// $--DAT,x.x,x.x,x.x,x.x,x.x,x.x,x.x,x.x,x.x*hh<CR><LF>
class MsgDat : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DepthSurface MEMBER DepthSurface)
    Q_PROPERTY(ValidatedFloatProperty* DepthKeel MEMBER DepthKeel)
    Q_PROPERTY(ValidatedFloatProperty* DepthTransducer MEMBER DepthTransducer)
    Q_PROPERTY(ValidatedFloatProperty* SpeedGPS MEMBER SpeedGPS)
    Q_PROPERTY(ValidatedFloatProperty* SpeedSOGLog MEMBER SpeedSOGLog)
    Q_PROPERTY(ValidatedFloatProperty* SpeedSTWLog MEMBER SpeedSTWLog)
    Q_PROPERTY(ValidatedFloatProperty* Heading MEMBER Heading)
    Q_PROPERTY(ValidatedFloatProperty* ROT MEMBER ROT)
    Q_PROPERTY(ValidatedFloatProperty* LOGDepth MEMBER LOGDepth)
    Q_CLASSINFO("DepthSurface", "type=float")
    Q_CLASSINFO("DepthKeel", "type=float")
    Q_CLASSINFO("DepthTransducer", "type=float")
    Q_CLASSINFO("SpeedGPS", "type=float")
    Q_CLASSINFO("SpeedSOGLog", "type=float")
    Q_CLASSINFO("SpeedSTWLog", "type=float")
    Q_CLASSINFO("Heading", "type=float")
    Q_CLASSINFO("ROT", "type=float")
    Q_CLASSINFO("LOGDepth", "type=float")
public:
    explicit MsgDat(const QString& talker);

    // The three depths differ by where they are measured from. With the transducer 2 m and the
    // keel 3 m under the surface, 10 m below the transducer is 12 m below the surface and 9 m
    // below the keel.
    NmeaField<ValidatedFloatProperty> DepthSurface;
    NmeaField<ValidatedFloatProperty> DepthKeel;
    NmeaField<ValidatedFloatProperty> DepthTransducer;
    NmeaField<ValidatedFloatProperty> SpeedGPS;
    // Over ground, while SpeedSTWLog is through water; the two differ when there is a current.
    NmeaField<ValidatedFloatProperty> SpeedSOGLog;
    NmeaField<ValidatedFloatProperty> SpeedSTWLog;
    NmeaField<ValidatedFloatProperty> Heading;
    NmeaField<ValidatedFloatProperty> ROT;
    // Separate from the three depths above, as it comes from the speed log.
    NmeaField<ValidatedFloatProperty> LOGDepth;
};

#endif // MSGDAT_H
