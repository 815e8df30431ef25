/*
 * Describes the ARC refusal, which answers an alert command by repeating the alert's manufacturer
 * code, identifier and instance along with the refused command. Those three fields use the same
 * types and ranges as in MsgAcn, so a refusal can be matched to its command.
 */
#ifndef MSGARC_H
#define MSGARC_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Alert command refused: the alert and the command that was refused.
// $--ARC,c--c,c--c,x,x,c--c*hh<CR><LF>
class MsgArc : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* ReleaseTimeOfARC MEMBER ReleaseTimeOfARC)
    Q_PROPERTY(ValidatedStringProperty* ManufacturerMnemonicCode MEMBER ManufacturerMnemonicCode)
    Q_PROPERTY(ValidatedIntProperty* AlertIdentifier MEMBER AlertIdentifier)
    Q_PROPERTY(ValidatedIntProperty* AlertInstance MEMBER AlertInstance)
    Q_PROPERTY(ValidatedStringProperty* RefusedAlertCommand MEMBER RefusedAlertCommand)
    Q_CLASSINFO("ReleaseTimeOfARC", "type=string")
    Q_CLASSINFO("ManufacturerMnemonicCode", "type=string")
    Q_CLASSINFO("AlertIdentifier", "type=int maxFieldLength=7 validator=0;9999999")
    Q_CLASSINFO("AlertInstance", "type=int maxFieldLength=6 validator=0;999999")
    Q_CLASSINFO("RefusedAlertCommand", "type=string")
public:
    explicit MsgArc(const QString& talker);

    // Text, like the time in MsgAcn, and not a float as in MsgAlf.
    NmeaField<ValidatedStringProperty> ReleaseTimeOfARC;
    NmeaField<ValidatedStringProperty> ManufacturerMnemonicCode;
    NmeaField<ValidatedIntProperty> AlertIdentifier;
    NmeaField<ValidatedIntProperty> AlertInstance;
    // Declared without a length or letter check, so unlike AlertCommand in MsgAcn it isn't held to
    // A, Q, O or S.
    NmeaField<ValidatedStringProperty> RefusedAlertCommand;
};

#endif // MSGARC_H
