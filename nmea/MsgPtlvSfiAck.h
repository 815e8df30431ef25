/*
 * Answers an earlier sentence with four strings: who answers, who is answered, which formatter is
 * meant and an optional detail.
 */
#ifndef MSGPTLVSFIACK_H
#define MSGPTLVSFIACK_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Acknowledgement: acknowledging SFI, SFI acknowledged, formatter acknowledged, description (P or U for PAIR).
// $PTLVSFIACK,c--c,c--c,c--c,c--c*hh<CR><LF>
class MsgPtlvSfiAck : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* SourceSfi MEMBER SourceSfi)
    Q_PROPERTY(ValidatedStringProperty* DestinationSfi MEMBER DestinationSfi)
    Q_PROPERTY(ValidatedStringProperty* MessageTypeToAck MEMBER MessageTypeToAck)
    Q_PROPERTY(ValidatedStringProperty* OptionalDescription MEMBER OptionalDescription)
    Q_CLASSINFO("SourceSfi", "type=string")
    Q_CLASSINFO("DestinationSfi", "type=string")
    Q_CLASSINFO("MessageTypeToAck", "type=string")
    Q_CLASSINFO("OptionalDescription", "type=string")
public:
    explicit MsgPtlvSfiAck(const QString& talker);

    // The SFIs trade places against the PAIR being answered: the unit addressed there is the
    // source here.
    NmeaField<ValidatedStringProperty> SourceSfi;
    NmeaField<ValidatedStringProperty> DestinationSfi;
    NmeaField<ValidatedStringProperty> MessageTypeToAck;
    NmeaField<ValidatedStringProperty> OptionalDescription;
};

#endif // MSGPTLVSFIACK_H
