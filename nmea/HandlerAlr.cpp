/*
 * Configures the base handler for ALR, relaying without a store.
 */
#include "nmea/HandlerAlr.h"

HandlerAlr::HandlerAlr(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ALR"), false, parent)
{
    setRelayMode(true);
}
