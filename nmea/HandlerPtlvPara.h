#ifndef HANDLERPTLVPARA_H
#define HANDLERPTLVPARA_H

#include "nmea/NmeaHandler.h"

// System type: accepted and not used.
class HandlerPtlvPara : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvPara(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVPARA_H
