#ifndef HANDLERDTM_H
#define HANDLERDTM_H

#include "nmea/NmeaHandler.h"

// Datum reference: not stored. Every received DTM is passed on at once, under the unit's talker, on the ports
// that enable DTM output.
class HandlerDtm : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDtm(QObject* parent);
};

#endif // HANDLERDTM_H
