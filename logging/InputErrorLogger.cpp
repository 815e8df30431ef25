/*
 * Adds two datagram logs to the port logs of MessageLogger and stores each rejected input together
 * with its error type. The datagram logs have their own switches, while sentences use the port
 * switches of the base class. Registering both recorders with the base lets its write and flush
 * calls reach them too.
 */
#include "logging/InputErrorLogger.h"

#include "logging/BufferedRecorder.h"

InputErrorLogger::InputErrorLogger(const QString& dir_path, int max_records, QObject* parent)
    : MessageLogger(dir_path, max_records, parent)
    , udpNmeaFileName(QStringLiteral("UDP_NMEA_Datagrams.txt"))
    , udpBinaryFileName(QStringLiteral("UDP_Binary_Datagrams.txt"))
    , udpNmeaRecorder(new BufferedRecorder(dir_path + udpNmeaFileName, max_records))
    , udpBinaryRecorder(new BufferedRecorder(dir_path + udpBinaryFileName, max_records))
{
    addRecorder(udpNmeaRecorder);
    addRecorder(udpBinaryRecorder);
}

InputErrorLogger::~InputErrorLogger()
{
    // The base destructor deletes only its port recorders; those passed to addRecorder stay with
    // the class that made them.
    delete udpNmeaRecorder;
    delete udpBinaryRecorder;
}

void InputErrorLogger::logUdpDatagramErrorToFile(NmeaOverUdpErrorType type, const QString& datagram)
{
    if (udpNmeaDatagramLogging)
        udpNmeaRecorder->addCodedRecord(type, datagram);
}

void InputErrorLogger::logUdpDatagramErrorToFile(BinaryOverUdpErrorType type, const QString& datagram)
{
    if (udpBinaryDatagramLogging)
        udpBinaryRecorder->addCodedRecord(type, datagram);
}

void InputErrorLogger::logNmeaMessageErrorToFile(NmeaErrorType type, Port port, QString msg)
{
    // Null for a port that is switched off or has no log, and the message is then dropped.
    if (BufferedRecorder* recorder = enabledRecorder(port))
        recorder->addCodedRecord(type, msg);
}

void InputErrorLogger::setUdpNmeaDatagramLogging(bool logging_on)
{
    udpNmeaDatagramLogging = logging_on;
}

void InputErrorLogger::setUdpBinaryDatagramLogging(bool logging_on)
{
    udpBinaryDatagramLogging = logging_on;
}

void InputErrorLogger::setDirPath(QString dir_path)
{
    // The base repoints only the port logs, so the two datagram logs follow here.
    MessageLogger::setDirPath(dir_path);
    udpNmeaRecorder->setFilePath(dir_path + udpNmeaFileName);
    udpBinaryRecorder->setFilePath(dir_path + udpBinaryFileName);
}
