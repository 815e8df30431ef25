#ifndef HANDLERPTLVRSTT_H
#define HANDLERPTLVRSTT_H

#include "nmea/NmeaHandler.h"

// Trip reset: announces a trip distance of 0 with NmeaData::tripSetSignal.
class HandlerPtlvRstt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvRstt(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVRSTT_H
