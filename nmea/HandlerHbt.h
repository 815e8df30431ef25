#ifndef HANDLERHBT_H
#define HANDLERHBT_H

#include "nmea/NmeaHandler.h"

// The unit's heartbeat, sent on UDP every 30 periodic ticks. Each sentence built carries the next number of
// the cycle 9, 0, 1, ..., 9, 0, ...; received heartbeats change nothing here.
class HandlerHbt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerHbt(QObject* parent);

    void refreshMessage(NmeaMessage* message) override;

private:
    qint32 sentenceCounter = 9;
};

#endif // HANDLERHBT_H
