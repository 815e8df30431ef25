#ifndef HANDLERZDA_H
#define HANDLERZDA_H

#include "nmea/NmeaHandler.h"

// Time and date. A received ZDA is stored in the ZDA store, which then announces the new date-time. The
// unit's own ZDA takes its time, and its date once a local offset was received, from the application clock
// while the clock uses a received UTC; the zone comes from the store.
class HandlerZda : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerZda(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
    void refreshMessage(NmeaMessage* message) override;
};

#endif // HANDLERZDA_H
