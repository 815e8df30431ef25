/*
 * Sets the handler up for ERRORTABLE without a store and adds UDP.
 */
#include "nmea/HandlerPtlvErrortable.h"

HandlerPtlvErrortable::HandlerPtlvErrortable(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ERRORTABLE"), false, parent, true)
{
    addPort(UDP);
}
