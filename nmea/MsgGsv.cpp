/*
 * Registers GSV and turns a received sentence into a flat list of satellites. A sentence may carry
 * fewer than four blocks, which shifts the signal ID forward into a satellite field, so
 * getSatellites() first counts the blocks with satellitesInSentence(), puts the signal ID in its
 * place and only then collects the values.
 */
#include "nmea/MsgGsv.h"

namespace {
const bool registeredGsv = NmeaMessage::registerStandardSentence(QStringLiteral("GSV"), &createNmeaMessage<MsgGsv>);
}

MsgGsv::MsgGsv(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("GSV"))
{
    initializeProperties(this);
}

int MsgGsv::satellitesInSentence() const
{
    // The 4 taken off stands for the three leading fields and the signal ID. One block makes 8
    // parts, (8 - 4) / 4 = 1; four blocks make 20 parts and give 4. An empty text splits into one
    // part, and -3 / 4 truncates to 0.
    return (getFields().split(QLatin1Char(',')).size() - 4) / 4;
}

QList<int> MsgGsv::getSatellites()
{
    // The IDs are the only array without const on the properties, because absent blocks are marked
    // invalid through it.
    ValidatedIntProperty* const ids[] = {GSV_SatelliteID_1, GSV_SatelliteID_2, GSV_SatelliteID_3, GSV_SatelliteID_4};
    const ValidatedIntProperty* const elevations[] = {GSV_Elevation_1, GSV_Elevation_2, GSV_Elevation_3, GSV_Elevation_4};
    const ValidatedIntProperty* const azimuths[] = {GSV_Azimuth_1, GSV_Azimuth_2, GSV_Azimuth_3, GSV_Azimuth_4};
    const ValidatedIntProperty* const snrs[] = {GSV_SNR_1, GSV_SNR_2, GSV_SNR_3, GSV_SNR_4};
    const int blocks = satellitesInSentence();
    // With four blocks every field is already in its own place.
    if (blocks < 4) {
        // ids[blocks] is the first absent block, as the array counts from 0: with one block the
        // signal ID sits in GSV_SatelliteID_2. It has to be read before the loop below marks that
        // field invalid. With no blocks nothing is moved.
        if (blocks >= 1)
            GSV_SignalID->setValue(ids[blocks]->value());
        // Without this the moved signal ID would still count as a satellite.
        for (int i = qMax(blocks, 0); i < 4; ++i)
            ids[i]->setValid(false);
    }
    QList<int> satellites;
    for (int i = 0; i < 4; ++i) {
        // Only the ID decides whether a block is listed; the validity of its elevation, azimuth
        // and SNR is not looked at.
        if (!ids[i]->isValid())
            continue;
        // Five numbers a satellite, so callers step through the list by 5. The fields
        // 1,1,1,5,40,83,46,1 give 5, 40, 83, 46, 1.
        satellites << ids[i]->value() << elevations[i]->value() << azimuths[i]->value() << snrs[i]->value()
                   << GSV_SignalID->value();
    }
    return satellites;
}
