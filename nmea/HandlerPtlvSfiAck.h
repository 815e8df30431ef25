#ifndef HANDLERPTLVSFIACK_H
#define HANDLERPTLVSFIACK_H

#include "nmea/NmeaHandler.h"

// Acknowledgements: the unit sends them through this handler, and a received acknowledgement of a
// pairing request ("PAIR" with "P" or "U") addressed to this unit ends the matching pairing series.
class HandlerPtlvSfiAck : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvSfiAck(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVSFIACK_H
