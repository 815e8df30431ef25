/*
 * Emits the signal on arrival alone, without reading the message, and keeps no state of its own.
 */
#include "nmea/HandlerPtlvRstt.h"

#include "nmea/NmeaData.h"

HandlerPtlvRstt::HandlerPtlvRstt(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("RSTT"), false, parent, true)
{
}

void HandlerPtlvRstt::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
    emit NmeaData::instance()->tripSetSignal(0.0f);
}
