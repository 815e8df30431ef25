/*
 * Declares the layout of one sentence in a series that lists the satellites in view, and offers
 * them as a plain list. The properties describe the full form with four blocks, 20 fields in all.
 * A shorter sentence fills them from the front, so its signal ID lands in a satellite ID field
 * until getSatellites() moves it. Code that reads GSV_SignalID or the satellite IDs directly
 * therefore has to call getSatellites() first.
 */
#ifndef MSGGSV_H
#define MSGGSV_H

#include "data/ValidatedIntProperty.h"
#include <QList>

#include "nmea/NmeaMessage.h"

// Satellites in view, one sentence of a numbered series: total, number, satellites in view, four blocks of
// satellite ID, elevation, azimuth and SNR, and the signal ID.
// $--GSV,x,x,xx,xx,xx,xxx,xx,xx,xx,xxx,xx,xx,xx,xxx,xx,xx,xx,xxx,xx,x*hh<CR><LF>
class MsgGsv : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedIntProperty* GSV_TotalMessages MEMBER GSV_TotalMessages)
    Q_PROPERTY(ValidatedIntProperty* GSV_MessageNumber MEMBER GSV_MessageNumber)
    Q_PROPERTY(ValidatedIntProperty* GSV_TotalSatellites MEMBER GSV_TotalSatellites)
    Q_PROPERTY(ValidatedIntProperty* GSV_SatelliteID_1 MEMBER GSV_SatelliteID_1)
    Q_PROPERTY(ValidatedIntProperty* GSV_Elevation_1 MEMBER GSV_Elevation_1)
    Q_PROPERTY(ValidatedIntProperty* GSV_Azimuth_1 MEMBER GSV_Azimuth_1)
    Q_PROPERTY(ValidatedIntProperty* GSV_SNR_1 MEMBER GSV_SNR_1)
    Q_PROPERTY(ValidatedIntProperty* GSV_SatelliteID_2 MEMBER GSV_SatelliteID_2)
    Q_PROPERTY(ValidatedIntProperty* GSV_Elevation_2 MEMBER GSV_Elevation_2)
    Q_PROPERTY(ValidatedIntProperty* GSV_Azimuth_2 MEMBER GSV_Azimuth_2)
    Q_PROPERTY(ValidatedIntProperty* GSV_SNR_2 MEMBER GSV_SNR_2)
    Q_PROPERTY(ValidatedIntProperty* GSV_SatelliteID_3 MEMBER GSV_SatelliteID_3)
    Q_PROPERTY(ValidatedIntProperty* GSV_Elevation_3 MEMBER GSV_Elevation_3)
    Q_PROPERTY(ValidatedIntProperty* GSV_Azimuth_3 MEMBER GSV_Azimuth_3)
    Q_PROPERTY(ValidatedIntProperty* GSV_SNR_3 MEMBER GSV_SNR_3)
    Q_PROPERTY(ValidatedIntProperty* GSV_SatelliteID_4 MEMBER GSV_SatelliteID_4)
    Q_PROPERTY(ValidatedIntProperty* GSV_Elevation_4 MEMBER GSV_Elevation_4)
    Q_PROPERTY(ValidatedIntProperty* GSV_Azimuth_4 MEMBER GSV_Azimuth_4)
    Q_PROPERTY(ValidatedIntProperty* GSV_SNR_4 MEMBER GSV_SNR_4)
    Q_PROPERTY(ValidatedIntProperty* GSV_SignalID MEMBER GSV_SignalID)
    Q_CLASSINFO("GSV_TotalMessages", "type=int validator=1;9 validityLimit=-1")
    Q_CLASSINFO("GSV_MessageNumber", "type=int validator=1;9 validityLimit=-1")
    Q_CLASSINFO("GSV_TotalSatellites", "type=int validator=1;99 validityLimit=-1")
    Q_CLASSINFO("GSV_SatelliteID_1", "type=int validator=1;999 validityLimit=-1")
    Q_CLASSINFO("GSV_Elevation_1", "type=int validator=0;90 validityLimit=-1")
    Q_CLASSINFO("GSV_Azimuth_1", "type=int validator=0;359 validityLimit=-1")
    Q_CLASSINFO("GSV_SNR_1", "type=int validator=0;99 defaultValue=0 validityLimit=-1")
    Q_CLASSINFO("GSV_SatelliteID_2", "type=int validator=1;999 validityLimit=-1")
    Q_CLASSINFO("GSV_Elevation_2", "type=int validator=0;90 validityLimit=-1")
    Q_CLASSINFO("GSV_Azimuth_2", "type=int validator=0;359 validityLimit=-1")
    Q_CLASSINFO("GSV_SNR_2", "type=int validator=0;99 defaultValue=0 validityLimit=-1")
    Q_CLASSINFO("GSV_SatelliteID_3", "type=int validator=1;999 validityLimit=-1")
    Q_CLASSINFO("GSV_Elevation_3", "type=int validator=0;90 validityLimit=-1")
    Q_CLASSINFO("GSV_Azimuth_3", "type=int validator=0;359 validityLimit=-1")
    Q_CLASSINFO("GSV_SNR_3", "type=int validator=0;99 defaultValue=0 validityLimit=-1")
    Q_CLASSINFO("GSV_SatelliteID_4", "type=int validator=1;999 validityLimit=-1")
    Q_CLASSINFO("GSV_Elevation_4", "type=int validator=0;90 validityLimit=-1")
    Q_CLASSINFO("GSV_Azimuth_4", "type=int validator=0;359 validityLimit=-1")
    Q_CLASSINFO("GSV_SNR_4", "type=int validator=0;99 defaultValue=0 validityLimit=-1")
    Q_CLASSINFO("GSV_SignalID", "type=int validator=0;8 validityLimit=-1")
