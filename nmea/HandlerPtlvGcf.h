#ifndef HANDLERPTLVGCF_H
#define HANDLERPTLVGCF_H

#include "nmea/NmeaHandler.h"

// Configuration request: every one received is answered with the two-part configuration reply, sent as
// one list through the reply handler. A display unit answers from its display setup, a junction box from
// the junction-box setup.
class HandlerPtlvGcf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvGcf(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVGCF_H
