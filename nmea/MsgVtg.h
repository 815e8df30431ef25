/*
 * Describes VTG as four number and letter pairs followed by a mode letter, with properties in the
 * order of the sentence. The letters have no entries in NmeaData, so a copy by name carries over
 * just the four numbers.
 */
#ifndef MSGVTG_H
#define MSGVTG_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Course over ground (true, magnetic) and speed over ground (knots, km/h) with mode indicator.
// $--VTG,x.x,T,x.x,M,x.x,N,x.x,K,a*hh<CR><LF>
class MsgVtg : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* CourseOverGroundTrue MEMBER CourseOverGroundTrue)
    Q_PROPERTY(ValidatedStringProperty* True MEMBER True)
    Q_PROPERTY(ValidatedFloatProperty* CourseOverGroundMagnetic MEMBER CourseOverGroundMagnetic)
    Q_PROPERTY(ValidatedStringProperty* Magnetic MEMBER Magnetic)
    Q_PROPERTY(ValidatedFloatProperty* SpeedOverGroundKnots MEMBER SpeedOverGroundKnots)
    Q_PROPERTY(ValidatedStringProperty* Knots MEMBER Knots)
    Q_PROPERTY(ValidatedFloatProperty* SpeedOverGroundKmPerH MEMBER SpeedOverGroundKmPerH)
    Q_PROPERTY(ValidatedStringProperty* KmPerH MEMBER KmPerH)
    Q_PROPERTY(ValidatedStringProperty* ModeIndicator MEMBER ModeIndicator)
    Q_CLASSINFO("CourseOverGroundTrue", "type=float")
    Q_CLASSINFO("True", "type=string validator=T{1,1} fixedLength=1")
    Q_CLASSINFO("CourseOverGroundMagnetic", "type=float")
    Q_CLASSINFO("Magnetic", "type=string validator=M{1,1} fixedLength=1")
    Q_CLASSINFO("SpeedOverGroundKnots", "type=float validator=0;1000")
    Q_CLASSINFO("Knots", "type=string validator=N{1,1} fixedLength=1")
    Q_CLASSINFO("SpeedOverGroundKmPerH", "type=float validator=0;1000")
    Q_CLASSINFO("KmPerH", "type=string validator=K{1,1} fixedLength=1")
    Q_CLASSINFO("ModeIndicator", "type=string canBeNullField=false validator=[ADEMPSN]{1,1} fixedLength=1 defaultValue=N")
public:
    explicit MsgVtg(const QString& talker);

    NmeaField<ValidatedFloatProperty> CourseOverGroundTrue;
    // Fixed to T, but declared without a default or a non-null rule, unlike the corresponding
    // letter in MsgVhw.
    NmeaField<ValidatedStringProperty> True;
    NmeaField<ValidatedFloatProperty> CourseOverGroundMagnetic;
    NmeaField<ValidatedStringProperty> Magnetic;
    // Declared range 0 to 1000, in knots.
    NmeaField<ValidatedFloatProperty> SpeedOverGroundKnots;
    NmeaField<ValidatedStringProperty> Knots;
    // The same limits apply in km/h, so they are tighter here: 600 knots fits above, while its
    // equivalent of about 1111 km/h does not fit this range.
    NmeaField<ValidatedFloatProperty> SpeedOverGroundKmPerH;
    NmeaField<ValidatedStringProperty> KmPerH;
    // The one letter here that is declared non-null, with N as default. The match set is A, D, E,
    // M, P, S and N.
    NmeaField<ValidatedStringProperty> ModeIndicator;
};

#endif // MSGVTG_H
