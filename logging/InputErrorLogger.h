#ifndef INPUTERRORLOGGER_H
#define INPUTERRORLOGGER_H

#include <QString>

#include "comms/UdpErrorTypes.h"
#include "logging/MessageLogger.h"
#include "nmea/NmeaMessage.h"

// The log of rejected input, every record coded with its error code: per NMEA port the sentences that
// failed their checks (the port files of MessageLogger), and the rejected network datagrams in
// "UDP_NMEA_Datagrams.txt" (sentence datagrams) and "UDP_Binary_Datagrams.txt" (echo image datagrams).
class InputErrorLogger : public MessageLogger
{
    Q_OBJECT
public:
    explicit InputErrorLogger(const QString& dir_path = QString(), int max_records = 500, QObject* parent = nullptr);
    ~InputErrorLogger() override;

public slots:
    virtual void logUdpDatagramErrorToFile(NmeaOverUdpErrorType type, const QString& datagram);
    virtual void logUdpDatagramErrorToFile(BinaryOverUdpErrorType type, const QString& datagram);
    void logNmeaMessageErrorToFile(NmeaErrorType type, Port port, QString msg);
    void setUdpNmeaDatagramLogging(bool logging_on);
    void setUdpBinaryDatagramLogging(bool logging_on);
    void setDirPath(QString dir_path) override;

private:
    QString udpNmeaFileName;
    QString udpBinaryFileName;
    BufferedRecorder* udpNmeaRecorder;
    BufferedRecorder* udpBinaryRecorder;
    bool udpNmeaDatagramLogging = true;
    bool udpBinaryDatagramLogging = true;
};

#endif // INPUTERRORLOGGER_H
