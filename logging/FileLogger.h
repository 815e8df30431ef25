#ifndef FILELOGGER_H
#define FILELOGGER_H

#include <QObject>
#include <QString>
#include <QStringList>

// Copies files into a folder of the logging device (device path + inter-device path) and removes the source
// after a delay. A name already taken there gets "_1", "_2", … before its suffix, so no copy replaces
// another. A copy that was asked for and failed keeps its source, for a copy by hand, and is reported with a
// warning; a copy asked for while the device has no logging space is reported before its source goes.
// Nothing copies a kept source later, so only the newest keptSourcesAtMost are kept: with a device that
// fails every copy (a stick gone read-only) the older ones go at once, each with the line
//   "Source not copied removed, the newest <n> are kept: <path>"
class FileLogger : public QObject
{
    Q_OBJECT
public:
    // The files of the last print job of both channels: a job writes an echogram and a marks PDF, together
    // about 1.6 MB at the most, so internal storage keeps about 3.2 MB of them at the most.
    static constexpr int keptSourcesAtMost = 4;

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
    // Keeps the source whose copy failed and removes the oldest one beyond keptSourcesAtMost.
    void keepUncopied(const QString& src_path);

    bool loggingPossible;
    QString devicePath;
    QString interDevicePath;
    QString destinationFolder;
    bool loggingOn;
    bool deleteSource;
    int deletionDelay;
    // The sources kept after a failed copy, oldest first.
    QStringList keptUncopied;
};

#endif // FILELOGGER_H
