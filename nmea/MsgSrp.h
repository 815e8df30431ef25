/*
 * Declares the SRP sentence as three Qt properties, whose Q_CLASSINFO entries carry the parsing
 * rules under the same names.
 */
#ifndef MSGSRP_H
#define MSGSRP_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// System resource announcement: instance, MAC address (upper-case pairs, ":" or "-") and IP address.
// $--SRP,x,hh:hh:hh:hh:hh:hh,c--c*hh<CR><LF>
class MsgSrp : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* InstanceNumber MEMBER InstanceNumber)
    Q_PROPERTY(ValidatedStringProperty* MacAddress MEMBER MacAddress)
    Q_PROPERTY(ValidatedStringProperty* IpAddress MEMBER IpAddress)
    Q_CLASSINFO("InstanceNumber", "type=int")
    Q_CLASSINFO("MacAddress", "type=string validator=([0-9A-F]{2}[:-]){5}([0-9A-F]{2}) canBeNullField=false")
    Q_CLASSINFO("IpAddress", "type=string")
public:
    explicit MsgSrp(const QString& talker);

    NmeaField<ValidatedIntProperty> InstanceNumber;
    // Five pairs with a separator each, then a last pair, make 17 characters; lower-case digits do
    // not match.
    NmeaField<ValidatedStringProperty> MacAddress;
    // Declared as plain text, with no pattern for the address format.
    NmeaField<ValidatedStringProperty> IpAddress;
};

#endif // MSGSRP_H
