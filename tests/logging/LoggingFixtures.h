#ifndef LOGGINGFIXTURES_H
#define LOGGINGFIXTURES_H

#include <QAtomicInt>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QTimer>
#include <sys/stat.h>

#include "NamedChild.h"
#include "core/ApplicationClock.h"
#include "core/StorageVolume.h"
#include "logging/CommunicationsLogging.h"

// Small helpers of the logging tests: a fixed application clock, whole-file reads and writes, inodes,
// sparse files of a given size, and a volume whose free space the test decides.
namespace LoggingFiles {

inline QDateTime fixedTime(const QDateTime& set = QDateTime())
{
    static QDateTime time;
    if (set.isValid())
        time = set;
    return time;
}
inline QDateTime fixedClock()
{
    return fixedTime();
}
// The application clock stands still at the given UTC time until restored with setSystemUtcClock(nullptr).
inline void fixClock(const QDateTime& utc)
{
    fixedTime(utc);
    setSystemUtcClock(&fixedClock);
}

// The application clock standing still at the given UTC time for the life of the object (a member of the test
// object holds it for the whole program), then the computer's clock again.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime& utc) { fixClock(utc); }
    ~FixedClock() { setSystemUtcClock(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

inline QByteArray read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

inline bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline qulonglong inode(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qulonglong(info.st_ino) : 0;
}

// A file of the given size that takes no room on the disk.
inline bool sparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.resize(size);
}

inline qint64 treeSize(const QString& folder)
{
    qint64 size = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        size += it.fileInfo().size();
    }
    return size;
}

// The write period of the communications logs runs out: what they hold is written.
inline void periodElapses()
{
    QVERIFY(QMetaObject::invokeMethod(NAMED_CHILD(QTimer, CommunicationsLogging::instance(), "writeTimer"), "timeout"));
}

} // namespace LoggingFiles

// Counts the warnings that begin with a text while it exists; every message still reaches the handler
// that was installed before (the test framework's, which checks expected messages).
class WarningCounter
{
public:
    explicit WarningCounter(const QString& prefix)
    {
        self() = this;
        this->prefix = prefix;
        previous = qInstallMessageHandler(&WarningCounter::handle);
    }
    ~WarningCounter()
    {
        qInstallMessageHandler(previous);
        self() = nullptr;
    }
    int count() const { return counted.loadAcquire(); }

private:
    static WarningCounter*& self()
    {
        static WarningCounter* current = nullptr;
        return current;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        WarningCounter* counter = self();
        if (counter) {
            if (type == QtWarningMsg && message.startsWith(counter->prefix))
                counter->counted.fetchAndAddOrdered(1);
            if (counter->previous)
                counter->previous(type, context, message);
        }
    }

    QString prefix;
    QtMessageHandler previous = nullptr;
    QAtomicInt counted{0};
};

// A volume whose available bytes start at a given figure and grow by the size of whatever is deleted below
// the watched folder. Counts its checks (one validity question per check) and notes the threads that ask.
// The n-th check finds the volume valid as validity[n] says (as `valid` beyond the list). With hold set,
// each check waits in its validity question until the test releases it.
class FakeStorageVolume : public StorageVolume
{
public:
    FakeStorageVolume(const QString& watchedFolder, qint64 available, bool valid = true)
        : watched(watchedFolder)
        , startAvailable(available)
        , valid(valid)
    {
        startSize = LoggingFiles::treeSize(watched);
        current = available;
        lastValid = valid;
    }

    void setPath(const QString& path) override { measuredPath = path; }
    bool isValidAndReady() const override
    {
        const int n = checks.fetchAndAddOrdered(1);
        lastThread = QThread::currentThread();
        entered.release();
        if (hold)
            held.acquire();
        lastValid = n < validity.size() ? validity.at(n) : valid;
        return lastValid;
    }
    qint64 bytesAvailable() const override { return lastValid ? current : -1; }
    void refresh() override { current = startAvailable + startSize - LoggingFiles::treeSize(watched); }

    // Lets one held check go on.
    void release() { held.release(); }

    QString watched;
    qint64 startAvailable;
    qint64 startSize = 0;
    qint64 current = 0;
    bool valid;
    QList<bool> validity;
    mutable bool lastValid = true;
    bool hold = false;
    QString measuredPath;
    mutable QAtomicInt checks{0};
    mutable QThread* lastThread = nullptr;
    mutable QSemaphore held;
    mutable QSemaphore entered;
};

#endif // LOGGINGFIXTURES_H
