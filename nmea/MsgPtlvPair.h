/*
 * Carries a pairing or unpairing order as three strings, running from sender to addressee to
 * action. The class info gives only their type.
 */
#ifndef MSGPTLVPAIR_H
#define MSGPTLVPAIR_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Pairing: sender's SFI, addressed SFI, P to pair or U to unpair.
// $PTLVPAIR,c--c,c--c,a*hh<CR><LF>
class MsgPtlvPair : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* SourceSfi MEMBER SourceSfi)
    Q_PROPERTY(ValidatedStringProperty* DestinationSfi MEMBER DestinationSfi)
    Q_PROPERTY(ValidatedStringProperty* PairDevices MEMBER PairDevices)
    Q_CLASSINFO("SourceSfi", "type=string")
    Q_CLASSINFO("DestinationSfi", "type=string")
    Q_CLASSINFO("PairDevices", "type=string")
public:
    explicit MsgPtlvPair(const QString& talker);

    NmeaField<ValidatedStringProperty> SourceSfi;
    NmeaField<ValidatedStringProperty> DestinationSfi;
    // P and U are a convention of the sentence, since no validator is declared for this field.
    NmeaField<ValidatedStringProperty> PairDevices;
};

#endif // MSGPTLVPAIR_H
