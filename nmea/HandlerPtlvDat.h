#ifndef HANDLERPTLVDAT_H
#define HANDLERPTLVDAT_H

#include "nmea/NmeaHandler.h"

// Speed-sensor record: on units with the sensor-record store, the records of system 1 are stored there, which
// then announces them; validMessageReceived follows. Elsewhere, and for other systems, nothing happens.
class HandlerPtlvDat : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvDat(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVDAT_H
