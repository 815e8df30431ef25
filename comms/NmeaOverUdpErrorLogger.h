#ifndef NMEAOVERUDPERRORLOGGER_H
#define NMEAOVERUDPERRORLOGGER_H

#include "comms/UdpCodeErrorLogger.h"

// Counters of the sentence-datagram error codes 70 to 79; 78 is their sum. Code list: 70..79, then -1
// five times.
class NmeaOverUdpErrorLogger : public UdpCodeErrorLogger
{
    Q_OBJECT
public:
    explicit NmeaOverUdpErrorLogger(QObject* parent);
};

#endif // NMEAOVERUDPERRORLOGGER_H
