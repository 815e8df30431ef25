/*
 * Binds DBK to the shared NmeaData, leaving all handling to NmeaHandler.
 */
#include "nmea/HandlerDbk.h"

#include "nmea/NmeaData.h"

HandlerDbk::HandlerDbk(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DBK"), true, parent)
{
}
