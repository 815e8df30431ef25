/*
 * Passes the IIVBW address to HandlerVbw, which does the handling.
 */
#include "nmea/HandlerIivbw.h"

HandlerIivbw::HandlerIivbw(QObject* parent)
    : HandlerVbw(QStringLiteral("IIVBW"), true, parent)
{
}
