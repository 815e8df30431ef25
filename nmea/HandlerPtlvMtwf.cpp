/*
 * Marks the last message valid, emits the announcement on the receive store and then stores the
 * message.
 */
#include "nmea/HandlerPtlvMtwf.h"

#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

HandlerPtlvMtwf::HandlerPtlvMtwf(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("MTWF"), true, parent, true)
{
    setOutputStore(NmeaOutputData::instance());
}

void HandlerPtlvMtwf::handleReceivedMessage(NmeaMessage* message)
{
    setLastMessageValid(true);
    // Comes before storing, so a directly connected slot runs before this value is stored.
    if (auto* store = qobject_cast<NmeaData*>(getReceiveStore()))
        emit store->mtwfReceived(true);
    storeReceivedMessage(message);
}
