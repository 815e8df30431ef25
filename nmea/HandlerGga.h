#ifndef HANDLERGGA_H
#define HANDLERGGA_H

#include "nmea/NmeaHandler.h"

// Position fix. A fix of quality 1 to 5 is stored and its field text kept for the unit's own GGA; other
// qualities (none, estimated, manual, simulator) are rejected. Every sentence is announced with ggaReceived.
class HandlerGga : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerGga(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERGGA_H
