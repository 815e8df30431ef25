#ifndef HANDLERALC_H
#define HANDLERALC_H

#include "nmea/NmeaHandler.h"

// Cyclic alert list (ALC) relayed: nothing is stored; each one received asks for the sentence on the ports that enable it.
class HandlerAlc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAlc(QObject* parent);
};

#endif // HANDLERALC_H
