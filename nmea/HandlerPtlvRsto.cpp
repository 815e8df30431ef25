/*
 * Turns the arrival of the sentence into a signal, whatever its fields hold, and stores nothing
 * itself.
 */
#include "nmea/HandlerPtlvRsto.h"

#include "nmea/NmeaData.h"

HandlerPtlvRsto::HandlerPtlvRsto(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("RSTO"), false, parent, true)
{
}

void HandlerPtlvRsto::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
    emit NmeaData::instance()->totalSetSignal(0.0f);
}
