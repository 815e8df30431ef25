#ifndef MSGGST_H
#define MSGGST_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Pseudorange error statistics: UTC, RMS, error ellipse axes and orientation, latitude, longitude and
// altitude standard deviations.
// $--GST,c--c,x.x,x.x,x.x,x.x,x.x,x.x,x.x*hh<CR><LF>
class MsgGst : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* GST_UTCtime MEMBER GST_UTCtime)
    Q_PROPERTY(ValidatedFloatProperty* GST_RMS MEMBER GST_RMS)
    Q_PROPERTY(ValidatedFloatProperty* GST_SmajorStDeviation MEMBER GST_SmajorStDeviation)
    Q_PROPERTY(ValidatedFloatProperty* GST_SminorStDeviation MEMBER GST_SminorStDeviation)
    Q_PROPERTY(ValidatedFloatProperty* GST_SmajorOrientation MEMBER GST_SmajorOrientation)
    Q_PROPERTY(ValidatedFloatProperty* GST_LatitudeStDeviation MEMBER GST_LatitudeStDeviation)
    Q_PROPERTY(ValidatedFloatProperty* GST_LongitudeStDeviation MEMBER GST_LongitudeStDeviation)
    Q_PROPERTY(ValidatedFloatProperty* GST_AltitudeStDeviation MEMBER GST_AltitudeStDeviation)
    Q_CLASSINFO("GST_UTCtime", "type=string")
    Q_CLASSINFO("GST_RMS", "type=float")
    Q_CLASSINFO("GST_SmajorStDeviation", "type=float")
    Q_CLASSINFO("GST_SminorStDeviation", "type=float")
    Q_CLASSINFO("GST_SmajorOrientation", "type=float")
    Q_CLASSINFO("GST_LatitudeStDeviation", "type=float")
    Q_CLASSINFO("GST_LongitudeStDeviation", "type=float")
    Q_CLASSINFO("GST_AltitudeStDeviation", "type=float")
public:
    explicit MsgGst(const QString& talker);

    ValidatedStringProperty* GST_UTCtime = nullptr;
    ValidatedFloatProperty* GST_RMS = nullptr;
    ValidatedFloatProperty* GST_SmajorStDeviation = nullptr;
    ValidatedFloatProperty* GST_SminorStDeviation = nullptr;
    ValidatedFloatProperty* GST_SmajorOrientation = nullptr;
    ValidatedFloatProperty* GST_LatitudeStDeviation = nullptr;
    ValidatedFloatProperty* GST_LongitudeStDeviation = nullptr;
    ValidatedFloatProperty* GST_AltitudeStDeviation = nullptr;
};

#endif // MSGGST_H
