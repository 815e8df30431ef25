#ifndef HANDLERALR_H
#define HANDLERALR_H

#include "nmea/NmeaHandler.h"

// Alarm state (ALR) relayed: nothing is stored; each one received asks for the sentence on the ports that enable it.
class HandlerAlr : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAlr(QObject* parent);
};

#endif // HANDLERALR_H
