/*
 * Describes the ACN command as six fields, each declared under one name as a Qt property, a class
 * info entry with its limits, and an NmeaField member, so a renamed field must change in all three
 * places. Identifier, command and status are declared non-nullable; time, manufacturer code and
 * instance are not.
 */
#ifndef MSGACN_H
#define MSGACN_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Alert command: acknowledge, request responsibility, silence or transfer one alert.
// $--ACN,c--c,c--c,x,x,a,C*hh<CR><LF>
class MsgAcn : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* Time MEMBER Time)
    Q_PROPERTY(ValidatedStringProperty* ManufacturerMnemonicCode MEMBER ManufacturerMnemonicCode)
    Q_PROPERTY(ValidatedIntProperty* AlertIdentifier MEMBER AlertIdentifier)
    Q_PROPERTY(ValidatedIntProperty* AlertInstance MEMBER AlertInstance)
    Q_PROPERTY(ValidatedStringProperty* AlertCommand MEMBER AlertCommand)
    Q_PROPERTY(ValidatedStringProperty* SentenceStatus MEMBER SentenceStatus)
    Q_CLASSINFO("Time", "type=string")
    Q_CLASSINFO("ManufacturerMnemonicCode", "type=string")
    Q_CLASSINFO("AlertIdentifier", "type=int canBeNullField=false maxFieldLength=7 validator=0;9999999")
    Q_CLASSINFO("AlertInstance", "type=int maxFieldLength=6 validator=0;999999")
    Q_CLASSINFO("AlertCommand", "type=string canBeNullField=false fixedLength=1 validator=[AQOS]{1,1}")
    Q_CLASSINFO("SentenceStatus", "type=string canBeNullField=false fixedLength=1 validator=[C]{1,1}")
public:
    explicit MsgAcn(const QString& talker);

    // Text here, unlike the float TimeOfLastChange of MsgAlf, so arithmetic on it needs a
    // conversion first.
    NmeaField<ValidatedStringProperty> Time;
    NmeaField<ValidatedStringProperty> ManufacturerMnemonicCode;
    // At most seven digits, which is why the range ends at 9999999.
    NmeaField<ValidatedIntProperty> AlertIdentifier;
    NmeaField<ValidatedIntProperty> AlertInstance;
    // Exactly one letter out of A, Q, O and S.
    NmeaField<ValidatedStringProperty> AlertCommand;
    // Takes just C, the literal shown at the end of the sentence layout.
    NmeaField<ValidatedStringProperty> SentenceStatus;
};

#endif // MSGACN_H
