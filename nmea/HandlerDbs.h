#ifndef HANDLERDBS_H
#define HANDLERDBS_H

#include "nmea/NmeaHandler.h"

// Depth below surface: the depths go to and come from the received-data store.
class HandlerDbs : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDbs(QObject* parent);
};

#endif // HANDLERDBS_H
