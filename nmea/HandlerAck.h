#ifndef HANDLERACK_H
#define HANDLERACK_H

#include "nmea/NmeaHandler.h"

// Acknowledge alarm (ACK) relayed: nothing is stored; each one received asks for the sentence on the ports that enable it.
class HandlerAck : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAck(QObject* parent);
};

#endif // HANDLERACK_H
