/*
 * Declares a handler that overrides reception to do nothing and hands out the options setup it was
 * built with.
 */
#ifndef HANDLERPTLVSNF_H
#define HANDLERPTLVSNF_H

#include "nmea/NmeaHandler.h"

class ESOptionsSetup;

// Speed-sensor information: accepted and ignored.
class HandlerPtlvSnf : public NmeaHandler
{
    Q_OBJECT
public:
    HandlerPtlvSnf(ESOptionsSetup* optionsSetup, QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;

    ESOptionsSetup* getOptionsSetup() const { return optionsSetup; }

private:
    // Not owned: no destructor here deletes it.
    ESOptionsSetup* optionsSetup;
};

#endif // HANDLERPTLVSNF_H
