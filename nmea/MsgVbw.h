/*
 * Describes a ten-field speed sentence that other formatters can reuse or extend. Properties stand
 * in the order of the sentence's fields, and Qt lists them in declaration order, so a new or moved
 * field has to keep that order. The rules for each field sit in the Q_CLASSINFO entry with the
 * property's name.
 */
#ifndef MSGVBW_H
#define MSGVBW_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Dual ground and water speed: longitudinal and transverse water and ground speeds, stern transverse
// speeds, each group with its status letter.
// $--VBW,x.x,x.x,a,x.x,x.x,a,x.x,a,x.x,a*hh<CR><LF>
class MsgVbw : public NmeaMessage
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
public:
    // Fixes the formatter to VBW and delegates with buildFields true, so the fields exist when it
    // returns.
    explicit MsgVbw(const QString& talker);
    // For sentences with the same fields under another formatter.
    MsgVbw(const QString& talker, const QString& formatter);

    // The bare name also exists in MsgVhw and NmeaData, so a copy by name from either sentence
    // reaches the same stored value.
    NmeaField<ValidatedFloatProperty> LongitudinalWaterSpeed;
    NmeaField<ValidatedFloatProperty> TransverseWaterSpeed;
    // Covers the two water speeds before it. Unlike them it is declared non-null, with V as
    // default and only A or V matching.
    NmeaField<ValidatedStringProperty> StatusWaterSpeed;
    NmeaField<ValidatedFloatProperty> LongitudinalGroundSpeed;
    NmeaField<ValidatedFloatProperty> TransverseGroundSpeed;
    NmeaField<ValidatedStringProperty> StatusGroundSpeed;
    // The stern values follow both main groups: fields 7 and 8 are water speed and status, 9 and
    // 10 the ground pair.
    NmeaField<ValidatedFloatProperty> SternTransverseWaterSpeed;
    NmeaField<ValidatedStringProperty> StatusSternWaterSpeed;
    NmeaField<ValidatedFloatProperty> SternTransverseGroundSpeed;
    // Separate from StatusGroundSpeed, so the stern speed can be marked V while the main ground
    // speeds stay A.
    NmeaField<ValidatedStringProperty> StatusSternGroundSpeed;

protected:
    // For a sentence class that adds fields after these: it builds all of them itself.
    MsgVbw(const QString& talker, const QString& formatter, bool buildFields);
};

#endif // MSGVBW_H
