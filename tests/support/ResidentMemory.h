#ifndef RESIDENTMEMORY_H
#define RESIDENTMEMORY_H

#include <QByteArray>
#include <QFile>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime keeps its own count of the heap in use.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// A figure in kB of /proc/<process>/status (Linux), as "VmRSS"; 0 where unknown, also once it has ended.
inline qint64 statusKb(const QString& process, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Resident memory of a process in kB (VmRSS).
inline qint64 residentKb(const QString& process = QStringLiteral("self"))
{
    return statusKb(process, "VmRSS");
}

// Private memory of a process in kB: its own pages, without the pages it shares with others from the files of
// its program and libraries (RssAnon).
inline qint64 privateKb(const QString& process = QStringLiteral("self"))
{
    return statusKb(process, "RssAnon");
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
