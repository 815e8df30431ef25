#ifndef HANDLERCUR_H
#define HANDLERCUR_H

#include "nmea/NmeaHandler.h"

// Water current: neither store has its fields, so nothing is stored and the unit's CUR is a fresh one.
class HandlerCur : public NmeaHandler
{
public:
    explicit HandlerCur(QObject* parent);
};

#endif // HANDLERCUR_H
