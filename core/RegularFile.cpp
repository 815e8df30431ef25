/*
 * Opens a file by name once and keeps it only if its descriptor proves to be a regular file, then
 * hands that descriptor to a QFile. Nothing is truncated before that check. Copying opens the
 * source the same way and leaves the writing to WholeFileSave.
 */
#include "core/RegularFile.h"

#include "core/WholeFileSave.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Opening = RegularFile::Opening;
using Links = RegularFile::Links;

int openFlags(QIODevice::OpenMode mode, Links links)
{
    // O_NONBLOCK keeps the open from waiting for a FIFO's other end, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // Both bits are tested first: ReadWrite contains WriteOnly, so the next test alone would open
    // it for writing only.
    if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        flags |= O_RDWR;
    else if (mode & QIODevice::WriteOnly)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (mode & QIODevice::WriteOnly) {
        if (mode & QIODevice::NewOnly)
            flags |= O_CREAT | O_EXCL;
        else if (!(mode & QIODevice::ExistingOnly))
            flags |= O_CREAT;
    }
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    // This covers the last part of the path only; links among the folders above it are still
    // followed.
    if (links == Links::Refused)
        flags |= O_NOFOLLOW;
    return flags;
}

Opening refused(Opening reason, QString* problem)
{
    if (problem)
        *problem = reason == Opening::SymbolicLink ? QStringLiteral("a symbolic link") : QStringLiteral("not a regular file");
    return reason;
}

Opening failed(int error, QString* problem)
{
    if (problem)
        *problem = qt_error_string(error);
    return Opening::Failed;
}
} // namespace

RegularFile::RegularFile(const QString& name)
    : name(name)
    , file(name)
{
}

bool RegularFile::isSpecial(const QString& path)
{
    struct stat status;
    // stat follows links, so a link to a regular file is not special; a failure of any kind also
    // gives false.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return !S_ISREG(status.st_mode);
}

RegularFile::Opening RegularFile::open(QIODevice::OpenMode mode, Links links, QString* problem)
{
    if (file.isOpen())
        return failed(EBUSY, problem);
    // Append alone would otherwise be opened with O_RDONLY. With the added bit it becomes
    // O_WRONLY, O_CREAT and O_APPEND.
    if (mode & QIODevice::Append)
        mode |= QIODevice::WriteOnly;
    // As QFile does: writing alone starts the file afresh.
    const bool truncate = (mode & QIODevice::Truncate)
        || ((mode & QIODevice::WriteOnly) && !(mode & (QIODevice::ReadOnly | QIODevice::Append | QIODevice::NewOnly)));

    int descriptor;
    do
        descriptor = ::open(QFile::encodeName(name).constData(), openFlags(mode, links), 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // Saved at once, as later calls may change errno.
        const int error = errno;
        // A link where links are refused; a FIFO without a reader, a device without its driver, a socket, a
        // folder opened to write.
        if (error == ELOOP && links == Links::Refused)
            return refused(Opening::SymbolicLink, problem);
        if (error == ENXIO || error == ENODEV || error == EISDIR || error == EOPNOTSUPP)
            return refused(Opening::NotRegular, problem);
        return failed(error, problem);
    }
    struct stat status;
    // Asks the descriptor, not the name, which may point elsewhere by now. A failed fstat is
    // refused as well.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return refused(Opening::NotRegular, problem);
    }
    // The file is known to be regular here, so blocking mode returns for the later reads and
    // writes, and truncation waits until now instead of using O_TRUNC in the open.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 || (truncate && ::ftruncate(descriptor, 0) != 0)) {
        const int error = errno;
        ::close(descriptor);
        return failed(error, problem);
    }
    // Truncate, NewOnly and ExistingOnly have done their part above and are left out; QFile gets
    // only what governs reading and writing.
    const QIODevice::OpenMode handed = mode & (QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered);
    // Once handed over, the descriptor is the QFile's, closed with it even when the hand-over fails.
    if (!file.open(descriptor, handed, QFileDevice::AutoCloseHandle)) {
        if (problem)
            *problem = file.errorString();
        return Opening::Failed;
    }
    return Opening::Opened;
}

RegularFile::Opening RegularFile::copy(const QString& source, const QString& destination, QString* problem)
{
    RegularFile from(source);
    const Opening opening = from.open(QIODevice::ReadOnly, Links::Followed, problem);
    if (opening != Opening::Opened)
        return opening;
    // The copy reads from the descriptor already examined, and the source closes when this
    // returns.
    return WholeFileSave::copy(from.file, destination, problem) ? Opening::Opened : Opening::Failed;
}

void RegularFile::close()
{
    file.close();
}

bool RegularFile::isOpen() const
{
    return file.isOpen();
}

QString RegularFile::fileName() const
{
    return name;
}

QFile& RegularFile::device()
{
    // Closed, the file gets back the name that Qt forgot when it was handed the descriptor.
    if (!file.isOpen() && file.fileName() != name)
        file.setFileName(name);
    return file;
}
