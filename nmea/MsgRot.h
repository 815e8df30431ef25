#ifndef MSGROT_H
#define MSGROT_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Rate of turn in degrees per minute (negative: to port) with status.
// $--ROT,x.x,a*hh<CR><LF>
class MsgRot : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* ROT MEMBER ROT)
    Q_PROPERTY(ValidatedStringProperty* Status MEMBER Status)
    Q_CLASSINFO("ROT", "type=float")
    Q_CLASSINFO("Status", "type=string validator=[AV]{1,1} fixedLength=1")
public:
    explicit MsgRot(const QString& talker);

    NmeaField<ValidatedFloatProperty> ROT;
    NmeaField<ValidatedStringProperty> Status;
};

#endif // MSGROT_H
