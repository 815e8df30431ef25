/*
 * Takes an exclusive lock on a folder, trying again until a deadline, and words the message for a
 * start that did not get it. take() opens the folder once and keeps the descriptor, which holder()
 * then uses to find the device and inode to look up in the locks listing. line() draws on the text
 * take() left in failure, or on holder(), depending on the outcome it is given.
 */
#include "core/WorkingFolderLock.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/PlatformLayer.h"

namespace {
const qint64 nsPerMs = 1000000;

// The monotonic clock is not moved by setting the system time, so a wait keeps its length when the
// date is corrected.
qint64 monotonicNs()
{
    struct timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 * nsPerMs + now.tv_nsec;
}

// At most a second.
void pause(qint64 ns)
{
    struct timespec interval = {0, long(ns)};
    // A signal that cuts the pause short only makes the next try come sooner.
    ::nanosleep(&interval, nullptr);
}
}

WorkingFolderLock::WorkingFolderLock(const QString& folder)
    : folder(folder)
{
}

WorkingFolderLock::~WorkingFolderLock()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

WorkingFolderLock::Outcome WorkingFolderLock::take(int waitMs)
{
    // After HeldByAnother the folder stays open, and another take() goes straight to locking.
    if (descriptor < 0) {
        descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            failure = QStringLiteral("not opened: ") + QString::fromLocal8Bit(std::strerror(errno));
            return Outcome::NotTaken;
        }
    }
    // The product is 64 bits wide because nsPerMs is: 5000 ms make 5000000000 ns, too many for a
    // 32-bit int.
    const qint64 end = monotonicNs() + waitMs * nsPerMs;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return Outcome::Taken;
        // Only a lock held elsewhere or a signal is worth another try; any other error ends the
        // wait at once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            failure = QStringLiteral("not locked: ") + QString::fromLocal8Bit(std::strerror(errno));
            return Outcome::NotTaken;
        }
        const qint64 left = end - monotonicNs();
        if (left <= 0)
            return Outcome::HeldByAnother;
        // The last pause is shortened to the time left: with 7 ms to go it lasts 7 ms instead of
        // 20, and one more try follows it.
        pause(qMin<qint64>(left, retryMs * nsPerMs));
    }
}

qint64 WorkingFolderLock::holder() const
{
    struct stat status = {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
        return 0;
    QFile listing(PlatformLayer::path(QStringLiteral("/proc/locks")));
    if (!listing.open(QIODevice::ReadOnly))
        return 0;
    return holderIn(listing.readAll(), major(status.st_dev), minor(status.st_dev), quint64(status.st_ino));
}

QString WorkingFolderLock::line(Outcome outcome, int waitedMs) const
{
    const QString path = QDir(folder).absolutePath();
    if (outcome == Outcome::NotTaken)
        return QStringLiteral("Working folder not locked, a second instance would run beside this one: %1: %2")
            .arg(path, failure);
    // Looked up only now, after the wait, so 0 is possible when the holder has ended meanwhile.
    const qint64 process = holder();
    return QStringLiteral("Not started: another instance of the program runs in the working folder %1 (%2), "
                          "still after %3 ms")
        .arg(path,
             process > 0 ? QStringLiteral("process %1").arg(process) : QStringLiteral("its process not known"))
        .arg(waitedMs);
}

qint64 WorkingFolderLock::holderIn(const QByteArray& listing, quint32 major, quint32 minor, quint64 inode)
{
    // "1: FLOCK  ADVISORY  WRITE 4711 fd:01:1234567 0 EOF": the device's numbers in hexadecimal, the inode's in
    // decimal, the process just before them.
    const QByteArray file = QByteArray::number(major, 16).rightJustified(2, '0') + ':'
        + QByteArray::number(minor, 16).rightJustified(2, '0') + ':' + QByteArray::number(inode);
    for (const QByteArray& entry : listing.split('\n')) {
        // The listing pads its columns with several spaces; simplified() makes them one, so that
        // no empty fields shift the positions.
        const QList<QByteArray> fields = entry.simplified().split(' ');
        if (fields.value(1) == "->")
            continue;
        const int at = fields.indexOf(file);
        // Covers both a file not found (-1) and one in the first field, which has no field before
        // it to read the process from.
        if (at < 1)
            continue;
        bool isNumber = false;
        const qint64 process = fields.at(at - 1).toLongLong(&isNumber);
        if (isNumber && process > 0)
            return process;
    }
    return 0;
}
