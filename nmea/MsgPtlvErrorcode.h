/*
 * Holds one network error as two integer fields, the error ahead of its counter as in the
 * sentence, and declares no range or fixed length for either.
 */
#ifndef MSGPTLVERRORCODE_H
#define MSGPTLVERRORCODE_H

#include "data/ValidatedIntProperty.h"
#include "nmea/NmeaMessage.h"

// The last counted network sentence error and its counter.
// $PTLVERRORCODE,x,x*hh<CR><LF>
class MsgPtlvErrorcode : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* ErrorId MEMBER ErrorId)
    Q_PROPERTY(ValidatedIntProperty* ErrorCount MEMBER ErrorCount)
    Q_CLASSINFO("ErrorId", "type=int")
    Q_CLASSINFO("ErrorCount", "type=int")
public:
    explicit MsgPtlvErrorcode(const QString& talker);

    NmeaField<ValidatedIntProperty> ErrorId;
    NmeaField<ValidatedIntProperty> ErrorCount;
};

#endif // MSGPTLVERRORCODE_H
