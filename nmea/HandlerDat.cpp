/*
 * Hands the runtime object to the base handler as DAT's store.
 */
#include "nmea/HandlerDat.h"

#include "data/ESDataClass.h"
#include "data/ESRuntime.h"

HandlerDat::HandlerDat(QObject* parent)
    : NmeaHandler(ESDataClass::instance()->getRuntime(), QStringLiteral("DAT"), false, parent)
{
}
