#ifndef HANDLERPTLVSYC_H
#define HANDLERPTLVSYC_H

#include "nmea/NmeaHandler.h"

// Sensor mute command. Command 1 turns the sensor-muted alert on and the sensor mute off, command 0 the
// reverse; each of the two test-screen settings is written and then sent to the other units. Other
// commands do nothing.
class HandlerPtlvSyc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerPtlvSyc(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERPTLVSYC_H
