#ifndef MSGPTLVMTWF_H
#define MSGPTLVMTWF_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Speed-log water temperature in degrees Celsius.
// $PTLVMTWF,x.x,C*hh<CR><LF>
class MsgPtlvMtwf : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* WaterTemperature MEMBER WaterTemperature)
    Q_PROPERTY(ValidatedStringProperty* Celsius MEMBER Celsius)
    Q_CLASSINFO("WaterTemperature", "type=float")
    Q_CLASSINFO("Celsius", "type=string validator=C{1,1} fixedLength=1 defaultValue=C canBeNullField=false")
public:
    explicit MsgPtlvMtwf(const QString& talker);

    ValidatedFloatProperty* WaterTemperature = nullptr;
    ValidatedStringProperty* Celsius = nullptr;
};

#endif // MSGPTLVMTWF_H
