/*
 * Carries one system type string, which the class info marks as a field that may not be null.
 */
#ifndef MSGPTLVPARA_H
#define MSGPTLVPARA_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// System type text, accepted and not used.
// $PTLVPARA,c--c*hh<CR><LF>
class MsgPtlvPara : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* SystemType MEMBER SystemType)
    Q_CLASSINFO("SystemType", "type=string canBeNullField=false")
public:
    explicit MsgPtlvPara(const QString& talker);

    NmeaField<ValidatedStringProperty> SystemType;
};

#endif // MSGPTLVPARA_H
