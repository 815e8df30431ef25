/*
 * Wraps the POSIX calls of a durable save and reports failure through the return value. Callers go
 * through current(), which hands out the set held in one atomic pointer, or a built-in instance
 * while that pointer is null. A new file can be made under a random name, given its mode, written
 * and synced through its descriptor, then renamed into place, after which syncing the folder makes
 * the new name last.
 */
#include "core/FileSystemSteps.h"

#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "core/WholeFileSave.h"

namespace {
// Held without ownership: whoever installs a set keeps it alive while a reference from current()
// may still be in use.
std::atomic<FileSystemSteps*> replaced{nullptr};

constexpr long ext4Magic = 0xEF53;

// Repeats the call only when a signal interrupted it; any other error is returned as a failure.
bool fsyncRetried(int descriptor)
{
    int result;
    do
        result = ::fsync(descriptor);
    while (result != 0 && errno == EINTR);
    return result == 0;
}
} // namespace

FileSystemSteps& FileSystemSteps::current()
{
    static FileSystemSteps real;
    FileSystemSteps* steps = replaced.load();
    return steps ? *steps : real;
}

void FileSystemSteps::setCurrent(FileSystemSteps* steps)
{
    replaced.store(steps);
}

// As mkstemp, but made with the mode a new file gets (0666 less the umask): a file that replaces none keeps it.
int FileSystemSteps::makeTemporary(QByteArray& pattern)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The pattern must hold at least six bytes: "/a/bXXXXXX" has ten, so bytes 4 to 9 are
    // replaced.
    const int start = pattern.size() - 6;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (int i = start; i < pattern.size(); ++i)
            pattern[i] = letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        int descriptor;
        do
            descriptor = ::open(pattern.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        while (descriptor < 0 && errno == EINTR);
        // Only a name already taken is worth another draw. After 100 of those the result is -1,
        // with errno still EEXIST.
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// fchmod is not reduced by the umask, unlike the mode given to open.
bool FileSystemSteps::keepMode(int descriptor, const QByteArray&, unsigned mode)
{
    return ::fchmod(descriptor, mode_t(mode)) == 0;
}

bool FileSystemSteps::write(QFileDevice& file, const QByteArray&, const QByteArray& content)
{
    return WholeFileSave::writeWhole(file, content);
}

bool FileSystemSteps::sync(int descriptor, const QByteArray&)
{
    return fsyncRetried(descriptor);
}

bool FileSystemSteps::rename(const QByteArray& from, const QByteArray& to, bool replace)
{
    if (replace)
        return ::rename(from.constData(), to.constData()) == 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean that the flag or the call is not supported; others, EEXIST among them,
    // are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot keep the entry while it moves: checked first, then moved.
    struct stat status;
    // lstat does not follow links, so a dangling link at the target also counts as an entry to
    // keep.
    if (::lstat(to.constData(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

bool FileSystemSteps::syncFolder(const QByteArray& path)
{
    const int descriptor = ::open(path.isEmpty() ? "." : path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = fsyncRetried(descriptor);
    ::close(descriptor);
    return synced;
}

bool FileSystemSteps::renameKeepsData(const QByteArray& folder)
{
    struct statfs status;
    // A failed statfs gives false, so no write order is promised for an unknown file system.
    return ::statfs(folder.isEmpty() ? "." : folder.constData(), &status) == 0 && long(status.f_type) == ext4Magic;
}

void FileSystemSteps::remove(const QByteArray& path)
{
    ::unlink(path.constData());
}
