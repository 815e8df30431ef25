#ifndef HANDLERPTLVSLP_H
#define HANDLERPTLVSLP_H

#include "nmea/NmeaHandler.h"

// Standby and wake: sets the junction-box setup's operating mode (1 standby, 0 normal) and sends the
// setting on, also when unchanged. A junction box acts when it is the target, a display unit when its
// paired junction box is.
class HandlerPtlvSlp : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvSlp(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVSLP_H
