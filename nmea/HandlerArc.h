#ifndef HANDLERARC_H
#define HANDLERARC_H

#include "nmea/NmeaHandler.h"

// Alert command refused (ARC) relayed: nothing is stored; each one received asks for the sentence on the ports that enable it.
class HandlerArc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerArc(QObject* parent);
};

#endif // HANDLERARC_H
