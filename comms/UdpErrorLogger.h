#ifndef UDPERRORLOGGER_H
#define UDPERRORLOGGER_H

#include <QList>
#include <QObject>

class NmeaOverUdpErrorLogger;
class BinaryOverUdpErrorLogger;

// The two datagram error families of the network: sentence datagrams (70..79) and binary datagrams
// (80..84).
class UdpErrorLogger : public QObject
{
    Q_OBJECT
public:
    explicit UdpErrorLogger(QObject* parent);

    NmeaOverUdpErrorLogger* getNmeaOverUdpErrorLogger() const { return nmeaOverUdp; }
    BinaryOverUdpErrorLogger* getBinaryOverUdpErrorLogger() const { return binaryOverUdp; }

    void increaseNmeaOverUdpErrorCounter(int code);
    void increaseBinaryOverUdpErrorCounter(int code);
    int getNmeaOverUdpErrorCount(int code) const;
    int getBinaryOverUdpErrorCount(int code) const;
    int getNmeaOverUdpTotalErrorCount() const;
    int getBinaryOverUdpTotalErrorCount() const;
    int getTotalErrorCount() const;

    // 70..84: the first ten sentence-datagram codes, then the last five binary codes.
    QList<int> getErrorTypesList() const;
    // The counts of the same 15 codes; 78 and 84 are the sums of their families.
    QList<int> getErrorCountsList() const;

    void resetCounters();

private:
    NmeaOverUdpErrorLogger* nmeaOverUdp;
    BinaryOverUdpErrorLogger* binaryOverUdp;
};

#endif // UDPERRORLOGGER_H
