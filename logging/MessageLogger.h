#ifndef MESSAGELOGGER_H
#define MESSAGELOGGER_H

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include "comms/Port.h"

class BufferedRecorder;

// One rolling log per NMEA port ("NMEA_1.txt", "NMEA_2.txt", "NMEA_3.txt", "NMEA_UDP.txt") in one folder,
// each record a sentence as passed. The additional serial ports have no file and are never logged.
// The owner decides when the logs reach the disk (writeToFiles, flushToFiles).
class MessageLogger : public QObject
{
    Q_OBJECT
public:
    // dir_path is a prefix of the file names, so it ends with a folder separator (or is empty).
    MessageLogger(const QString& dir_path, int max_records, QObject* parent = nullptr);
    ~MessageLogger() override;

public slots:
    void logMessageToFile(Port port, QString msg);
    void writeToFiles();
    void flushToFiles();
    void setPortLogging(Port port, bool logging_on);
    // Deletes stale files in the new folder and points every log there; nothing is read from it.
    virtual void setDirPath(QString dir_path);

protected:
    // The log of a port that is logged and switched on, else null.
    BufferedRecorder* enabledRecorder(Port port) const;
    // Logs of this logger beyond the port logs, written and flushed after them in this order.
    void addRecorder(BufferedRecorder* recorder);

private:
    QMap<Port, QString> fileNames;
    QMap<Port, BufferedRecorder*> recorders;
    QMap<Port, bool> portLogging;
    QList<BufferedRecorder*> writeOrder;
};

#endif // MESSAGELOGGER_H
