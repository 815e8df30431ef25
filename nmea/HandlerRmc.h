#ifndef HANDLERRMC_H
#define HANDLERRMC_H

#include "nmea/NmeaHandler.h"

// Recommended minimum data. Stored when the status and the navigational status are not "V" and the mode is
// one of "A", "D", "F", "P", "R"; the stored values are flagged simulated when the navigational
// status is "S". The unit's own RMC is sent from the received-data store.
class HandlerRmc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerRmc(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERRMC_H
