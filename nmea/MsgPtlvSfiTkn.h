#ifndef MSGPTLVSFITKN_H
#define MSGPTLVSFITKN_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// SFI taken: the sender's SFI and the SFI found taken.
// $PTLVSFITKN,c--c,c--c*hh<CR><LF>
class MsgPtlvSfiTkn : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* SourceSfi MEMBER SourceSfi)
    Q_PROPERTY(ValidatedStringProperty* SfiTaken MEMBER SfiTaken)
    Q_CLASSINFO("SourceSfi", "type=string")
    Q_CLASSINFO("SfiTaken", "type=string")
public:
    explicit MsgPtlvSfiTkn(const QString& talker);

    NmeaField<ValidatedStringProperty> SourceSfi;
    NmeaField<ValidatedStringProperty> SfiTaken;
};

#endif // MSGPTLVSFITKN_H
