/*
 * Registers the SFITKN formatter on UDP, adding no handling of its own.
 */
#include "nmea/HandlerPtlvSfiTkn.h"

HandlerPtlvSfiTkn::HandlerPtlvSfiTkn(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFITKN"), false, parent, true)
{
    addPort(UDP);
}
