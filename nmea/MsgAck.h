#ifndef MSGACK_H
#define MSGACK_H

#include "data/ValidatedIntProperty.h"
#include "nmea/NmeaMessage.h"

// Acknowledge alarm: the number of the alarm acknowledged.
// $--ACK,x*hh<CR><LF>
class MsgAck : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* UniqueAlarmNumber MEMBER UniqueAlarmNumber)
    Q_CLASSINFO("UniqueAlarmNumber", "type=int")
public:
    explicit MsgAck(const QString& talker);

    NmeaField<ValidatedIntProperty> UniqueAlarmNumber;
};

#endif // MSGACK_H
