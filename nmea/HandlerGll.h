#ifndef HANDLERGLL_H
#define HANDLERGLL_H

#include "nmea/NmeaHandler.h"

// Geographic position. Stored, and its field text kept, when the status is not "V" and the mode is
// autonomous ("A") or differential ("D").
class HandlerGll : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerGll(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERGLL_H
