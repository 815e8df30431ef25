/*
 * Judges a received rate of turn by its status, announces the verdict and stores accepted
 * sentences. A message of another type counts as invalid.
 */
#include "nmea/HandlerRot.h"

#include "nmea/MsgRot.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

HandlerRot::HandlerRot(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("ROT"), true, parent)
{
    setOutputStore(NmeaOutputData::instance());
}

void HandlerRot::handleReceivedMessage(NmeaMessage* message)
{
    auto* turn = qobject_cast<MsgRot*>(message);
    const bool valid = turn && turn->Status->value() != QLatin1String("V");
    setLastMessageValid(valid);
    // Comes before the storing, so directly connected slots run before the new value is stored.
    if (auto* store = qobject_cast<NmeaData*>(getReceiveStore()))
        emit store->rotReceived(valid);
    if (valid)
        storeReceivedMessage(message);
}
