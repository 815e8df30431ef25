#ifndef HANDLERPTLVRSTO_H
#define HANDLERPTLVRSTO_H

#include "nmea/NmeaHandler.h"

// Total reset: announces a total distance of 0 with NmeaData::totalSetSignal.
class HandlerPtlvRsto : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvRsto(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVRSTO_H
