/*
 * Declares the layout of the error estimates that go with a position. Apart from the time, the
 * fields are floats, and none of the eight declares a range, width or default, so a reader has to
 * judge for itself whether a value is plausible.
 */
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

    // Kept as text, unlike the float UtcOfPosition of GGA and GLL, so it has to be converted
    // before the times are compared: the text 081500.00 against the number 81500.
    NmeaField<ValidatedStringProperty> GST_UTCtime;
    NmeaField<ValidatedFloatProperty> GST_RMS;
    // The semi-major and semi-minor values are the half axes of the error ellipse, in metres.
    NmeaField<ValidatedFloatProperty> GST_SmajorStDeviation;
    NmeaField<ValidatedFloatProperty> GST_SminorStDeviation;
    // Direction of the semi-major axis in degrees from true north, so it is an angle among
    // lengths.
    NmeaField<ValidatedFloatProperty> GST_SmajorOrientation;
    // Metres, not degrees. With the longitude value it gives a horizontal error: 3.0 and 4.0
    // combine to 5.0 m.
    NmeaField<ValidatedFloatProperty> GST_LatitudeStDeviation;
    NmeaField<ValidatedFloatProperty> GST_LongitudeStDeviation;
    NmeaField<ValidatedFloatProperty> GST_AltitudeStDeviation;
};

#endif // MSGGST_H
