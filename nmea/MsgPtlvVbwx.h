#ifndef MSGPTLVVBWX_H
#define MSGPTLVVBWX_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Speed-log water and ground speeds with their status letters, and a further water speed with its status.
// $PTLVVBWX,x.x,x.x,a,x.x,x.x,a,x.x,a,x.x,a,x.x,a*hh<CR><LF>
class MsgPtlvVbwx : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* LongitudinalWaterSpeed MEMBER LongitudinalWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* TransverseWaterSpeed MEMBER TransverseWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusWaterSpeed MEMBER StatusWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* LongitudinalGroundSpeed MEMBER LongitudinalGroundSpeed)
    Q_PROPERTY(ValidatedFloatProperty* TransverseGroundSpeed MEMBER TransverseGroundSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusGroundSpeed MEMBER StatusGroundSpeed)
    Q_PROPERTY(ValidatedFloatProperty* SternTransverseWaterSpeed MEMBER SternTransverseWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusSternWaterSpeed MEMBER StatusSternWaterSpeed)
    Q_PROPERTY(ValidatedFloatProperty* SternTransverseGroundSpeed MEMBER SternTransverseGroundSpeed)
    Q_PROPERTY(ValidatedStringProperty* StatusSternGroundSpeed MEMBER StatusSternGroundSpeed)
    Q_PROPERTY(ValidatedFloatProperty* Vp1LongitudinalWaterSpeed MEMBER Vp1LongitudinalWaterSpeed)
    Q_PROPERTY(ValidatedStringProperty* Vp1StatusWaterSpeed MEMBER Vp1StatusWaterSpeed)
    Q_CLASSINFO("LongitudinalWaterSpeed", "type=float")
    Q_CLASSINFO("TransverseWaterSpeed", "type=float")
    Q_CLASSINFO("StatusWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("LongitudinalGroundSpeed", "type=float")
    Q_CLASSINFO("TransverseGroundSpeed", "type=float")
    Q_CLASSINFO("StatusGroundSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("SternTransverseWaterSpeed", "type=float")
    Q_CLASSINFO("StatusSternWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("SternTransverseGroundSpeed", "type=float")
    Q_CLASSINFO("StatusSternGroundSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    Q_CLASSINFO("Vp1LongitudinalWaterSpeed", "type=float")
    Q_CLASSINFO("Vp1StatusWaterSpeed", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
public:
    explicit MsgPtlvVbwx(const QString& talker);

    ValidatedFloatProperty* LongitudinalWaterSpeed = nullptr;
    ValidatedFloatProperty* TransverseWaterSpeed = nullptr;
    ValidatedStringProperty* StatusWaterSpeed = nullptr;
    ValidatedFloatProperty* LongitudinalGroundSpeed = nullptr;
    ValidatedFloatProperty* TransverseGroundSpeed = nullptr;
    ValidatedStringProperty* StatusGroundSpeed = nullptr;
    ValidatedFloatProperty* SternTransverseWaterSpeed = nullptr;
    ValidatedStringProperty* StatusSternWaterSpeed = nullptr;
    ValidatedFloatProperty* SternTransverseGroundSpeed = nullptr;
    ValidatedStringProperty* StatusSternGroundSpeed = nullptr;
    ValidatedFloatProperty* Vp1LongitudinalWaterSpeed = nullptr;
    ValidatedStringProperty* Vp1StatusWaterSpeed = nullptr;
};

#endif // MSGPTLVVBWX_H
