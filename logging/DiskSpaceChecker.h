#ifndef DISKSPACECHECKER_H
#define DISKSPACECHECKER_H

#include <QDir>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class StorageVolume;

// Decides on request whether there is room for logging, and makes room when it may. It keeps free the
// minimum bytes plus the part of the raw echo-data allowance the raw data do not use yet; when that is short
// it deletes log folders ("Log_n" + number + "_utc" + time) inside the logs folder, lowest number first,
// until it holds. Only a real folder of that name, directly in an absolute path ending in "/Logs", is ever
// deleted; links, hidden folders and anything else stay. Deletion goes on while it is allowed, or while the
// unused allowance is not zero. Lives on a thread of its own; every slot is called queued.
class DiskSpaceChecker : public QObject
{
    Q_OBJECT
public:
    explicit DiskSpaceChecker(QObject* parent = nullptr);
    DiskSpaceChecker(const QString& path, bool delete_data_if_full, int free_bytes_min, QDir::Filters filters,
                     QDir::SortFlags sort_flags, QObject* parent = nullptr);
    ~DiskSpaceChecker() override;

    // Replaces the measured volume (the operating system's by default); taken over.
    void setVolume(StorageVolume* volume);

public slots:
    void setPath(QString path);
    void setDeleteDataIfFull(bool del);
    void setRawDataReservedBytesMax(qlonglong size);
    void setRawDataPath(QString path);
    void setFreeBytesMin(qlonglong min);
    void setFilters(QDir::Filters filters);
    void setSortFlags(QDir::SortFlags sort_flags);
    // One check, ending in exactly one diskFullSig.
    void checkDisk();
    // Bytes of all files below the path; links to folders are not followed.
    qlonglong getFolderSize(QString path);
    // Per path: bytes available − minimum − the unused raw-data allowance of the matching raw-data folder,
    // or -1 for an unusable volume.
    void calculateAvailableBytes(QStringList paths, QStringList raw_data_paths);

signals:
    void diskFullSig(bool is_disk_full, bool is_reserved_space_available);
    void availableBytesCalculated(QList<qint64> bytes);

private:
    // The log folders that may go, oldest first.
    QStringList deletionCandidates() const;
    void measure(const QString& path);

    QString path;
    bool deleteDataIfFull = false;
    qint64 freeBytesMin = 0;
    QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
    QDir::SortFlags sortFlags = QDir::Name;
    qint64 rawDataReservedBytesMax = 0;
    QString rawDataPath;
    std::unique_ptr<StorageVolume> volume;
};

#endif // DISKSPACECHECKER_H
