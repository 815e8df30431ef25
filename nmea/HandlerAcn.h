#ifndef HANDLERACN_H
#define HANDLERACN_H

#include "nmea/NmeaHandler.h"

// Alert command (ACN) relayed: passed on through forwardMessage, never stored or sent.
class HandlerAcn : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAcn(QObject* parent);
};

#endif // HANDLERACN_H
