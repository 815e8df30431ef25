/*
 * Sets up CFGR without a store and adds UDP as a port.
 */
#include "nmea/HandlerPtlvCfgr.h"

HandlerPtlvCfgr::HandlerPtlvCfgr(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("CFGR"), false, parent, true)
{
    addPort(UDP);
}
