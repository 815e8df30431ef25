#include "core/WholeFileSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include "core/FolderMaker.h"

namespace {
using Outcome = WholeFileSave::Outcome;

Outcome failed(Outcome outcome, const QString& reason, QString* problem)
{
    if (problem)
        *problem = reason;
    return outcome;
}

bool isSymbolicLink(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}
} // namespace

WholeFileSave::Outcome WholeFileSave::save(const QString& path, const QByteArray& content, RegularFile::Links links,
                                           QString* problem)
{
    if (links == RegularFile::Links::Refused && isSymbolicLink(path))
        return failed(Outcome::SymbolicLink, QStringLiteral("a symbolic link"), problem);
    // A folder in the file's place fails the open below.
    if (RegularFile::isSpecial(path) && !QFileInfo(path).isDir())
        return failed(Outcome::NotRegular, QStringLiteral("not a regular file"), problem);

    QSaveFile file(path);
    // Unbuffered, each write reports what reached the file: a buffered write that fails is known only at a
    // flush, and the commit that follows would replace the file with what got through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(Outcome::OpenFailed, FolderMaker::reasonFor(path, file.errorString()), problem);
    qint64 written = 0;
    while (written < content.size()) {
        const qint64 count = file.write(content.constData() + written, content.size() - written);
        if (count <= 0)
            break;
        written += count;
    }
    if (written < content.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(Outcome::WriteFailed, reason, problem);
    }
    if (!file.commit())
        return failed(Outcome::WriteFailed, file.errorString(), problem);
    return Outcome::Saved;
}
