/*
 * Accepts a received heading without checking its fields, announces it and then stores it.
 */
#include "nmea/HandlerHdt.h"

#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

HandlerHdt::HandlerHdt(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("HDT"), true, parent)
{
    setOutputStore(NmeaOutputData::instance());
}

void HandlerHdt::handleReceivedMessage(NmeaMessage* message)
{
    setLastMessageValid(true);
    // Emitted before storing, so a directly connected slot still reads the previous heading.
    if (auto* store = qobject_cast<NmeaData*>(getReceiveStore()))
        emit store->thsReceived(true);
    storeReceivedMessage(message);
}
