/*
 * Describes VHW as four pairs of a number and its fixed letter. Each pair is two separate
 * properties, in the order of the sentence, with the rules for a field in the Q_CLASSINFO entry of
 * the same name.
 */
#ifndef MSGVHW_H
#define MSGVHW_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Water speed and heading: headings true and magnetic, speed through the water in knots and km/h.
// $--VHW,x.x,T,x.x,M,x.x,N,x.x,K*hh<CR><LF>
class MsgVhw : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* HeadingTrue MEMBER HeadingTrue)
    Q_PROPERTY(ValidatedStringProperty* HeadingTrueString MEMBER HeadingTrueString)
    Q_PROPERTY(ValidatedFloatProperty* HeadingMagnetic MEMBER HeadingMagnetic)
    Q_PROPERTY(ValidatedStringProperty* HeadingMagneticString MEMBER HeadingMagneticString)
    Q_PROPERTY(ValidatedFloatProperty* LongitudinalWaterSpeed MEMBER LongitudinalWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* Knots MEMBER Knots)
    Q_PROPERTY(ValidatedFloatProperty* LongitudinalWaterSpeedKm MEMBER LongitudinalWaterSpeedKm)
    Q_PROPERTY(ValidatedStringProperty* Kilometers MEMBER Kilometers)
    Q_CLASSINFO("HeadingTrue", "type=float")
    Q_CLASSINFO("HeadingTrueString", "type=string validator=T{1,1} fixedLength=1 defaultValue=T canBeNullField=false")
    Q_CLASSINFO("HeadingMagnetic", "type=float")
    Q_CLASSINFO("HeadingMagneticString", "type=string validator=M{1,1} fixedLength=1 defaultValue=M canBeNullField=false")
    Q_CLASSINFO("LongitudinalWaterSpeed", "type=float")
    Q_CLASSINFO("Knots", "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
    Q_CLASSINFO("LongitudinalWaterSpeedKm", "type=float")
    Q_CLASSINFO("Kilometers", "type=string validator=K{1,1} fixedLength=1 defaultValue=K canBeNullField=false")
public:
    explicit MsgVhw(const QString& talker);

    // NmeaData has neither VHW_HeadingTrue nor HeadingTrue, so a copy by name finds no place for
    // it.
    NmeaField<ValidatedFloatProperty> HeadingTrue;
    // Holds the letter T, not the heading as text.
    NmeaField<ValidatedStringProperty> HeadingTrueString;
    NmeaField<ValidatedFloatProperty> HeadingMagnetic;
    NmeaField<ValidatedStringProperty> HeadingMagneticString;
    // Shares its name with the VBW field, and so its place in NmeaData.
    NmeaField<ValidatedFloatProperty> LongitudinalWaterSpeed;
    NmeaField<ValidatedStringProperty> Knots;
    // Sent as a number of its own: 10 knots corresponds to 18.52 km/h, but nothing here converts
    // or compares the two.
    NmeaField<ValidatedFloatProperty> LongitudinalWaterSpeedKm;
    // The letter K, declared as default and as the sole match.
    NmeaField<ValidatedStringProperty> Kilometers;
};

#endif // MSGVHW_H
