/*
 * Sets up the ACN handler with relaying on and no store.
 */
#include "nmea/HandlerAcn.h"

HandlerAcn::HandlerAcn(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ACN"), false, parent)
{
    setRelayMode(true);
}
