/*
 * Carries a unit's configuration as seven strings and one integer. The IP address takes four
 * comma-separated fields instead of one dotted text. The name is thus field 1, the address parts
 * are fields 2 to 5, the SFIs are 6 and 7, and the group is 8.
 */
#ifndef MSGPTLVSCF_H
#define MSGPTLVSCF_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Set configuration: name, IP in four parts, local and paired SFI digits, group 1 to 8.
// $PTLVSCF,c--c,c--c,c--c,c--c,c--c,c--c,c--c,x*hh<CR><LF>
class MsgPtlvScf : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* SystemName MEMBER SystemName)
    Q_PROPERTY(ValidatedStringProperty* IP1 MEMBER IP1)
    Q_PROPERTY(ValidatedStringProperty* IP2 MEMBER IP2)
    Q_PROPERTY(ValidatedStringProperty* IP3 MEMBER IP3)
    Q_PROPERTY(ValidatedStringProperty* IP4 MEMBER IP4)
    Q_PROPERTY(ValidatedStringProperty* LocalSfi MEMBER LocalSfi)
    Q_PROPERTY(ValidatedStringProperty* PairedSfi MEMBER PairedSfi)
    Q_PROPERTY(ValidatedIntProperty* Group MEMBER Group)
    Q_CLASSINFO("SystemName", "type=string")
    Q_CLASSINFO("IP1", "type=string")
    Q_CLASSINFO("IP2", "type=string")
    Q_CLASSINFO("IP3", "type=string")
    Q_CLASSINFO("IP4", "type=string")
    Q_CLASSINFO("LocalSfi", "type=string")
    Q_CLASSINFO("PairedSfi", "type=string")
    Q_CLASSINFO("Group", "type=int validator=1;8")
public:
    explicit MsgPtlvScf(const QString& talker);

    NmeaField<ValidatedStringProperty> SystemName;
    NmeaField<ValidatedStringProperty> IP1;
    NmeaField<ValidatedStringProperty> IP2;
    NmeaField<ValidatedStringProperty> IP3;
    NmeaField<ValidatedStringProperty> IP4;
    // A string keeps leading zeros in the digits: "0012" would become 12 as an int.
    NmeaField<ValidatedStringProperty> LocalSfi;
    NmeaField<ValidatedStringProperty> PairedSfi;
    // The one field here with a validator: 1 and 8 are in range, 0 and 9 are not.
    NmeaField<ValidatedIntProperty> Group;
};

#endif // MSGPTLVSCF_H
