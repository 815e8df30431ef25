#ifndef MSGPTLVVBWX_H
#define MSGPTLVVBWX_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/MsgVbw.h"

// Speed-log water and ground speeds with their status letters (the fields of VBW), and a further water
// speed with its status.
// $PTLVVBWX,x.x,x.x,a,x.x,x.x,a,x.x,a,x.x,a,x.x,a*hh<CR><LF>
class MsgPtlvVbwx : public MsgVbw
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Vp1LongitudinalWaterSpeed MEMBER Vp1LongitudinalWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* Vp1StatusWaterSpeed MEMBER Vp1StatusWaterSpeed)
    Q_CLASSINFO("Vp1LongitudinalWaterSpeed", "type=float")
    Q_CLASSINFO("Vp1StatusWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
public:
    // The talker is always "PTLV".
    explicit MsgPtlvVbwx(const QString& talker);

    NmeaField<ValidatedFloatProperty> Vp1LongitudinalWaterSpeed;
    NmeaField<ValidatedStringProperty> Vp1StatusWaterSpeed;
};

#endif // MSGPTLVVBWX_H
