#ifndef HANDLERVLW_H
#define HANDLERVLW_H

#include "nmea/NmeaHandler.h"

// Distance run: received distances are stored under the VLW_ names; the unit's VLW is sent from the
// outgoing-data store.
class HandlerVlw : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVlw(QObject* parent);
};

#endif // HANDLERVLW_H
