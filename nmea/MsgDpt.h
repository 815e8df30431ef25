/*
 * Describes the DPT depth sentence, which leaves the measured depth and the transducer offset as
 * two numbers for the receiver to add.
 */
#ifndef MSGDPT_H
#define MSGDPT_H

#include "data/ValidatedFloatProperty.h"
#include "nmea/NmeaMessage.h"

// Depth below transducer in metres, transducer offset in metres, maximum range scale.
// $--DPT,x.x,x.x,x.x*hh<CR><LF>
class MsgDpt : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerMeters MEMBER DepthBlwTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* OffsetFromTransducerMeters MEMBER OffsetFromTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* MaximumRangeScale MEMBER MaximumRangeScale)
    Q_CLASSINFO("DepthBlwTransducerMeters", "type=float")
    Q_CLASSINFO("OffsetFromTransducerMeters", "type=float")
    Q_CLASSINFO("MaximumRangeScale", "type=float sendDecimals=0")
public:
    explicit MsgDpt(const QString& talker);

    NmeaField<ValidatedFloatProperty> DepthBlwTransducerMeters;
    // Signed: positive is the distance up to the waterline, negative the distance down to the
    // keel. A depth of 10 with offset 2 is 12 below the surface; with offset -1 it is 9 below the
    // keel.
    NmeaField<ValidatedFloatProperty> OffsetFromTransducerMeters;
    NmeaField<ValidatedFloatProperty> MaximumRangeScale;
};

#endif // MSGDPT_H
