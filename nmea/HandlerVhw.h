#ifndef HANDLERVHW_H
#define HANDLERVHW_H

#include "nmea/NmeaHandler.h"

// Water speed and heading. Of a received VHW only the longitudinal water speed is stored. The unit's VHW is
// sent from the outgoing-data store, with the speed also in km/h.
class HandlerVhw : public NmeaHandler
{
public:
    explicit HandlerVhw(QObject* parent);

    void refreshMessage(NmeaMessage* message) override;
};

#endif // HANDLERVHW_H
