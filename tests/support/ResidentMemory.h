#ifndef RESIDENTMEMORY_H
#define RESIDENTMEMORY_H

#include <QByteArray>
#include <QFile>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime keeps its own count of the heap in use.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Resident memory of a process in kB (VmRSS of /proc/<process>/status, Linux); 0 where unknown, also once it has
// ended.
inline qint64 residentKb(const QString& process = QStringLiteral("self"))
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Bytes of the heap in use (under the address sanitizer, its allocator's count).
inline qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

#endif // RESIDENTMEMORY_H
