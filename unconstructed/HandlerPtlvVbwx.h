#ifndef HANDLERPTLVVBWX_H
#define HANDLERPTLVVBWX_H

#include "nmea/NmeaHandler.h"

// Speed-log speeds with a further water speed (Vp1). The speeds of any group with status "V" are not
// stored; the further water status decides the verdict. Nothing is announced.
class HandlerPtlvVbwx : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvVbwx(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVVBWX_H
