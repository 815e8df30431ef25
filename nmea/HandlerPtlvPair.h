#ifndef HANDLERPTLVPAIR_H
#define HANDLERPTLVPAIR_H

#include "nmea/NmeaHandler.h"

// Pairing request to the junction box:  $PTLVPAIR,<local SFI>,<previous paired SFI>,P*hh
class HandlerPtlvPair : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvPair(QObject* parent = nullptr);

    // Forgets the received setup timestamps, so that the setup the junction box sends after pairing is taken
    // whole, and announces the request. Building and sending the sentence itself is not done here yet.
    virtual void sendPairRequest();

signals:
    void aboutToSendPairMsg();
};

#endif // HANDLERPTLVPAIR_H
