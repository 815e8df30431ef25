#ifndef MSGPTLVSFICHANGE_H
#define MSGPTLVSFICHANGE_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// SFI change: the sender's new SFI and its SFI before.
// $PTLVSFICHANGE,c--c,c--c*hh<CR><LF>
class MsgPtlvSfiChange : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* NewSfi MEMBER NewSfi)
    Q_PROPERTY(ValidatedStringProperty* OldSfi MEMBER OldSfi)
    Q_CLASSINFO("NewSfi", "type=string")
    Q_CLASSINFO("OldSfi", "type=string")
public:
    explicit MsgPtlvSfiChange(const QString& talker);

    NmeaField<ValidatedStringProperty> NewSfi;
    NmeaField<ValidatedStringProperty> OldSfi;
};

#endif // MSGPTLVSFICHANGE_H
