/*
 * Keeps the options setup for its getter and leaves received messages without effect.
 */
#include "nmea/HandlerPtlvSnf.h"

HandlerPtlvSnf::HandlerPtlvSnf(ESOptionsSetup* optionsSetup, QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SNF"), false, parent, true)
    , optionsSetup(optionsSetup)
{
}

void HandlerPtlvSnf::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
}
