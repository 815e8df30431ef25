#ifndef HANDLERPTLVSTL_H
#define HANDLERPTLVSTL_H

#include "nmea/NmeaHandler.h"

// Trip and total to set: announced with NmeaData::tripSetSignal, then totalSetSignal (an empty field gives 0).
class HandlerPtlvStl : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvStl(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVSTL_H
