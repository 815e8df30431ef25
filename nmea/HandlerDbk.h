#ifndef HANDLERDBK_H
#define HANDLERDBK_H

#include "nmea/NmeaHandler.h"

// Depth below keel: the depths go to and come from the received-data store.
class HandlerDbk : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDbk(QObject* parent);
};

#endif // HANDLERDBK_H
