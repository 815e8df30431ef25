/*
 * Describes a speed sensor in nine fields of fixed width. The class info gives each field a
 * length, and each integer field also a range whose upper end has just that many digits. With
 * every field filled, the data is 1+6+2+3+4+4+2+3+2 = 27 characters, not counting the commas.
 */
#ifndef MSGPTLVSNF_H
#define MSGPTLVSNF_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Speed-sensor information: system, serial number, hardware and firmware versions, scaling factors,
// temperature offset, frequency number.
// $PTLVSNF,x,cccccc,cc,ccc,xxxx,xxxx,xx,xxx,xx*hh<CR><LF>
class MsgPtlvSnf : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* SystemId MEMBER SystemId)
    Q_PROPERTY(ValidatedStringProperty* SerialNumber MEMBER SerialNumber)
    Q_PROPERTY(ValidatedStringProperty* HwVersion MEMBER HwVersion)
    Q_PROPERTY(ValidatedStringProperty* FwVersion MEMBER FwVersion)
    Q_PROPERTY(ValidatedIntProperty* ScalingFactorBeam1 MEMBER ScalingFactorBeam1)
    Q_PROPERTY(ValidatedIntProperty* ScalingFactorBeam2 MEMBER ScalingFactorBeam2)
    Q_PROPERTY(ValidatedIntProperty* TemperatureSensorOffset MEMBER TemperatureSensorOffset)
    Q_PROPERTY(ValidatedIntProperty* ScalingFactorTempSpeedCor MEMBER ScalingFactorTempSpeedCor)
    Q_PROPERTY(ValidatedIntProperty* FrequencyNumber MEMBER FrequencyNumber)
    Q_CLASSINFO("SystemId", "type=int validator=1;2 fixedLength=1")
    Q_CLASSINFO("SerialNumber", "type=string fixedLength=6")
    Q_CLASSINFO("HwVersion", "type=string fixedLength=2")
    Q_CLASSINFO("FwVersion", "type=string fixedLength=3")
    Q_CLASSINFO("ScalingFactorBeam1", "type=int validator=0;9999 fixedLength=4")
    Q_CLASSINFO("ScalingFactorBeam2", "type=int validator=0;9999 fixedLength=4")
    Q_CLASSINFO("TemperatureSensorOffset", "type=int validator=0;99 fixedLength=2")
    Q_CLASSINFO("ScalingFactorTempSpeedCor", "type=int validator=0;999 fixedLength=3")
    Q_CLASSINFO("FrequencyNumber", "type=int validator=0;99 fixedLength=2")
public:
    explicit MsgPtlvSnf(const QString& talker);

    // The range 1 to 2 is the same as that of SystemId in the TST sentence.
    NmeaField<ValidatedIntProperty> SystemId;
    // Text rather than a number, so the six characters can hold letters or leading zeros.
    NmeaField<ValidatedStringProperty> SerialNumber;
    NmeaField<ValidatedStringProperty> HwVersion;
    NmeaField<ValidatedStringProperty> FwVersion;
    // 9999 is the largest value that fits the declared four characters; 10000 would need five.
    NmeaField<ValidatedIntProperty> ScalingFactorBeam1;
    NmeaField<ValidatedIntProperty> ScalingFactorBeam2;
    // The range starts at 0, so the offset is carried without a sign.
    NmeaField<ValidatedIntProperty> TemperatureSensorOffset;
    // Three characters, 0 to 999, one digit less than the beam factors.
    NmeaField<ValidatedIntProperty> ScalingFactorTempSpeedCor;
    NmeaField<ValidatedIntProperty> FrequencyNumber;
};

#endif // MSGPTLVSNF_H
