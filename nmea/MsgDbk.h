/*
 * Describes depth below keel as one depth given three times, each number followed by its unit
 * letter. The class holds no conversion between them, so whoever fills it must keep the three
 * consistent: 10 m goes with about 32.8 feet and 5.47 fathoms.
 */
#ifndef MSGDBK_H
#define MSGDBK_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Depth below keel in feet, metres and fathoms.
// $--DBK,x.x,f,x.x,M,x.x,F*hh<CR><LF>
class MsgDbk : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwKeelFeet MEMBER DepthBlwKeelFeet)
    Q_PROPERTY(ValidatedStringProperty* Feet MEMBER Feet)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwKeelMeters MEMBER DepthBlwKeelMeters)
    Q_PROPERTY(ValidatedStringProperty* Meters MEMBER Meters)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwKeelFathoms MEMBER DepthBlwKeelFathoms)
    Q_PROPERTY(ValidatedStringProperty* Fathoms MEMBER Fathoms)
    Q_CLASSINFO("DepthBlwKeelFeet", "type=float")
    Q_CLASSINFO("Feet", "type=string validator=f{1,1} fixedLength=1 defaultValue=f canBeNullField=false")
    Q_CLASSINFO("DepthBlwKeelMeters", "type=float")
    Q_CLASSINFO("Meters", "type=string validator=M{1,1} fixedLength=1 defaultValue=M canBeNullField=false")
    Q_CLASSINFO("DepthBlwKeelFathoms", "type=float")
    Q_CLASSINFO("Fathoms", "type=string validator=F{1,1} fixedLength=1 defaultValue=F canBeNullField=false")
public:
    explicit MsgDbk(const QString& talker);

    NmeaField<ValidatedFloatProperty> DepthBlwKeelFeet;
    // Lower-case f; the upper-case F of Fathoms is a different unit, so case matters. The class
    // info gives each unit letter a default and declares it non-nullable.
    NmeaField<ValidatedStringProperty> Feet;
    NmeaField<ValidatedFloatProperty> DepthBlwKeelMeters;
    NmeaField<ValidatedStringProperty> Meters;
    // One fathom is six feet, so this is DepthBlwKeelFeet divided by 6.
    NmeaField<ValidatedFloatProperty> DepthBlwKeelFathoms;
    NmeaField<ValidatedStringProperty> Fathoms;
};

#endif // MSGDBK_H
