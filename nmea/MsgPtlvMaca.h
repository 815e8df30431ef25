#ifndef MSGPTLVMACA_H
#define MSGPTLVMACA_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// MAC address to set: upper-case pairs separated by ":" or "-".
// $PTLVMACA,hh:hh:hh:hh:hh:hh*hh<CR><LF>
class MsgPtlvMaca : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* MacAddress MEMBER MacAddress)
    Q_CLASSINFO("MacAddress", "type=string validator=([0-9A-F]{2}[:-]){5}([0-9A-F]{2}) canBeNullField=false")
public:
    explicit MsgPtlvMaca(const QString& talker);

    NmeaField<ValidatedStringProperty> MacAddress;
};

#endif // MSGPTLVMACA_H
