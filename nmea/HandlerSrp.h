#ifndef HANDLERSRP_H
#define HANDLERSRP_H

#include "nmea/NmeaHandler.h"

class QTimer;

// Announces the unit's MAC and IP address on UDP: once when the system is up, 60 s and a further 300 s
// later ("srpSendTimer"), and on every change of either address. The schedule runs once per program run,
// whatever the number of handlers. Received announcements are only logged, as any line of received input
// within the received-input limit (ReceivedInputLineFilter).
class HandlerSrp : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerSrp(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
    void refreshMessage(NmeaMessage* message) override;

    // Connects the address changes and starts the schedule; does nothing after its first call.
    void connectSendTriggers();

private slots:
    void sendTimeout();

private:
    QTimer* sendTimer;
};

#endif // HANDLERSRP_H
