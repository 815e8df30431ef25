/*
 * Binds MTW to NmeaData for receiving and to NmeaOutputData for output.
 */
#include "nmea/HandlerMtw.h"

#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

HandlerMtw::HandlerMtw(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("MTW"), true, parent)
{
    setOutputStore(NmeaOutputData::instance());
}
