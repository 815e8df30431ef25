#ifndef LONGTERMLOGGER_H
#define LONGTERMLOGGER_H

#include <QList>
#include <QObject>
#include <QString>

#include "logging/BasicHistoryPoint.h"
#include "logging/HistoryFileHeader.h"

// Writes each long-term batch of one channel as a history file
// "<device path>/HDX_Long_Term_History/Ch<n>/HDX_History" + header file name, on a thread of the global pool.
// The number the next file gets is kept in "<storage>/HDX_Long_Term_History/Newest_File_Number_Ch<n>"
// (one big-endian 32-bit integer, replaced atomically).
class LongTermLogger : public QObject
{
    Q_OBJECT
public:
    LongTermLogger(int channel, bool loggingPossible, const QString& devicePath, bool recordingOn,
                   const QString& storagePath, QObject* parent = nullptr);

    // Copies the channel's history file and its "_short" companion under new numbers, with "_OL" at the end.
    void copyShortHistoryFiles(const QString& path);
    quint32 newestFileNumber() const { return newestNumber; }
    QString directoryPath() const { return dirPath; }

public slots:
    void recordToFile(QList<BasicHistoryPoint> points);
    void setDevice(bool logging_possible, bool, QString dev_path);
    void setLoggingPossible(bool is_possible);
    void setRecordingOn(bool recording_on) { recordingOn = recording_on; }

signals:
    void newOrdinalNumber(uint num);

private:
    void makeDeviceFolders();
    void rebuildPaths();
    void saveNumberFile();
    QString nameFromHeaderOf(const QString& path) const;

    bool loggingPossible;
    bool recordingOn;
    QString devicePath;
    QString longTermFolderName;
    QString channelFolderName;
    QString filePrefix;
    quint32 channel;
    HistoryFileHeader header;
    QString baseFileName;
    QString dirPath;
    quint32 newestNumber = 0;
    QString numberFilePath;
};

#endif // LONGTERMLOGGER_H
