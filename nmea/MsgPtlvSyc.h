#ifndef MSGPTLVSYC_H
#define MSGPTLVSYC_H

#include "data/ValidatedIntProperty.h"
#include "nmea/NmeaMessage.h"

// Sensor mute command: 1 turns the sensor-muted alert on and the mute off, 0 the reverse.
// $PTLVSYC,x*hh<CR><LF>
class MsgPtlvSyc : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* CommandId MEMBER CommandId)
    Q_CLASSINFO("CommandId", "type=int validator=0;3 fixedLength=1")
public:
    explicit MsgPtlvSyc(const QString& talker);

    NmeaField<ValidatedIntProperty> CommandId;
};

#endif // MSGPTLVSYC_H