public:
    // The talker is the address prefix: GP gives GPGSV.
    explicit MsgGsv(const QString& talker);

    // Satellite blocks of the field text, the signal ID counted as present: (parts - 4) / 4.
    int satellitesInSentence() const;
    // ID, elevation, azimuth, SNR and signal ID of every block with a valid ID. A received sentence with
    // fewer than four blocks has its signal ID in the ID field of the first absent block: it is moved to
    // GSV_SignalID first, in this message.
    QList<int> getSatellites();

    // Number of sentences in the series, 1 to 9. At four satellites each, nine sentences hold at
    // most 36.
    NmeaField<ValidatedIntProperty> GSV_TotalMessages;
    // Position in the series, counted from 1. Eleven satellites take three sentences with 4, 4 and
    // 3 blocks, and the last one is the short one.
    NmeaField<ValidatedIntProperty> GSV_MessageNumber;
    // Counts the satellites of the whole series, not those in this sentence;
    // satellitesInSentence() gives the latter.
    NmeaField<ValidatedIntProperty> GSV_TotalSatellites;
    // Unlike the other three IDs, this one is never taken as the signal ID, since getSatellites()
    // moves a value only when there is at least one block. The range goes up to 999, against 99 in
    // GSA.
    NmeaField<ValidatedIntProperty> GSV_SatelliteID_1;
    // Degrees above the horizon, with 90 straight overhead.
    NmeaField<ValidatedIntProperty> GSV_Elevation_1;
    // Degrees from true north, 0 to 359, so a full turn is written as 0 and not as 360.
    NmeaField<ValidatedIntProperty> GSV_Azimuth_1;
    // The SNR fields are the only ones here with a default, 0. In NMEA 0183 the field is empty
    // while a satellite is in view but not tracked.
    NmeaField<ValidatedIntProperty> GSV_SNR_1;
    // Holds the signal ID instead when the sentence has one block; getSatellites() then marks it
    // invalid.
    NmeaField<ValidatedIntProperty> GSV_SatelliteID_2;
    NmeaField<ValidatedIntProperty> GSV_Elevation_2;
    NmeaField<ValidatedIntProperty> GSV_Azimuth_2;
    NmeaField<ValidatedIntProperty> GSV_SNR_2;
    // Holds the signal ID instead when the sentence has two blocks.
    NmeaField<ValidatedIntProperty> GSV_SatelliteID_3;
    NmeaField<ValidatedIntProperty> GSV_Elevation_3;
    NmeaField<ValidatedIntProperty> GSV_Azimuth_3;
    NmeaField<ValidatedIntProperty> GSV_SNR_3;
    // Holds the signal ID instead when the sentence has three blocks: 16 fields, of which this is
    // the last.
    NmeaField<ValidatedIntProperty> GSV_SatelliteID_4;
    NmeaField<ValidatedIntProperty> GSV_Elevation_4;
    NmeaField<ValidatedIntProperty> GSV_Azimuth_4;
    NmeaField<ValidatedIntProperty> GSV_SNR_4;
    // Filled from its own position only by a sentence with four blocks; otherwise getSatellites()
    // sets it. One value applies to all the satellites of the sentence.
    NmeaField<ValidatedIntProperty> GSV_SignalID;
};

#endif // MSGGSV_H
