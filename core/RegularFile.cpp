#include "core/RegularFile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

bool isSpecial(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return !S_ISREG(status.st_mode);
}

bool open(QFile& file, QIODevice::OpenMode mode, QString* problem)
{
    // Checked before opening, so that neither a FIFO (whose open would wait for its other end) nor a device is
    // ever opened; a file on a storage device does not change between this check and the open below.
    if (isSpecial(file.fileName())) {
        if (problem)
            *problem = QStringLiteral("not a regular file");
        return false;
    }
    if (!file.open(mode)) {
        if (problem)
            *problem = file.errorString();
        return false;
    }
    // And again on the open handle, for a name that was replaced in the meantime.
    struct stat status;
    if (::fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode)) {
        file.close();
        if (problem)
            *problem = QStringLiteral("not a regular file");
        return false;
    }
    return true;
}

} // namespace RegularFile
