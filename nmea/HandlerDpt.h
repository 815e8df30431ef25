#ifndef HANDLERDPT_H
#define HANDLERDPT_H

#include "nmea/NmeaHandler.h"

// Depth below transducer. Of a received sentence only the depth that a speed log sends (talker "II") is
// taken, as DepthBlwTransducerMetersFromLOG; the unit's sentence is sent from the received-data store.
class HandlerDpt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDpt(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERDPT_H
