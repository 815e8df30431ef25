/*
 * Gives the base handler the ALC name, no store and relaying.
 */
#include "nmea/HandlerAlc.h"

HandlerAlc::HandlerAlc(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ALC"), false, parent)
{
    setRelayMode(true);
}
