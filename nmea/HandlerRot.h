#ifndef HANDLERROT_H
#define HANDLERROT_H

#include "nmea/NmeaHandler.h"

// Rate of turn: stored unless the status is "V"; every sentence is announced with rotReceived.
class HandlerRot : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerRot(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERROT_H
