#ifndef HANDLERPTLVCFG_H
#define HANDLERPTLVCFG_H

#include "nmea/NmeaHandler.h"

class ESOptionsSetup;

// Speed-sensor configuration: received without effect; the unit's CFG is its fresh message.
class HandlerPtlvCfg : public NmeaHandler
{
    Q_OBJECT
public:
    HandlerPtlvCfg(ESOptionsSetup* optionsSetup, QObject* parent);

    void refreshMessage(NmeaMessage* message) override;

    ESOptionsSetup* getOptionsSetup() const { return optionsSetup; }

private:
    ESOptionsSetup* optionsSetup;
};

#endif // HANDLERPTLVCFG_H
