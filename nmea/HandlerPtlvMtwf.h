#ifndef HANDLERPTLVMTWF_H
#define HANDLERPTLVMTWF_H

#include "nmea/NmeaHandler.h"

// Speed-log water temperature: always announced with mtwfReceived(true) and stored as MTWF_WaterTemperature.
class HandlerPtlvMtwf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvMtwf(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVMTWF_H
