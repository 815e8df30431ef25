/*
 * Accepts a received heading only by its mode, announces the verdict and then stores accepted
 * sentences.
 */
#include "nmea/HandlerThs.h"

#include "nmea/MsgThs.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

HandlerThs::HandlerThs(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("THS"), true, parent)
{
    setOutputStore(NmeaOutputData::instance());
}

void HandlerThs::handleReceivedMessage(NmeaMessage* message)
{
    auto* heading = qobject_cast<MsgThs*>(message);
    // An empty mode, another letter or a message of another type gives an invalid verdict, which
    // leaves the stored heading untouched.
    const bool valid = heading && heading->ModeIndicator->value() == QLatin1String("A");
    setLastMessageValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getReceiveStore()))
        emit store->thsReceived(valid);
    if (valid)
        storeReceivedMessage(message);
}
