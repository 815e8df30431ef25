/*
 * Describes depth below the transducer in three units, each number followed by its letter. This is
 * the depth as seen from the transducer face, with neither draft nor keel distance in it, and the
 * sentence has no field for such an offset; MsgDpt does.
 */
#ifndef MSGDBT_H
#define MSGDBT_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Depth below transducer in feet, metres and fathoms.
// $--DBT,x.x,f,x.x,M,x.x,F*hh<CR><LF>
class MsgDbt : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerFeet MEMBER DepthBlwTransducerFeet)
    Q_PROPERTY(ValidatedStringProperty* Feet MEMBER Feet)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerMeters MEMBER DepthBlwTransducerMeters)
    Q_PROPERTY(ValidatedStringProperty* Meters MEMBER Meters)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerFathoms MEMBER DepthBlwTransducerFathoms)
    Q_PROPERTY(ValidatedStringProperty* Fathoms MEMBER Fathoms)
    Q_CLASSINFO("DepthBlwTransducerFeet", "type=float")
    Q_CLASSINFO("Feet", "type=string validator=f{1,1} fixedLength=1 defaultValue=f canBeNullField=false")
    Q_CLASSINFO("DepthBlwTransducerMeters", "type=float")
    Q_CLASSINFO("Meters", "type=string validator=M{1,1} fixedLength=1 defaultValue=M canBeNullField=false")
    Q_CLASSINFO("DepthBlwTransducerFathoms", "type=float")
    Q_CLASSINFO("Fathoms", "type=string validator=F{1,1} fixedLength=1 defaultValue=F canBeNullField=false")
public:
    explicit MsgDbt(const QString& talker);

    // The three values belong to one depth: 20 m is about 65.6 feet and 10.94 fathoms.
    NmeaField<ValidatedFloatProperty> DepthBlwTransducerFeet;
    // Unit letters have defaults and are declared non-nullable, whereas the class info of the
    // numbers sets neither.
    NmeaField<ValidatedStringProperty> Feet;
    NmeaField<ValidatedFloatProperty> DepthBlwTransducerMeters;
    NmeaField<ValidatedStringProperty> Meters;
    NmeaField<ValidatedFloatProperty> DepthBlwTransducerFathoms;
    // Upper-case F, one letter case away from Feet.
    NmeaField<ValidatedStringProperty> Fathoms;
};

#endif // MSGDBT_H
