/*
 * Sets the handler up for ERRORCODE without a store and adds UDP.
 */
#include "nmea/HandlerPtlvErrorcode.h"

HandlerPtlvErrorcode::HandlerPtlvErrorcode(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ERRORCODE"), false, parent, true)
{
    addPort(UDP);
}
