#ifndef HANDLERPTLVICM_H
#define HANDLERPTLVICM_H

#include "nmea/NmeaHandler.h"

// Commands: version 0, command 98 brings the system back to normal mode (the junction-box setup's
// operating mode 0) and sends the setting on; every other version or command is ignored.
class HandlerPtlvIcm : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvIcm(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVICM_H
