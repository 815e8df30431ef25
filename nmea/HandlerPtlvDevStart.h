#ifndef HANDLERPTLVDEVSTART_H
#define HANDLERPTLVDEVSTART_H

#include "nmea/NmeaHandler.h"

// Start announcement: the unit's sentence carries its own SFI. One received from the paired junction box
// signals the paired SFI again, which starts the pairing anew.
class HandlerPtlvDevStart : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvDevStart(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
    void refreshMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVDEVSTART_H
