/*
 * Sets both distances in one sentence, trip before total, whereas RSTT and RSTO each reset one;
 * neither float has a declared range or number of digits.
 */
#ifndef MSGPTLVSTL_H
#define MSGPTLVSTL_H

#include "data/ValidatedFloatProperty.h"
#include "nmea/NmeaMessage.h"

// Trip and total distance to set.
// $PTLVSTL,x.x,x.x*hh<CR><LF>
class MsgPtlvStl : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Trip MEMBER Trip)
    Q_PROPERTY(ValidatedFloatProperty* Total MEMBER Total)
    Q_CLASSINFO("Trip", "type=float")
    Q_CLASSINFO("Total", "type=float")
public:
    explicit MsgPtlvStl(const QString& talker);

    NmeaField<ValidatedFloatProperty> Trip;
    NmeaField<ValidatedFloatProperty> Total;
};

#endif // MSGPTLVSTL_H
