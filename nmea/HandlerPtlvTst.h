#ifndef HANDLERPTLVTST_H
#define HANDLERPTLVTST_H

#include "nmea/NmeaHandler.h"

class ESDiagnosticsSetup;

// Speed-sensor test parameters: received without effect; the unit's TST is its fresh message.
class HandlerPtlvTst : public NmeaHandler
{
    Q_OBJECT
public:
    HandlerPtlvTst(ESDiagnosticsSetup* diagnosticsSetup, QObject* parent);

    void refreshMessage(NmeaMessage* message) override;

    ESDiagnosticsSetup* getDiagnosticsSetup() const { return diagnosticsSetup; }

private:
    ESDiagnosticsSetup* diagnosticsSetup;
};

#endif // HANDLERPTLVTST_H
