#ifndef HANDLERDBT_H
#define HANDLERDBT_H

#include "nmea/NmeaHandler.h"

// Depth below transducer: the depths go to and come from the received-data store.
class HandlerDbt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDbt(QObject* parent);
};

#endif // HANDLERDBT_H
