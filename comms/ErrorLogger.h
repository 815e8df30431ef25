#ifndef ERRORLOGGER_H
#define ERRORLOGGER_H

#include <QObject>

class UdpErrorLogger;
class NmeaErrorLogger;

// The communication error statistics of the unit, in memory from program start: the sentence-datagram and
// binary-datagram codes of the network, and the sentence error types 1 to 8 of the ports Serial_1,
// Serial_2, Serial_3 and UDP. Every count and every sum stops at the largest int.
class ErrorLogger : public QObject
{
    Q_OBJECT
public:
    static ErrorLogger* instance();

    void increaseNmeaOverUdpErrorCounter(int code);
    void increaseBinaryOverUdpErrorCounter(int code);
    // Counts the type on the port (0..3); on UDP also code 74 for type 7 and code 76 for any other type.
    // Any other port counts nothing.
    void increaseNmeaErrorCounter(int type, int port);
    // Every count of every port and family to zero; the last codes stay.
    void resetAllCounters();

    int getNmeaOverUdpErrorCount(int code) const;
    int getBinaryOverUdpErrorCount(int code) const;
    // -1 for a port outside 0..3 or a type outside 1..8.
    int getNmeaErrorCount(int type, int port) const;
    int getNmeaOverUdpTotalErrorCount() const;
    int getBinaryOverUdpTotalErrorCount() const;
    int getUdpTotalErrorCount() const;
    // -1 for a port outside 0..3.
    int getPortTotalErrorCount(int port) const;
    // A type summed over the serial ports, or over all four; -1 for a type outside 1..8.
    int getSerialPortsErrorCount(int type) const;
    int getAllPortsErrorCount(int type) const;
    int getSerialPortsTotalErrorCount() const;
    int getAllPortsTotalErrorCount() const;
    int getSerialPortsAndUdpTotalErrorCount() const;

    UdpErrorLogger* getUdpErrorLogger() const { return udpErrors; }
    NmeaErrorLogger* getSerial1ErrorLogger() const { return portErrors[0]; }
    NmeaErrorLogger* getSerial2ErrorLogger() const { return portErrors[1]; }
    NmeaErrorLogger* getSerial3ErrorLogger() const { return portErrors[2]; }

private:
    ErrorLogger();
    NmeaErrorLogger* portLogger(int port) const;

    static constexpr int portCount = 4;
    static constexpr int serialPortCount = 3;

    UdpErrorLogger* udpErrors;
    NmeaErrorLogger* portErrors[portCount];
};

#endif // ERRORLOGGER_H
