/*
 * Keeps the diagnostics setup for its getter and leaves the message unfilled on refresh.
 */
#include "nmea/HandlerPtlvTst.h"

HandlerPtlvTst::HandlerPtlvTst(ESDiagnosticsSetup* diagnosticsSetup, QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("TST"), false, parent, true)
    , diagnosticsSetup(diagnosticsSetup)
{
}

void HandlerPtlvTst::refreshMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
}
