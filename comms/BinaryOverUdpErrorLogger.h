#ifndef BINARYOVERUDPERRORLOGGER_H
#define BINARYOVERUDPERRORLOGGER_H

#include "comms/UdpCodeErrorLogger.h"

// Counters of the binary-datagram error codes 80 to 83; 84 is their sum. Code list: -1 ten times, then
// 80..84. Every count writes "Binary over udp error type: " and the code to the debug stream.
class BinaryOverUdpErrorLogger : public UdpCodeErrorLogger
{
    Q_OBJECT
public:
    explicit BinaryOverUdpErrorLogger(QObject* parent);

protected:
    void errorCounted(int code) override;
};

#endif // BINARYOVERUDPERRORLOGGER_H
