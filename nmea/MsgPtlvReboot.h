#ifndef MSGPTLVREBOOT_H
#define MSGPTLVREBOOT_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Reboot: the sender's SFI, C for the order or R for the answer.
// $PTLVREBOOT,c--c,a*hh<CR><LF>
class MsgPtlvReboot : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* SourceSfi MEMBER SourceSfi)
    Q_PROPERTY(ValidatedStringProperty* Description MEMBER Description)
    Q_CLASSINFO("SourceSfi", "type=string")
    Q_CLASSINFO("Description", "type=string")
public:
    explicit MsgPtlvReboot(const QString& talker);

    NmeaField<ValidatedStringProperty> SourceSfi;
    NmeaField<ValidatedStringProperty> Description;
};

#endif // MSGPTLVREBOOT_H
