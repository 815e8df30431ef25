#include "core/StandardErrorFallback.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

StandardErrorFallback::StandardErrorFallback()
{
    struct stat status = {};
    if (::fstat(STDERR_FILENO, &status) != 0)
        return;
    socket = S_ISSOCK(status.st_mode);
    descriptor = STDERR_FILENO;
    if (!S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode))
        return;
    // Opened non-blocking, a pipe that nobody reads any more refuses at once instead of waiting for a reader.
    reopened = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    descriptor = reopened;
    // Not to be opened anew (no descriptor left, no /proc): standard error itself, non-blocking for the moment.
    const int flags = reopened < 0 && errno != ENXIO ? ::fcntl(STDERR_FILENO, F_GETFL) : -1;
    if (flags >= 0 && ::fcntl(STDERR_FILENO, F_SETFL, flags | O_NONBLOCK) == 0) {
        descriptor = STDERR_FILENO;
        restoredFlags = flags;
    }
    // A chunk that a pipe takes is taken whole.
    int unread = 0;
    const int size = S_ISFIFO(status.st_mode) && descriptor >= 0 ? ::fcntl(descriptor, F_GETPIPE_SZ) : -1;
    if (size > 0 && ::ioctl(descriptor, FIONREAD, &unread) == 0)
        room = qint64(size) - unread;
}

StandardErrorFallback::~StandardErrorFallback()
{
    if (reopened >= 0)
        ::close(reopened);
    if (restoredFlags >= 0)
        ::fcntl(STDERR_FILENO, F_SETFL, restoredFlags);
}

bool StandardErrorFallback::write(const char* data, std::size_t size, qint64 reserve, bool* cut)
{
    *cut = false;
    if (descriptor < 0 || (room >= 0 && qint64(size) + reserve > room))
        return false;
    ssize_t count = -1;
    do
        count = socket ? ::send(descriptor, data, size, MSG_DONTWAIT | MSG_NOSIGNAL) : ::write(descriptor, data, size);
    while (count < 0 && errno == EINTR);
    if (count > 0 && room >= 0)
        room -= count;
    *cut = count > 0 && std::size_t(count) < size;
    return count >= 0 && std::size_t(count) == size;
}

void StandardErrorFallback::writeCounted(const QByteArray& lines, quint64 dropped, const QByteArray& cause)
{
    StandardErrorFallback standardError;
    const quint64 lineCount = quint64(lines.count('\n'));
    // Room for the count, however many it counts.
    const qint64 reserve = lostLine(cause, lineCount + dropped).size() + 1;
    quint64 written = 0;
    bool cut = false;
    for (int at = 0; at < lines.size() && !cut;) {
        const int lineEnd = lines.indexOf('\n', at);
        const int size = (lineEnd < 0 ? lines.size() : lineEnd + 1) - at;
        if (!standardError.write(lines.constData() + at, std::size_t(size), reserve, &cut))
            break;
        ++written;
        at += size;
    }
    // A line cut short ends before the count.
    const QByteArray last = QByteArray(cut ? "\n" : "") + lostLine(cause, lineCount - written + dropped);
    standardError.write(last.constData(), std::size_t(last.size()), 0, &cut);
}

QByteArray StandardErrorFallback::lostLine(const QByteArray& cause, quint64 count)
{
    return "No writer for the ending's last lines (" + cause + "): " + QByteArray::number(count) + " lines lost\n";
}
