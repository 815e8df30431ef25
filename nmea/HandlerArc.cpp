/*
 * Prepares the ARC handler: no store behind it, relay mode on.
 */
#include "nmea/HandlerArc.h"

HandlerArc::HandlerArc(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ARC"), false, parent)
{
    setRelayMode(true);
}
