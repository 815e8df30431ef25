/*
 * Registers ALF with the base handler, storeless and in relay mode.
 */
#include "nmea/HandlerAlf.h"

HandlerAlf::HandlerAlf(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ALF"), false, parent)
{
    setRelayMode(true);
}
