#ifndef ECHOSOUNDERDATALOGGER_H
#define ECHOSOUNDERDATALOGGER_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

#include "core/WholeRecordAppender.h"

// Writes every raw ping it is handed into numbered pairs of binary files (one per channel) directly in the
// raw-data folder of the logging device, with the side file "info" holding the pair counters.
//
// One record, little-endian:
// | 28 u16 | time of day s u32 | depth dm u16 | noise u16 | start index u16 | min SNR s16 | 4 5 5 5 u32 | N u16 | N samples |
// "info", big-endian: | file count i32 | newest number i32 | oldest number i32 |
// A ping whose sample block is longer than the count holds (65535 bytes) is dropped, said as a record that
// could not be written whole is.
//
// Lives on its own thread; every slot is invoked queued. The folder must be an absolute path: any other
// folder leaves the logger idle.
class EchosounderDataLogger : public QObject
{
    Q_OBJECT
public:
    EchosounderDataLogger(QString folder, int fileSizeFactor, QObject* parent = nullptr);
    ~EchosounderDataLogger() override;

    // The record header of one per-ping information text, up to and without the sample count.
    static QByteArray buildRecordHeader(const QString& info);

public slots:
    void receivedDataForLogging(QByteArray raw_buffer, QString info, int channel);
    void startStopLogging(bool logging_on);
    void setDeviceInfo(bool is_logging_possible, QString path);
    void fileImportanceChanged(int v);

private:
    // Counters that are not credible, or a FIFO or a device in place of "info", are rebuilt from the
    // raw-data files in the folder (rebuildCounters).
    void readInfoFile();
    bool credibleCounters(qint32 count, qint32 newest, qint32 oldest) const;
    void rebuildCounters();
    void writeInfoFile();
    void removeStaleRawFiles();
    void logSensorData(const QByteArray& raw_buffer, const QString& info, int channel);
    void changeFile();
    void closeFiles();
    void createNewFiles();
    void renameWithImportancePrefix(const QString& path) const;
    void deleteOldestFiles();
    QString rawFileName(const QString& channel, const QString& number, const QString& time) const;
    QString infoFilePath() const;

    QString folder;
    bool folderAccepted = false;
    std::unique_ptr<RegularFile> ch1File;
    std::unique_ptr<RegularFile> ch2File;
    qint64 maxFileSize;
    const int maxFilesPerChannel = 99999;
    qint32 fileCount = 0;
    qint32 newestNumber = -1;
    qint32 oldestNumber = 0;
    bool loggingOn = false;
    bool deviceKnown = false;
    int fileImportance = 0;
    // The file of that channel of the open pair is a FIFO or a device: its records are dropped.
    bool refusedFile[2] = {false, false};
    // Each channel's records go to its file whole or not at all.
    WholeRecordAppender appenders[2];
};

#endif // ECHOSOUNDERDATALOGGER_H
