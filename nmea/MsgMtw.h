#ifndef MSGMTW_H
#define MSGMTW_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Water temperature in degrees Celsius.
// $--MTW,x.x,C*hh<CR><LF>
class MsgMtw : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* WaterTemperature MEMBER WaterTemperature)
    Q_PROPERTY(ValidatedStringProperty* Celsius MEMBER Celsius)
    Q_CLASSINFO("WaterTemperature", "type=float")
    Q_CLASSINFO("Celsius", "type=string validator=C{1,1} fixedLength=1 defaultValue=C canBeNullField=false")
public:
    explicit MsgMtw(const QString& talker);
    // For sentences with the same fields under another formatter.
    MsgMtw(const QString& talker, const QString& formatter);

    NmeaField<ValidatedFloatProperty> WaterTemperature;
    NmeaField<ValidatedStringProperty> Celsius;
};

#endif // MSGMTW_H
