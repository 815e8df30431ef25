#ifndef HANDLERVTG_H
#define HANDLERVTG_H

#include "nmea/NmeaHandler.h"

// Course and speed over ground. Stored, and its field text kept, in the modes autonomous, differential and
// precise ("A", "D", "P"). Every sentence is announced with vtgReceived.
class HandlerVtg : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVtg(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERVTG_H
