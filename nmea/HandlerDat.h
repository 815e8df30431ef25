#ifndef HANDLERDAT_H
#define HANDLERDAT_H

#include "nmea/NmeaHandler.h"

// The unit's summary sentence: stored into and sent from the runtime data.
class HandlerDat : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDat(QObject* parent);
};

#endif // HANDLERDAT_H
