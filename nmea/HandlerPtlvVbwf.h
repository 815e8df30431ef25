#ifndef HANDLERPTLVVBWF_H
#define HANDLERPTLVVBWF_H

#include "nmea/NmeaHandler.h"

// Speed-log water and ground speeds. Only the water-speed status decides the verdict, announced with
// vbwfReceived; the speeds of any group with status "V" are not stored, and a water status "V" also
// makes the stored water speeds invalid.
class HandlerPtlvVbwf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvVbwf(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVVBWF_H
