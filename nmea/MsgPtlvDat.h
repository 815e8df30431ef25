/*
 * Declares the layout of a measurement record. Forward and aft readings come as pairs, with a
 * speed followed by its own signal quality, so the two directions can be judged separately. Apart
 * from the system number, no field declares a range or default.
 */
#ifndef MSGPTLVDAT_H
#define MSGPTLVDAT_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "nmea/NmeaMessage.h"

// Speed-sensor record: system, forward and aft speed and signal quality, temperature, tilt in three axes.
// $PTLVDAT,x,x.x,x,x.x,x,x.x,x.x,x.x,x.x*hh<CR><LF>
class MsgPtlvDat : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* SystemId MEMBER SystemId)
    Q_PROPERTY(ValidatedFloatProperty* FwdSpeed MEMBER FwdSpeed)
    Q_PROPERTY(ValidatedIntProperty* FwdSignalQuality MEMBER FwdSignalQuality)
    Q_PROPERTY(ValidatedFloatProperty* AftSpeed MEMBER AftSpeed)
    Q_PROPERTY(ValidatedIntProperty* AftSignalQuality MEMBER AftSignalQuality)
    Q_PROPERTY(ValidatedFloatProperty* Temperature MEMBER Temperature)
    Q_PROPERTY(ValidatedFloatProperty* TiltDegX MEMBER TiltDegX)
    Q_PROPERTY(ValidatedFloatProperty* TiltDegY MEMBER TiltDegY)
    Q_PROPERTY(ValidatedFloatProperty* TiltDegZ MEMBER TiltDegZ)
    Q_CLASSINFO("SystemId", "type=int canBeNullField=false validator=1;4")
    Q_CLASSINFO("FwdSpeed", "type=float")
    Q_CLASSINFO("FwdSignalQuality", "type=int")
    Q_CLASSINFO("AftSpeed", "type=float")
    Q_CLASSINFO("AftSignalQuality", "type=int")
    Q_CLASSINFO("Temperature", "type=float")
    Q_CLASSINFO("TiltDegX", "type=float")
    Q_CLASSINFO("TiltDegY", "type=float")
    Q_CLASSINFO("TiltDegZ", "type=float")
public:
    // The argument has no effect: the address is PTLVDAT for any talker.
    explicit MsgPtlvDat(const QString& talker);

    // Declared as never empty, since it tells which system the rest of the record belongs to. The
    // range is 1 to 4, wider than the 1 to 2 of PTLVCFG.
    NmeaField<ValidatedIntProperty> SystemId;
    NmeaField<ValidatedFloatProperty> FwdSpeed;
    // Applies to FwdSpeed only; the aft speed has its own value in AftSignalQuality.
    NmeaField<ValidatedIntProperty> FwdSignalQuality;
    NmeaField<ValidatedFloatProperty> AftSpeed;
    NmeaField<ValidatedIntProperty> AftSignalQuality;
    NmeaField<ValidatedFloatProperty> Temperature;
    // The three tilts are separate floats in the order X, Y, Z.
    NmeaField<ValidatedFloatProperty> TiltDegX;
    NmeaField<ValidatedFloatProperty> TiltDegY;
    NmeaField<ValidatedFloatProperty> TiltDegZ;
};

#endif // MSGPTLVDAT_H
