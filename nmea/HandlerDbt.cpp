/*
 * Ties DBT to the shared NmeaData and adds no handling.
 */
#include "nmea/HandlerDbt.h"

#include "nmea/NmeaData.h"

HandlerDbt::HandlerDbt(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DBT"), true, parent)
{
}
