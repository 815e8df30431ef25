/*
 * Declares the layout that names the satellites behind a fix and the precision their geometry
 * allows. The twelve satellite slots are separate numbered properties because a field needs its
 * own Q_PROPERTY and Q_CLASSINFO entry; there is no array to loop over, so code that wants all the
 * satellites has to go through the twelve names. The list ends at VDOP, so no field names the
 * satellite system.
 */
#ifndef MSGGSA_H
#define MSGGSA_H

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaMessage.h"

// Satellites in use of one satellite system: mode, fix type, up to twelve satellite IDs, PDOP, HDOP, VDOP.
// $--GSA,a,x,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,x.x,x.x,x.x*hh<CR><LF>
class MsgGsa : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedStringProperty* GSA_Mode MEMBER GSA_Mode)
    Q_PROPERTY(ValidatedIntProperty* GSA_ModeNumber MEMBER GSA_ModeNumber)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_1 MEMBER GSA_SatelliteID_1)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_2 MEMBER GSA_SatelliteID_2)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_3 MEMBER GSA_SatelliteID_3)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_4 MEMBER GSA_SatelliteID_4)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_5 MEMBER GSA_SatelliteID_5)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_6 MEMBER GSA_SatelliteID_6)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_7 MEMBER GSA_SatelliteID_7)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_8 MEMBER GSA_SatelliteID_8)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_9 MEMBER GSA_SatelliteID_9)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_10 MEMBER GSA_SatelliteID_10)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_11 MEMBER GSA_SatelliteID_11)
    Q_PROPERTY(ValidatedIntProperty* GSA_SatelliteID_12 MEMBER GSA_SatelliteID_12)
    Q_PROPERTY(ValidatedFloatProperty* GSA_PDOP MEMBER GSA_PDOP)
    Q_PROPERTY(ValidatedFloatProperty* GSA_HDOP MEMBER GSA_HDOP)
    Q_PROPERTY(ValidatedFloatProperty* GSA_VDOP MEMBER GSA_VDOP)
    Q_CLASSINFO("GSA_Mode", "type=string validator=[AM]{1,1} fixedLength=1")
    Q_CLASSINFO("GSA_ModeNumber", "type=int validator=1;3")
    Q_CLASSINFO("GSA_SatelliteID_1", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_2", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_3", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_4", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_5", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_6", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_7", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_8", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_9", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_10", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_11", "type=int validator=1;99")
    Q_CLASSINFO("GSA_SatelliteID_12", "type=int validator=1;99")
    Q_CLASSINFO("GSA_PDOP", "type=float")
    Q_CLASSINFO("GSA_HDOP", "type=float")
    Q_CLASSINFO("GSA_VDOP", "type=float")
public:
    // The talker is the address prefix: GN gives GNGSA.
    explicit MsgGsa(const QString& talker);

    // A when the receiver switches between 2D and 3D by itself, M when it is held in one of them.
    // This is not the fix type, which is in GSA_ModeNumber.
    NmeaField<ValidatedStringProperty> GSA_Mode;
    // 1 for no fix, 2 for 2D, 3 for 3D. The range starts at 1, so 0 is outside it.
    NmeaField<ValidatedIntProperty> GSA_ModeNumber;
    // First of the twelve slots, each declared from 1 to 99 and without a default. The number in
    // the name is the position in the sentence; the satellite is given by the value. Since 0 is
    // outside the range, it cannot stand for an unused slot.
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_1;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_2;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_3;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_4;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_5;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_6;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_7;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_8;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_9;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_10;
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_11;
    // Last slot: a thirteenth satellite does not fit into one sentence.
    NmeaField<ValidatedIntProperty> GSA_SatelliteID_12;
    // Combines the other two by PDOP² = HDOP² + VDOP²: an HDOP of 1.5 with a VDOP of 2.0 gives
    // 2.5. The class does not check that the three agree.
    NmeaField<ValidatedFloatProperty> GSA_PDOP;
    // Horizontal part of the dilution; GGA carries an HDOP as well.
    NmeaField<ValidatedFloatProperty> GSA_HDOP;
    // Vertical part of the dilution, which matters for the altitude.
    NmeaField<ValidatedFloatProperty> GSA_VDOP;
};

#endif // MSGGSA_H
