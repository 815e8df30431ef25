#ifndef MSGPTLVRSTO_H
#define MSGPTLVRSTO_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Reset of the total distance; the field carries no meaning.
// $PTLVRSTO,c--c*hh<CR><LF>
class MsgPtlvRsto : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* DummyParameter MEMBER DummyParameter)
    Q_CLASSINFO("DummyParameter", "type=string")
public:
    explicit MsgPtlvRsto(const QString& talker);

    NmeaField<ValidatedStringProperty> DummyParameter;
};

#endif // MSGPTLVRSTO_H
