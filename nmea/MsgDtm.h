/*
 * Describes how positions in a local datum differ from a reference datum. All eight fields are
 * strings, the offsets included, so an offset must be converted before it is added to a position.
 * The latitude and longitude offsets are followed by a hemisphere letter that gives their
 * direction, which means number and letter have to be read and written as a pair.
 */
#ifndef MSGDTM_H
#define MSGDTM_H

#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Datum reference: local datum and subdivision, latitude, longitude and altitude offsets, reference datum.
// $--DTM,ccc,a,c--c,a,c--c,a,c--c,ccc*hh<CR><LF>
class MsgDtm : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* LocalDatum MEMBER LocalDatum)
    Q_PROPERTY(ValidatedStringProperty* LocalDatumSubdivCode MEMBER LocalDatumSubdivCode)
    Q_PROPERTY(ValidatedStringProperty* LatitudeOffset MEMBER LatitudeOffset)
    Q_PROPERTY(ValidatedStringProperty* NorthOrSouth MEMBER NorthOrSouth)
    Q_PROPERTY(ValidatedStringProperty* LongitudeOffset MEMBER LongitudeOffset)
    Q_PROPERTY(ValidatedStringProperty* EastOrWest MEMBER EastOrWest)
    Q_PROPERTY(ValidatedStringProperty* AltitudeOffset MEMBER AltitudeOffset)
    Q_PROPERTY(ValidatedStringProperty* ReferenceDatum MEMBER ReferenceDatum)
    Q_CLASSINFO("LocalDatum", "type=string fixedLength=3")
    Q_CLASSINFO("LocalDatumSubdivCode", "type=string fixedLength=1")
    Q_CLASSINFO("LatitudeOffset", "type=string")
    Q_CLASSINFO("NorthOrSouth", "type=string validator=[NS]{1,1} fixedLength=1")
    Q_CLASSINFO("LongitudeOffset", "type=string")
    Q_CLASSINFO("EastOrWest", "type=string validator=[EW]{1,1} fixedLength=1")
    Q_CLASSINFO("AltitudeOffset", "type=string")
    Q_CLASSINFO("ReferenceDatum", "type=string fixedLength=3")
public:
    explicit MsgDtm(const QString& talker);

    // Exactly three characters, such as W84 for WGS 84; ReferenceDatum has the same form.
    NmeaField<ValidatedStringProperty> LocalDatum;
    // One character that refines LocalDatum and has no meaning without it.
    NmeaField<ValidatedStringProperty> LocalDatumSubdivCode;
    // Minutes of arc, not degrees: 0.08 with S is a shift of 0.08 minutes to the south.
    NmeaField<ValidatedStringProperty> LatitudeOffset;
    NmeaField<ValidatedStringProperty> NorthOrSouth;
    NmeaField<ValidatedStringProperty> LongitudeOffset;
    NmeaField<ValidatedStringProperty> EastOrWest;
    // Has no letter field after it, so its direction must be in the text itself.
    NmeaField<ValidatedStringProperty> AltitudeOffset;
    NmeaField<ValidatedStringProperty> ReferenceDatum;
};

#endif // MSGDTM_H
