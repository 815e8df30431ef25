#ifndef HANDLERTHS_H
#define HANDLERTHS_H

#include "nmea/NmeaHandler.h"

// True heading with mode: stored only in the autonomous mode "A"; every sentence is announced with
// thsReceived while the receive store is the received-data store.
class HandlerThs : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerThs(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERTHS_H
