/*
 * Declares one layout for both parts of a configuration reply. The part index decides what the
 * eight parameters mean, so they have neutral names and are plain strings without validators. A
 * reader has to look at the index before it uses a parameter, and needs both parts for the whole
 * configuration.
 */
#ifndef MSGPTLVCFGR_H
#define MSGPTLVCFGR_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Configuration reply, part 1 (identity, name, serial, version) or 2 (IP, MAC, SFIs, group).
// $PTLVCFGR,x,c--c,c--c,c--c,c--c,c--c,c--c,c--c,c--c*hh<CR><LF>
class MsgPtlvCfgr : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* MessagePartIndex MEMBER MessagePartIndex)
    Q_PROPERTY(ValidatedStringProperty* Param1 MEMBER Param1)
    Q_PROPERTY(ValidatedStringProperty* Param2 MEMBER Param2)
    Q_PROPERTY(ValidatedStringProperty* Param3 MEMBER Param3)
    Q_PROPERTY(ValidatedStringProperty* Param4 MEMBER Param4)
    Q_PROPERTY(ValidatedStringProperty* Param5 MEMBER Param5)
    Q_PROPERTY(ValidatedStringProperty* Param6 MEMBER Param6)
    Q_PROPERTY(ValidatedStringProperty* Param7 MEMBER Param7)
    Q_PROPERTY(ValidatedStringProperty* Param8 MEMBER Param8)
    Q_CLASSINFO("MessagePartIndex", "type=int")
    Q_CLASSINFO("Param1", "type=string")
    Q_CLASSINFO("Param2", "type=string")
    Q_CLASSINFO("Param3", "type=string")
    Q_CLASSINFO("Param4", "type=string")
    Q_CLASSINFO("Param5", "type=string")
    Q_CLASSINFO("Param6", "type=string")
    Q_CLASSINFO("Param7", "type=string")
    Q_CLASSINFO("Param8", "type=string")
public:
    // The argument has no effect: the address is PTLVCFGR for any talker.
    explicit MsgPtlvCfgr(const QString& talker);

    // No range is declared, so a reader should test for 1 and 2 explicitly.
    NmeaField<ValidatedIntProperty> MessagePartIndex;
    // Same property in both parts but with different content: a value kept from part 1 must not be
    // read as one from part 2.
    NmeaField<ValidatedStringProperty> Param1;
    NmeaField<ValidatedStringProperty> Param2;
    NmeaField<ValidatedStringProperty> Param3;
    NmeaField<ValidatedStringProperty> Param4;
    NmeaField<ValidatedStringProperty> Param5;
    NmeaField<ValidatedStringProperty> Param6;
    NmeaField<ValidatedStringProperty> Param7;
    NmeaField<ValidatedStringProperty> Param8;
};

#endif // MSGPTLVCFGR_H
