/*
 * Declares the layout of a periodic sign of life, from which a listener can tell that a sender has
 * gone quiet.
 */
#ifndef MSGHBT_H
#define MSGHBT_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Heartbeat: repeat interval in seconds, status, sentence identifier 0 to 9.
// $--HBT,x,a,x*hh<CR><LF>
class MsgHbt : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* RepeatInterval MEMBER RepeatInterval)
    Q_PROPERTY(ValidatedStringProperty* Status MEMBER Status)
    Q_PROPERTY(ValidatedIntProperty* SentenceIdentifier MEMBER SentenceIdentifier)
    Q_CLASSINFO("RepeatInterval", "type=int")
    Q_CLASSINFO("Status", "type=string validator=[AV]{1,1} fixedLength=1")
    Q_CLASSINFO("SentenceIdentifier", "type=int fixedLength=1 validator=0;9")
public:
    explicit MsgHbt(const QString& talker);

    // Gives a listener its timeout: with 30, silence well beyond 30 seconds means a lost sender.
    // No range is declared.
    NmeaField<ValidatedIntProperty> RepeatInterval;
    NmeaField<ValidatedStringProperty> Status;
    // A single digit, so a running count has to go from 9 back to 0. The class does not advance
    // it.
    NmeaField<ValidatedIntProperty> SentenceIdentifier;
};

#endif // MSGHBT_H
