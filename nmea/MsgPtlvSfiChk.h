/*
 * Carries a check on an SFI change as three strings, with the new SFI ahead of the old one, the
 * same order as in SFICHANGE.
 */
#ifndef MSGPTLVSFICHK_H
#define MSGPTLVSFICHK_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// SFI check: new SFI, old SFI, confirmation.
// $PTLVSFICHK,c--c,c--c,c--c*hh<CR><LF>
class MsgPtlvSfiChk : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* NewSfi MEMBER NewSfi)
    Q_PROPERTY(ValidatedStringProperty* OldSfi MEMBER OldSfi)
    Q_PROPERTY(ValidatedStringProperty* Confirmation MEMBER Confirmation)
    Q_CLASSINFO("NewSfi", "type=string")
    Q_CLASSINFO("OldSfi", "type=string")
    Q_CLASSINFO("Confirmation", "type=string")
public:
    explicit MsgPtlvSfiChk(const QString& talker);

    NmeaField<ValidatedStringProperty> NewSfi;
    NmeaField<ValidatedStringProperty> OldSfi;
    // The field that SFICHK has beyond SFICHANGE; no validator limits its text.
    NmeaField<ValidatedStringProperty> Confirmation;
};

#endif // MSGPTLVSFICHK_H
