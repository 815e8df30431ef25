#ifndef INPUTERRORLOGGER_H
#define INPUTERRORLOGGER_H

#include <QObject>
#include <QString>

#include "comms/UdpErrorTypes.h"

// The log of rejected input: every rejected network datagram (or line) with its error code.
// The records go to "UDP_NMEA_Datagrams.txt" and "UDP_Binary_Datagrams.txt" below "Input_Errors/" once
// the storage of the communication logs exists; until then the calls are accepted and nothing is written.
class InputErrorLogger : public QObject
{
    Q_OBJECT
public:
    explicit InputErrorLogger(QObject* parent = nullptr);

    virtual void logUdpDatagramErrorToFile(NmeaOverUdpErrorType type, const QString& datagram);
    virtual void logUdpDatagramErrorToFile(BinaryOverUdpErrorType type, const QString& datagram);
};

#endif // INPUTERRORLOGGER_H
