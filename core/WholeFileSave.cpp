/*
 * Builds new content under a temporary name and lets takeName() give it the final one, so readers
 * of the target name meet either the old file or the complete new one. save() and copy() fill a
 * temporary file themselves, while putInPlace() starts from one already written; move() has no
 * content to write and renames directly. The descriptor stays open across the rename because the
 * same file is synced again afterwards. Each function closes its own descriptor, and failures
 * travel back as a result plus an optional reason text.
 */
#include "core/WholeFileSave.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileSystemSteps.h"
#include "core/FolderMaker.h"

namespace {
using Outcome = WholeFileSave::Outcome;

// Both overloads pass the result through, so a caller can record the reason and return in one
// statement; a null `problem` drops the reason.
Outcome failed(Outcome outcome, const QString& reason, QString* problem)
{
    if (problem)
        *problem = reason;
    return outcome;
}

bool failed(const QString& reason, QString* problem)
{
    if (problem)
        *problem = reason;
    return false;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray folderOf(const QByteArray& path)
{
    // "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".", so there is a folder to sync
    // even for a bare name.
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

bool isSymbolicLink(const QString& path)
{
    // lstat looks at the link itself, so a link that leads nowhere counts too. A path that does
    // not exist gives false.
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A file written under a temporary name, open at `descriptor`, takes the name `target`: synced first, then
// synced again under its new name, then its folder. Without `synced` it is only renamed. The temporary file is
// removed when it does not take the name. The descriptor stays open.
bool takeName(int descriptor, const QByteArray& temporary, const QByteArray& target, bool replace, bool synced,
              QString* problem)
{
    FileSystemSteps& steps = FileSystemSteps::current();
    if (synced && !steps.sync(descriptor, temporary)) {
        // Kept before the removal, which may set errno itself.
        const int error = errno;
        steps.remove(temporary);
        return failed(systemReason(error), problem);
    }
    if (!steps.rename(temporary, target, replace)) {
        const int error = errno;
        steps.remove(temporary);
        return failed(systemReason(error), problem);
    }
    // The temporary name is gone by now, so there is nothing to remove: a failure here leaves the
    // new content under `target` and says only that it may not be on the disk yet.
    if (synced && !(steps.sync(descriptor, target) && steps.syncFolder(folderOf(target))))
        return failed(systemReason(errno), problem);
    return true;
}

// A temporary file beside `target`, open to write; -1 with the reason in `problem`.
int makeBeside(const QByteArray& target, QByteArray* temporary, QString* problem)
{
    *temporary = target + ".XXXXXX";
    // Being in the target's folder keeps the later rename within one file system; rename cannot
    // cross to another.
    const int descriptor = FileSystemSteps::current().makeTemporary(*temporary);
    if (descriptor < 0 && problem)
        *problem = systemReason(errno);
    return descriptor;
}
} // namespace

bool WholeFileSave::writeWhole(QFileDevice& file, const QByteArray& content)
{
    qint64 written = 0;
    // A write may take only part: of 10 bytes, 6 may go first, and the next call offers the
    // remaining 4 from offset 6. Zero or an error ends the loop with `written` short, which makes
    // the result false. Empty content skips the loop and is only flushed.
    while (written < content.size()) {
        const qint64 count = file.write(content.constData() + written, content.size() - written);
        if (count <= 0)
            break;
        written += count;
    }
    // A flush that gets part of what is buffered out tells no reason; the next one writes the rest or says why.
    return written == content.size() && (file.flush() || file.flush());
}

WholeFileSave::Outcome WholeFileSave::save(const QString& path, const QByteArray& content, RegularFile::Links links,
                                           QString* problem, Sync sync)
{
    QString target = path;
    if (isSymbolicLink(path)) {
        if (links == RegularFile::Links::Refused)
            return failed(Outcome::SymbolicLink, QStringLiteral("a symbolic link"), problem);
        const QFileInfo link(path);
        // canonicalFilePath() is empty for a link whose target does not exist, so the link's own
        // text is used then. Renaming over the target instead of `path` keeps the link in place.
        target = link.exists() ? link.canonicalFilePath() : link.symLinkTarget();
    }
    // Checked before a temporary file is made, so these refusals leave nothing to remove.
    if (QFileInfo(target).isDir())
        return failed(Outcome::OpenFailed, systemReason(EISDIR), problem);
    if (RegularFile::isSpecial(target))
        return failed(Outcome::NotRegular, QStringLiteral("not a regular file"), problem);

    const QByteArray name = QFile::encodeName(target);
    FileSystemSteps& steps = FileSystemSteps::current();
    QByteArray temporary;
    QString reason;
    const int descriptor = makeBeside(name, &temporary, &reason);
    if (descriptor < 0)
        return failed(Outcome::OpenFailed, FolderMaker::reasonFor(path, reason), problem);
    // The file keeps its permissions; a new one has those of any new file.
    struct stat replaced;
    // The mask keeps the permission bits with set-user, set-group and sticky, and drops the file
    // type: 0100644 becomes 0644. The mode is set before the rename, so the file never stands
    // under its name with other permissions.
    const bool replacing = ::stat(name.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    if (replacing && !steps.keepMode(descriptor, temporary, replaced.st_mode & 07777)) {
        reason = systemReason(errno);
        ::close(descriptor);
        steps.remove(temporary);
        return failed(Outcome::OpenFailed, reason, problem);
    }
    bool whole;
    {
        // The QFile only borrows the descriptor, which takeName() still needs for its syncs. The
        // error text must be taken inside this block, while the object exists.
        QFile file;
        // Unbuffered, each write reports what reached the file.
        whole = file.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)
            && steps.write(file, temporary, content);
        reason = file.errorString();
    }
    if (!whole) {
        ::close(descriptor);
        steps.remove(temporary);
        return failed(Outcome::WriteFailed, reason, problem);
    }
    // ext4 keeps the order only for a rename over a file: a new one is synced there too.
    const bool synced = sync == Sync::ToDisk || !replacing || !steps.renameKeepsData(folderOf(name));
    // `synced` is false only when ByTheSystem was asked for, a regular file is being replaced and
    // renameKeepsData() agrees for its folder; takeName() then just renames.
    whole = takeName(descriptor, temporary, name, true, synced, &reason);
    ::close(descriptor);
    return whole ? Outcome::Saved : failed(Outcome::WriteFailed, reason, problem);
}

bool WholeFileSave::putInPlace(const QString& written, const QString& path, QString* problem)
{
    const QByteArray from = QFile::encodeName(written);
    const QByteArray to = QFile::encodeName(path);
    // A read-only descriptor is enough for fsync. O_NOFOLLOW makes the open fail when the last
    // part of the path is a symbolic link.
    const int descriptor = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return failed(systemReason(errno), problem);
    FileSystemSteps& steps = FileSystemSteps::current();
    struct stat replaced;
    // Unlike in save(), a mode that cannot be set does not stop the replacement.
    if (::stat(to.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode))
        steps.keepMode(descriptor, from, replaced.st_mode & 07777);
    const bool placed = takeName(descriptor, from, to, true, true, problem);
    ::close(descriptor);
    return placed;
}

bool WholeFileSave::move(const QString& from, const QString& to, bool replace, QString* problem)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    FileSystemSteps& steps = FileSystemSteps::current();
    if (!steps.rename(source, target, replace))
        return failed(systemReason(errno), problem);
    // Moved whatever the syncs say: the caller goes on from the new name.
    const int descriptor = ::open(target.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // When what moved cannot be opened, as with a symbolic link, only its own sync is left out;
    // the folders are still synced.
    if (descriptor >= 0) {
        steps.sync(descriptor, target);
        ::close(descriptor);
    }
    steps.syncFolder(folderOf(target));
    // From "a/x" to "b/x" both folders changed, so "b" and then "a" are synced; from "a/x" to
    // "a/y" one sync covers both names. The paths are compared as text.
    if (folderOf(source) != folderOf(target))
        steps.syncFolder(folderOf(source));
    return true;
}

bool WholeFileSave::copy(QFileDevice& source, const QString& destination, QString* problem)
{
    const QByteArray target = QFile::encodeName(destination);
    FileSystemSteps& steps = FileSystemSteps::current();
    QByteArray temporary;
    const int descriptor = makeBeside(target, &temporary, problem);
    if (descriptor < 0)
        return false;
    bool whole;
    QString reason;
    {
        QFile file;
        whole = file.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
        reason = file.errorString();
        QByteArray buffer;
        while (whole) {
            // Reading starts at the source's current position and holds at most 64 KiB at a time:
            // 150000 bytes come as 65536, 65536 and 18928. An empty read means either the end or
            // an error, and only error() tells which, so a broken source is not taken for a
            // complete copy.
            buffer = source.read(64 * 1024);
            if (buffer.isEmpty()) {
                whole = source.error() == QFileDevice::NoError;
                reason = source.errorString();
                break;
            }
            whole = steps.write(file, temporary, buffer);
            reason = file.errorString();
        }
    }
    if (!whole) {
        ::close(descriptor);
        steps.remove(temporary);
        return failed(reason, problem);
    }
    // With replace false, a destination that already exists makes the rename fail and the
    // temporary file is removed. The source's permissions are not carried over.
    whole = takeName(descriptor, temporary, target, false, true, problem);
    ::close(descriptor);
    return whole;
}

void WholeFileSave::syncFolder(const QString& path)
{
    FileSystemSteps::current().syncFolder(QFile::encodeName(path));
}
