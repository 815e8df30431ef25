#ifndef MSGPTLVRSTT_H
#define MSGPTLVRSTT_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Reset of the trip distance; the field carries no meaning.
// $PTLVRSTT,c--c*hh<CR><LF>
class MsgPtlvRstt : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* DummyParameter MEMBER DummyParameter)
    Q_CLASSINFO("DummyParameter", "type=string")
public:
    explicit MsgPtlvRstt(const QString& talker);

    NmeaField<ValidatedStringProperty> DummyParameter;
};

#endif // MSGPTLVRSTT_H
