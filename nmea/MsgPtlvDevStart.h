#ifndef MSGPTLVDEVSTART_H
#define MSGPTLVDEVSTART_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Device start: the SFI of the unit that has started.
// $PTLVDEVSTART,c--c*hh<CR><LF>
class MsgPtlvDevStart : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* LocalSfi MEMBER LocalSfi)
    Q_CLASSINFO("LocalSfi", "type=string")
public:
    explicit MsgPtlvDevStart(const QString& talker);

    NmeaField<ValidatedStringProperty> LocalSfi;
};

#endif // MSGPTLVDEVSTART_H
