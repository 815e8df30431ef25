#include "core/VolumeFileNodes.h"

#include <QFile>

#include <sys/statvfs.h>

qint64 VolumeFileNodes::available(const QString& path)
{
    struct statvfs volume;
    if (::statvfs(QFile::encodeName(path).constData(), &volume) != 0)
        return -1;
    // A file system that does not count them reports no nodes at all.
    if (volume.f_files == 0)
        return -1;
    return qint64(volume.f_favail);
}
