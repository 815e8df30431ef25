/*
 * Describes VLW as four distances, each followed by its unit letter. The order is water total,
 * water since reset, ground total, ground since reset, and the properties keep it. The class info
 * gives each number a plain float type and each letter the same strict rule.
 */
#ifndef MSGVLW_H
#define MSGVLW_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Distance run: total and since reset, through the water and over the ground, in nautical miles.
// $--VLW,x.x,N,x.x,N,x.x,N,x.x,N*hh<CR><LF>
class MsgVlw : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* TotalCumulativeWaterDistance MEMBER TotalCumulativeWaterDistance)
    Q_PROPERTY(ValidatedStringProperty* TotalCumulativeWaterDistanceString MEMBER TotalCumulativeWaterDistanceString)
    Q_PROPERTY(ValidatedFloatProperty* WaterDistanceSinceReset MEMBER WaterDistanceSinceReset)
    Q_PROPERTY(ValidatedStringProperty* WaterDistanceSinceResetString MEMBER WaterDistanceSinceResetString)
    Q_PROPERTY(ValidatedFloatProperty* TotalCumulativeGroundDistance MEMBER TotalCumulativeGroundDistance)
    Q_PROPERTY(ValidatedStringProperty* TotalCumulativeGroundDistanceString MEMBER TotalCumulativeGroundDistanceString)
    Q_PROPERTY(ValidatedFloatProperty* GroundDistanceSinceReset MEMBER GroundDistanceSinceReset)
    Q_PROPERTY(ValidatedStringProperty* GroundDistanceSinceResetString MEMBER GroundDistanceSinceResetString)
    Q_CLASSINFO("TotalCumulativeWaterDistance", "type=float")
    Q_CLASSINFO("TotalCumulativeWaterDistanceString", "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
    Q_CLASSINFO("WaterDistanceSinceReset", "type=float")
    Q_CLASSINFO("WaterDistanceSinceResetString", "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
    Q_CLASSINFO("TotalCumulativeGroundDistance", "type=float")
    Q_CLASSINFO("TotalCumulativeGroundDistanceString", "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
    Q_CLASSINFO("GroundDistanceSinceReset", "type=float")
    Q_CLASSINFO("GroundDistanceSinceResetString", "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
public:
    explicit MsgVlw(const QString& talker);

    // NmeaData stores this under the name with a VLW_ prefix, like the other seven fields of the
    // sentence.
    NmeaField<ValidatedFloatProperty> TotalCumulativeWaterDistance;
    // Despite the name this is the unit letter, not the distance as text: N is both the default
    // and the sole match.
    NmeaField<ValidatedStringProperty> TotalCumulativeWaterDistanceString;
    // Transmitted separately from the total and not derived from it, so a reset shows up here
    // without any change to the total.
    NmeaField<ValidatedFloatProperty> WaterDistanceSinceReset;
    NmeaField<ValidatedStringProperty> WaterDistanceSinceResetString;
    // Ground distances are independent of the water ones; with a current the two differ.
    NmeaField<ValidatedFloatProperty> TotalCumulativeGroundDistance;
    NmeaField<ValidatedStringProperty> TotalCumulativeGroundDistanceString;
    // As with the other distances, no range is declared, so limits are left to the reader of the
    // value.
    NmeaField<ValidatedFloatProperty> GroundDistanceSinceReset;
    NmeaField<ValidatedStringProperty> GroundDistanceSinceResetString;
};

#endif // MSGVLW_H
