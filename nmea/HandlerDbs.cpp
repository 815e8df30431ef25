/*
 * Connects DBS with the shared NmeaData; NmeaHandler does the work.
 */
#include "nmea/HandlerDbs.h"

#include "nmea/NmeaData.h"

HandlerDbs::HandlerDbs(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DBS"), true, parent)
{
}
