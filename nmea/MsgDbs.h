/*
 * Describes depth below the water surface in three units, each value paired with a fixed unit
 * letter. It has the same layout as MsgDbk and MsgDbt and differs in the point measured from, so
 * the field names must not be mixed up when copying between them.
 */
#ifndef MSGDBS_H
#define MSGDBS_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Depth below surface in feet, metres and fathoms.
// $--DBS,x.x,f,x.x,M,x.x,F*hh<CR><LF>
class MsgDbs : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwSurfaceFeet MEMBER DepthBlwSurfaceFeet)
    Q_PROPERTY(ValidatedStringProperty* Feet MEMBER Feet)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwSurfaceMeters MEMBER DepthBlwSurfaceMeters)
    Q_PROPERTY(ValidatedStringProperty* Meters MEMBER Meters)
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwSurfaceFathoms MEMBER DepthBlwSurfaceFathoms)
    Q_PROPERTY(ValidatedStringProperty* Fathoms MEMBER Fathoms)
    Q_CLASSINFO("DepthBlwSurfaceFeet", "type=float")
    Q_CLASSINFO("Feet", "type=string validator=f{1,1} fixedLength=1 defaultValue=f canBeNullField=false")
    Q_CLASSINFO("DepthBlwSurfaceMeters", "type=float")
    Q_CLASSINFO("Meters", "type=string validator=M{1,1} fixedLength=1 defaultValue=M canBeNullField=false")
    Q_CLASSINFO("DepthBlwSurfaceFathoms", "type=float")
    Q_CLASSINFO("Fathoms", "type=string validator=F{1,1} fixedLength=1 defaultValue=F canBeNullField=false")
public:
    explicit MsgDbs(const QString& talker);

    // The three values state one depth: 5 m is about 16.4 feet and 2.73 fathoms.
    NmeaField<ValidatedFloatProperty> DepthBlwSurfaceFeet;
    // The validator admits just lower-case f, which keeps feet apart from the F of fathoms.
    NmeaField<ValidatedStringProperty> Feet;
    // Equals the depth below the transducer plus the transducer's depth under the surface.
    NmeaField<ValidatedFloatProperty> DepthBlwSurfaceMeters;
    NmeaField<ValidatedStringProperty> Meters;
    NmeaField<ValidatedFloatProperty> DepthBlwSurfaceFathoms;
    NmeaField<ValidatedStringProperty> Fathoms;
};

#endif // MSGDBS_H
