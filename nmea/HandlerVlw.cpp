/*
 * Sets up the VLW formatter with separate stores for received and outgoing distances.
 */
#include "nmea/HandlerVlw.h"

#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

HandlerVlw::HandlerVlw(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VLW"), true, parent)
{
    setOutputStore(NmeaOutputData::instance());
}
