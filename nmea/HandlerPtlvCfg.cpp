/*
 * Sets up CFG without a store and keeps the options pointer for getOptionsSetup.
 */
#include "nmea/HandlerPtlvCfg.h"

HandlerPtlvCfg::HandlerPtlvCfg(ESOptionsSetup* optionsSetup, QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("CFG"), false, parent, true)
    , optionsSetup(optionsSetup)
{
}

// Overridden empty, so the message stays as built.
void HandlerPtlvCfg::refreshMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
}
