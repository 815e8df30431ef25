#ifndef HANDLERHDT_H
#define HANDLERHDT_H

#include "nmea/NmeaHandler.h"

// True heading: every HDT is stored, under the HDT_ names, and announced with thsReceived(true). The unit's
// HDT is sent from the outgoing-data store.
class HandlerHdt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerHdt(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERHDT_H
