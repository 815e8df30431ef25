#ifndef HANDLERPTLVDPT_H
#define HANDLERPTLVDPT_H

#include "nmea/NmeaMultiObjectHandler.h"

// The unit's proprietary depth sentence, one per transducer channel, from the two channel stores.
// A received one is ignored.
class HandlerPtlvDpt : public NmeaMultiObjectHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvDpt(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVDPT_H
