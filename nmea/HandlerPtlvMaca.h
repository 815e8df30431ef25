#ifndef HANDLERPTLVMACA_H
#define HANDLERPTLVMACA_H

#include "nmea/NmeaHandler.h"

// Sets the unit's MAC address (the field's pattern has admitted it) and saves it: on a display unit in its
// display setup, on a junction box in the junction-box setup, which also sends it on. The address it holds
// already changes nothing; a change is saved and sent through CoalescedSetupWriter.
class HandlerPtlvMaca : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvMaca(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVMACA_H
