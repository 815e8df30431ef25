#ifndef FILELOGGER_H
#define FILELOGGER_H

#include <QObject>
#include <QString>

// Copies files into a folder of the logging device (device path + inter-device path) and removes the source
// after a delay. A name already taken there gets "_1", "_2", … before its suffix, so no copy replaces
// another. A copy that was asked for and failed keeps its source and is reported with a warning; a copy
// asked for while the device has no logging space is reported before its source goes.
class FileLogger : public QObject
{
    Q_OBJECT
public:
    FileLogger(bool logging_possible, const QString& device_path, const QString& inter_device_path,
               bool logging_on, bool delete_source, int deletion_delay_ms, QObject* parent = nullptr);

    QString getDestinationFolder() const { return destinationFolder; }

public slots:
    void processFile(QString src_path, bool log_file);
    void processFile(QString src_path);
    // The signature of the logging device information: (logging space available, -, log folder).
    void setDevice(bool logging_space_available, bool, QString dev_path);
    void setInterDevicePath(QString path);
    void setLoggingOn(bool logging_on);
    void setLoggingPossible(bool is_present);

private:
    void updateDestinationFolder();
    // The destination file of the name: the name itself, or the first free numbered variant.
    QString freeDestination(const QString& file_name) const;
    void removeLater(const QString& src_path);

    bool loggingPossible;
    QString devicePath;
    QString interDevicePath;
    QString destinationFolder;
    bool loggingOn;
    bool deleteSource;
    int deletionDelay;
};

#endif // FILELOGGER_H
