/*
 * Registers the SFICHK formatter on the UDP port and discards what is received.
 */
#include "nmea/HandlerPtlvSfiChk.h"

HandlerPtlvSfiChk::HandlerPtlvSfiChk(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFICHK"), false, parent, true)
{
    addPort(UDP);
}

void HandlerPtlvSfiChk::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
}
