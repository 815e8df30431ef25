/*
 * Sets up the ACK handler without a store, in relay mode.
 */
#include "nmea/HandlerAck.h"

HandlerAck::HandlerAck(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ACK"), false, parent)
{
    setRelayMode(true);
}
