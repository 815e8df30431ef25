#ifndef RECORDEDFILESTEPS_H
#define RECORDEDFILESTEPS_H

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include "core/FileSystemSteps.h"

// While the object lives, the steps by which files and folders take their places are the real ones, and each
// is also recorded, one line a step, with each absolute path below `root` as it is below it, any other with
// its last part, a relative one as it is: "make a.txt~", "mode a.txt~ 640",
// "write a.txt~", "sync a.txt~", "rename a.txt~ a.txt" (over what is there; "move" when nothing may be), "sync
// a.txt", "sync folder f", "remove a.txt~". A temporary file is named after the file it is made for, with "~";
// writes of one file in a row are one line. The file systems count as keeping no order of data and renames
// (as vfat), unless `renameKeepsData` is set.
class RecordedFileSteps : public FileSystemSteps
{
public:
    explicit RecordedFileSteps(bool renameKeepsData = false, const QString& root = QString())
        : keepsData(renameKeepsData)
        , root(QFile::encodeName(root.isEmpty() ? QString() : QDir::cleanPath(root) + '/'))
    {
        FileSystemSteps::setCurrent(this);
    }
    ~RecordedFileSteps() override { FileSystemSteps::setCurrent(nullptr); }
    RecordedFileSteps(const RecordedFileSteps&) = delete;
    RecordedFileSteps& operator=(const RecordedFileSteps&) = delete;

    // The steps of a file saved to the disk whole, by the names they are recorded with: written beside, synced,
    // renamed, synced under its new name, and its folder synced.
    static QStringList savedToDisk(const QString& file, const QString& folder)
    {
        const QString beside = file + '~';
        return {"make " + beside, "write " + beside, "sync " + beside, "rename " + beside + ' ' + file, "sync " + file,
                "sync folder " + folder};
    }

    QStringList steps() const
    {
        QMutexLocker lock(&mutex);
        return recorded;
    }
    void clear()
    {
        QMutexLocker lock(&mutex);
        recorded.clear();
    }

    int makeTemporary(QByteArray& pattern) override
    {
        const QByteArray made = pattern.left(pattern.size() - 7);
        const int descriptor = FileSystemSteps::makeTemporary(pattern);
        QMutexLocker lock(&mutex);
        temporaries.append({pattern, made + '~'});
        record("make " + name(pattern));
        return descriptor;
    }
    bool keepMode(int descriptor, const QByteArray& path, unsigned mode) override
    {
        record("mode " + name(path) + ' ' + QByteArray::number(mode, 8));
        return FileSystemSteps::keepMode(descriptor, path, mode);
    }
    bool write(QFileDevice& file, const QByteArray& path, const QByteArray& content) override
    {
        const QByteArray line = "write " + name(path);
        if (steps().value(steps().size() - 1) != QString::fromUtf8(line))
            record(line);
        return FileSystemSteps::write(file, path, content);
    }
    bool sync(int descriptor, const QByteArray& path) override
    {
        record("sync " + name(path));
        return FileSystemSteps::sync(descriptor, path);
    }
    bool rename(const QByteArray& from, const QByteArray& to, bool replace) override
    {
        record((replace ? "rename " : "move ") + name(from) + ' ' + name(to));
        return FileSystemSteps::rename(from, to, replace);
    }
    bool syncFolder(const QByteArray& path) override
    {
        record("sync folder " + name(path));
        return FileSystemSteps::syncFolder(path);
    }
    bool renameKeepsData(const QByteArray&) override { return keepsData; }
    void remove(const QByteArray& path) override
    {
        record("remove " + name(path));
        FileSystemSteps::remove(path);
    }

private:
    struct Temporary {
        QByteArray path;
        QByteArray shown;
    };

    QByteArray name(const QByteArray& path) const
    {
        QMutexLocker lock(&mutex);
        QByteArray shown = path;
        for (const Temporary& temporary : temporaries) {
            if (temporary.path == path)
                shown = temporary.shown;
        }
        if (!root.isEmpty() && (shown + '/').startsWith(root))
            return shown.size() < root.size() ? QByteArray(".") : shown.mid(root.size());
        if (!shown.startsWith('/'))
            return shown.isEmpty() ? QByteArray(".") : shown;
        if (shown == "/")
            return shown;
        return shown.mid(shown.lastIndexOf('/') + 1);
    }
    void record(const QByteArray& line)
    {
        QMutexLocker lock(&mutex);
        recorded.append(QString::fromUtf8(line));
    }

    const bool keepsData;
    const QByteArray root;
    mutable QMutex mutex{QMutex::Recursive};
    QStringList recorded;
    QList<Temporary> temporaries;
};

#endif // RECORDEDFILESTEPS_H
