#ifndef HANDLERPTLVSFICHK_H
#define HANDLERPTLVSFICHK_H

#include "nmea/NmeaHandler.h"

// SFI check: never sent by this unit; a received one has no effect at all.
class HandlerPtlvSfiChk : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvSfiChk(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVSFICHK_H
