/*
 * Describes the DDC dimming sentence, which is used both to command a display and to report its
 * state, with Status telling which. No default is declared for any of the four fields, so a sender
 * has to set what it means to say.
 */
#ifndef MSGDDC_H
#define MSGDDC_H

#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Display dimming: preset and palette (D day, K dusk, N night, O off), brightness %, C command or R reply.
// $--DDC,a,x,a,a*hh<CR><LF>
class MsgDdc : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* DimmingPreset MEMBER DimmingPreset)
    Q_PROPERTY(ValidatedIntProperty* BrightnessPercentage MEMBER BrightnessPercentage)
    Q_PROPERTY(ValidatedStringProperty* ColorPalette MEMBER ColorPalette)
    Q_PROPERTY(ValidatedStringProperty* Status MEMBER Status)
    Q_CLASSINFO("DimmingPreset", "type=string validator=[DKNO]{1,1} validityLimit=-1 fixedLength=1")
    Q_CLASSINFO("BrightnessPercentage", "type=int maxFieldLength=2 validityLimit=-1 validator=0;99")
    Q_CLASSINFO("ColorPalette", "type=string validator=[DKNO]{1,1} validityLimit=-1 fixedLength=1")
    Q_CLASSINFO("Status", "type=string validator=[RC]{1,1} validityLimit=-1 fixedLength=1")
public:
    explicit MsgDdc(const QString& talker);

    NmeaField<ValidatedStringProperty> DimmingPreset;
    // Two digits at most, so the range ends at 99 and 100 can't be expressed.
    NmeaField<ValidatedIntProperty> BrightnessPercentage;
    // Uses the same letters as DimmingPreset but is a field of its own, so the two may differ.
    NmeaField<ValidatedStringProperty> ColorPalette;
    NmeaField<ValidatedStringProperty> Status;
};

#endif // MSGDDC_H
