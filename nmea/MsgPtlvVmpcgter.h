#ifndef MSGPTLVVMPCGTER_H
#define MSGPTLVVMPCGTER_H

#include "data/ValidatedIntProperty.h"
#include "nmea/NmeaMessage.h"

// Request for the communication error statistics: 0 the last error, 1 the error table, 9 the table and
// then a reset of every counter.
// $PTLVVMPCGTER,x*hh<CR><LF>
class MsgPtlvVmpcgter : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* Command MEMBER Command)
    Q_CLASSINFO("Command", "type=int")
public:
    explicit MsgPtlvVmpcgter(const QString& talker);

    NmeaField<ValidatedIntProperty> Command;
};

#endif // MSGPTLVVMPCGTER_H
