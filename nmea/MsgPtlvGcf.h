#ifndef MSGPTLVGCF_H
#define MSGPTLVGCF_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Configuration request; its one field is not read.
// $PTLVGCF,c--c*hh<CR><LF>
class MsgPtlvGcf : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* DummyParameter MEMBER DummyParameter)
    Q_CLASSINFO("DummyParameter", "type=string")
public:
    explicit MsgPtlvGcf(const QString& talker);

    NmeaField<ValidatedStringProperty> DummyParameter;
};

#endif // MSGPTLVGCF_H
