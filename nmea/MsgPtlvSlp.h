/*
 * Carries a sleep or wake order for one unit, chosen by its SFI.
 */
#ifndef MSGPTLVSLP_H
#define MSGPTLVSLP_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Standby: the target unit's SFI, 1 to sleep or 0 to wake.
// $PTLVSLP,c--c,x*hh<CR><LF>
class MsgPtlvSlp : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* TargetSfi MEMBER TargetSfi)
    Q_PROPERTY(ValidatedIntProperty* SetToSleep MEMBER SetToSleep)
    Q_CLASSINFO("TargetSfi", "type=string")
    Q_CLASSINFO("SetToSleep", "type=int validator=0;1")
public:
    explicit MsgPtlvSlp(const QString& talker);

    NmeaField<ValidatedStringProperty> TargetSfi;
    // The validator limits this to 0 and 1, so data ending in ",1" orders sleep and data ending in
    // ",0" wakes the unit.
    NmeaField<ValidatedIntProperty> SetToSleep;
};

#endif // MSGPTLVSLP_H
