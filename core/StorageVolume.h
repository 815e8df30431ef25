#ifndef STORAGEVOLUME_H
#define STORAGEVOLUME_H

#include <QStorageInfo>
#include <QString>

// The free space of the volume that holds a folder, as the disk check sees it.
class StorageVolume
{
public:
    // Bytes that the writers of a storage device keep free on it: the disk check of the logging device (besides
    // its raw-data allowance), and the other writers of the device that received input can drive (stored setups).
    static constexpr qint64 keptFreeBytes = 20000000;

    virtual ~StorageVolume() = default;

    // Measures the volume that holds the path (an existing file or folder).
    virtual void setPath(const QString& path) = 0;
    virtual bool isValidAndReady() const = 0;
    // Bytes the user may still write; -1 when the volume is not valid.
    virtual qint64 bytesAvailable() const = 0;
    virtual void refresh() = 0;
};

// The operating system's view of the volume.
class SystemStorageVolume : public StorageVolume
{
public:
    void setPath(const QString& path) override { info.setPath(path); }
    bool isValidAndReady() const override { return info.isValid() && info.isReady(); }
    qint64 bytesAvailable() const override { return info.bytesAvailable(); }
    void refresh() override { info.refresh(); }

private:
    QStorageInfo info{QStorageInfo::root()};
};

#endif // STORAGEVOLUME_H
