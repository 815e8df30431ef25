#ifndef HANDLERALF_H
#define HANDLERALF_H

#include "nmea/NmeaHandler.h"

// Alert (ALF) relayed: nothing is stored; each one received asks for the sentence on the ports that enable it.
class HandlerAlf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAlf(QObject* parent);
};

#endif // HANDLERALF_H
