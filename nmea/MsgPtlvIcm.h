/*
 * Carries a command as two integers followed by one text field. The class info states only the
 * types, with no range, length or default. The meaning of Parameters therefore rests on CommandId,
 * which comes before it in the sentence.
 */
#ifndef MSGPTLVICM_H
#define MSGPTLVICM_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Command: version, command number (98 back to normal mode), parameter text.
// $PTLVICM,x,x,c--c*hh<CR><LF>
class MsgPtlvIcm : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* MessageVersion MEMBER MessageVersion)
    Q_PROPERTY(ValidatedIntProperty* CommandId MEMBER CommandId)
    Q_PROPERTY(ValidatedStringProperty* Parameters MEMBER Parameters)
    Q_CLASSINFO("MessageVersion", "type=int")
    Q_CLASSINFO("CommandId", "type=int")
    Q_CLASSINFO("Parameters", "type=string")
public:
    explicit MsgPtlvIcm(const QString& talker);

    NmeaField<ValidatedIntProperty> MessageVersion;
    NmeaField<ValidatedIntProperty> CommandId;
    NmeaField<ValidatedStringProperty> Parameters;
};

#endif // MSGPTLVICM_H
