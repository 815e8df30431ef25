/*
 * Judges a received fix by its quality, then records and announces the verdict before storing
 * anything.
 */
#include "nmea/HandlerGga.h"

#include "nmea/MsgGga.h"
#include "nmea/NmeaData.h"

HandlerGga::HandlerGga(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("GGA"), true, parent)
{
    setKeepRawSentence();
}

void HandlerGga::handleReceivedMessage(NmeaMessage* message)
{
    auto* fix = qobject_cast<MsgGga*>(message);
    // A message of another type counts as quality 0 and is rejected.
    const int quality = fix ? fix->GpsQualityIndicator->value() : 0;
    const bool valid = quality >= 1 && quality <= 5;
    setLastMessageValid(valid);
    // Emitted before storing, so a directly connected slot still finds the previous fix.
    if (auto* store = qobject_cast<NmeaData*>(getReceiveStore()))
        emit store->ggaReceived(valid);
    if (valid)
        storeReceivedMessage(message);
}
