/*
 * Declares the layout of a depth reading from one transducer channel. A sentence covers a single
 * channel, so readings from several channels arrive as separate messages, told apart by their
 * frequency and position fields.
 */
#ifndef MSGPTLVDPT_H
#define MSGPTLVDPT_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// One transducer channel's depth: depth, offset, range scale, echo strength, frequency, position.
// $PTLVDPT,x.x,x.x,x.x,x,x,c--c*hh<CR><LF>
class MsgPtlvDpt : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwTransducerMeters MEMBER DepthBlwTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* OffsetFromTransducerMeters MEMBER OffsetFromTransducerMeters)
    Q_PROPERTY(ValidatedFloatProperty* MaximumRangeScale MEMBER MaximumRangeScale)
    Q_PROPERTY(ValidatedIntProperty* BottomEchoStrength MEMBER BottomEchoStrength)
    Q_PROPERTY(ValidatedIntProperty* TransducerFrequency MEMBER TransducerFrequency)
    Q_PROPERTY(ValidatedStringProperty* TransducerPosition MEMBER TransducerPosition)
    Q_CLASSINFO("DepthBlwTransducerMeters", "type=float")
    Q_CLASSINFO("OffsetFromTransducerMeters", "type=float")
    Q_CLASSINFO("MaximumRangeScale", "type=float")
    Q_CLASSINFO("BottomEchoStrength", "type=int")
    Q_CLASSINFO("TransducerFrequency", "type=int")
    Q_CLASSINFO("TransducerPosition", "type=string")
public:
    // The argument has no effect: the address is PTLVDPT for any talker.
    explicit MsgPtlvDpt(const QString& talker);

    // Measured from the transducer, not from the surface or the keel. The class does not add the
    // offset: 10.0 with an offset of 0.5 stays as two values.
    NmeaField<ValidatedFloatProperty> DepthBlwTransducerMeters;
    NmeaField<ValidatedFloatProperty> OffsetFromTransducerMeters;
    // The range scale in use, which is a setting and not a measured depth.
    NmeaField<ValidatedFloatProperty> MaximumRangeScale;
    NmeaField<ValidatedIntProperty> BottomEchoStrength;
    NmeaField<ValidatedIntProperty> TransducerFrequency;
    // Free text with no validator, so comparisons depend on the sender's exact spelling.
    NmeaField<ValidatedStringProperty> TransducerPosition;
};

#endif // MSGPTLVDPT_H
