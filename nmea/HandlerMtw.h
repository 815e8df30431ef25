#ifndef HANDLERMTW_H
#define HANDLERMTW_H

#include "nmea/NmeaHandler.h"

// Water temperature: stored as MTW_WaterTemperature, sent from the outgoing-data store.
class HandlerMtw : public NmeaHandler
{
public:
    explicit HandlerMtw(QObject* parent);
};

#endif // HANDLERMTW_H
