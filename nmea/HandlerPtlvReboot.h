#ifndef HANDLERPTLVREBOOT_H
#define HANDLERPTLVREBOOT_H

#include "nmea/NmeaHandler.h"

class QTimer;

// Reboot of the installation. The unit's order ("C") is repeated every 1000 ms ("rebootTimer") until the
// paired junction box answers with a reboot sentence of its own; then the unit answers "R" and restarts
// 2000 ms later. Without an answer it restarts after the eleventh timeout.
class HandlerPtlvReboot : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvReboot(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;

    // One sentence with the display's local SFI and the description, then the timer (re)started.
    void sendReboot(const QString& description);

private slots:
    void timerTimeout();

private:
    void restart();

    QTimer* rebootTimer;
    bool rebootConfirmed = false;
    int rebootTimeoutCount = 0;
    const int rebootMaxTimeouts = 10;
};

#endif // HANDLERPTLVREBOOT_H
