/*
 * Declares the layout of a configuration sentence made up of integers with fixed widths.
 */
#ifndef MSGPTLVCFG_H
#define MSGPTLVCFG_H

#include "data/ValidatedIntProperty.h"
#include "nmea/NmeaMessage.h"

// Speed-sensor configuration: system, mode, power level, pulse length, range offset, output messages.
// $PTLVCFG,x,x,x,x,xx,xxxx*hh<CR><LF>
class MsgPtlvCfg : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* SystemId MEMBER SystemId)
    Q_PROPERTY(ValidatedIntProperty* Mode MEMBER Mode)
    Q_PROPERTY(ValidatedIntProperty* PowerLevel MEMBER PowerLevel)
    Q_PROPERTY(ValidatedIntProperty* PulseLength MEMBER PulseLength)
    Q_PROPERTY(ValidatedIntProperty* RangeOffset MEMBER RangeOffset)
    Q_PROPERTY(ValidatedIntProperty* OutputMessages MEMBER OutputMessages)
    Q_CLASSINFO("SystemId", "type=int validator=1;2 fixedLength=1")
    Q_CLASSINFO("Mode", "type=int fixedLength=1")
    Q_CLASSINFO("PowerLevel", "type=int validator=0;3 fixedLength=1")
    Q_CLASSINFO("PulseLength", "type=int validator=0;3 fixedLength=1")
    Q_CLASSINFO("RangeOffset", "type=int validator=1;31 fixedLength=2")
    Q_CLASSINFO("OutputMessages", "type=int validator=0;9999 fixedLength=4")
public:
    // The argument has no effect: the address is PTLVCFG for any talker.
    explicit MsgPtlvCfg(const QString& talker);

    // Only 1 or 2 here, while the SystemId of a PTLVDAT record may go up to 4.
    NmeaField<ValidatedIntProperty> SystemId;
    // One digit wide, and the only field here without a declared range.
    NmeaField<ValidatedIntProperty> Mode;
    NmeaField<ValidatedIntProperty> PowerLevel;
    NmeaField<ValidatedIntProperty> PulseLength;
    // Starts at 1, so 0 is out of range. Two digits wide: 5 is written 05.
    NmeaField<ValidatedIntProperty> RangeOffset;
    // Four digits wide, so leading zeros belong to the field: 10 is written 0010.
    NmeaField<ValidatedIntProperty> OutputMessages;
};

#endif // MSGPTLVCFG_H
