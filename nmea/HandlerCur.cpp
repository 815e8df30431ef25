/*
 * Gives CUR one store for receiving and another for output.
 */
#include "nmea/HandlerCur.h"

#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

HandlerCur::HandlerCur(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("CUR"), true, parent)
{
    setOutputStore(NmeaOutputData::instance());
}
