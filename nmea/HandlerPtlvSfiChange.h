#ifndef HANDLERPTLVSFICHANGE_H
#define HANDLERPTLVSFICHANGE_H

#include "nmea/NmeaHandler.h"

class QTimer;

// Announces a change of the unit's own SFI five times, 1000 ms apart ("sfiChangeTimer"); a further change
// during the series replaces the text of the sends left and is sent at once. A received announcement
// updates the list of SFIs on the network.
class HandlerPtlvSfiChange : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvSfiChange(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;

    void sendSfiChange(const QString& newSfi, const QString& oldSfi);

private slots:
    void sendMessage_timeout();

private:
    QString sfiChangeMessage;
    int sfiChangeSendCount = 0;
    const int sfiChangeMaxSends = 5;
    QTimer* sendTimer;
};

#endif // HANDLERPTLVSFICHANGE_H
