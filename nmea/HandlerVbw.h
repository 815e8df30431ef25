#ifndef HANDLERVBW_H
#define HANDLERVBW_H

#include "nmea/NmeaHandler.h"

// Dual ground and water speed. The speeds of a group whose status is "V" are not stored; the status letters
// always are. A sentence with any status "V" is announced with vbwReceived(false), else with true.
class HandlerVbw : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVbw(QObject* parent);

    // For the same sentence under another formatter, without talker when `noTalker`.
    HandlerVbw(const QString& formatter, bool noTalker, QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};

#endif // HANDLERVBW_H
