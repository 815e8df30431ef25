#include "core/WholeFileSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FolderMaker.h"

namespace {
using Outcome = WholeFileSave::Outcome;

Outcome failed(Outcome outcome, const QString& reason, QString* problem)
{
    if (problem)
        *problem = reason;
    return outcome;
}

// Writes the content whole to an unbuffered file: each write reports what reached the file, and one that
// falls short (a full disk, a file-size limit) is followed by one that names the cause.
bool writeWhole(QFileDevice& file, const QByteArray& content)
{
    qint64 written = 0;
    while (written < content.size()) {
        const qint64 count = file.write(content.constData() + written, content.size() - written);
        if (count <= 0)
            break;
        written += count;
    }
    return written == content.size() && file.flush() && file.error() == QFileDevice::NoError;
}

// The content goes to "<path>.new" beside the file, which then takes the file's name; a failed step removes it.
// Only the program writes its own files, one write at a time, so the one name serves. Whatever is found under
// it (one left by an ending in the middle of a write, a link or a FIFO planted there) is removed, not followed:
// the file is made anew.
Outcome saveBySystem(const QString& path, const QByteArray& content, QString* problem)
{
    const QString temporary = path + QStringLiteral(".new");
    ::unlink(QFile::encodeName(temporary).constData());
    RegularFile file(temporary);
    QString reason;
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, RegularFile::Links::Refused,
                  &reason)
        != RegularFile::Opening::Opened)
        return failed(Outcome::OpenFailed, FolderMaker::reasonFor(path, reason), problem);
    bool whole = writeWhole(file.device(), content);
    reason = file.device().errorString();
    file.close();
    if (whole && file.device().error() != QFileDevice::NoError) {
        whole = false;
        reason = file.device().errorString();
    }
    if (whole && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        whole = false;
        reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (whole)
        return Outcome::Saved;
    QFile::remove(temporary);
    return failed(Outcome::WriteFailed, reason, problem);
}

bool isSymbolicLink(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}
} // namespace

WholeFileSave::Outcome WholeFileSave::save(const QString& path, const QByteArray& content, RegularFile::Links links,
                                           QString* problem, Sync sync)
{
    if (links == RegularFile::Links::Refused && isSymbolicLink(path))
        return failed(Outcome::SymbolicLink, QStringLiteral("a symbolic link"), problem);
    // A folder in the file's place fails the open below.
    if (RegularFile::isSpecial(path) && !QFileInfo(path).isDir())
        return failed(Outcome::NotRegular, QStringLiteral("not a regular file"), problem);
    if (sync == Sync::ByTheSystem)
        return saveBySystem(path, content, problem);

    QSaveFile file(path);
    // Unbuffered, each write reports what reached the file: a buffered write that fails is known only at a
    // flush, and the commit that follows would replace the file with what got through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(Outcome::OpenFailed, FolderMaker::reasonFor(path, file.errorString()), problem);
    if (!writeWhole(file, content)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(Outcome::WriteFailed, reason, problem);
    }
    if (!file.commit())
        return failed(Outcome::WriteFailed, file.errorString(), problem);
    return Outcome::Saved;
}
