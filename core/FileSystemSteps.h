#ifndef FILESYSTEMSTEPS_H
#define FILESYSTEMSTEPS_H

#include <QByteArray>
#include <QFileDevice>

// The system calls by which a file or a folder takes its place so that it lasts through a loss of power,
// one function each, with the path each concerns. The program uses the real ones; a test puts a set in their
// place that also records each call, and checks their order.
class FileSystemSteps
{
public:
    virtual ~FileSystemSteps() = default;

    // The set in use: the real one unless a test put another in its place (null puts the real one back).
    static FileSystemSteps& current();
    static void setCurrent(FileSystemSteps* steps);

    // Makes a new file, as mkstemp does: `pattern` ends with "XXXXXX", which is replaced by the name made. The
    // descriptor open to write, or -1 with errno set.
    virtual int makeTemporary(QByteArray& pattern);
    // Gives the file open at `descriptor` (made as `path`) the permission bits `mode`.
    virtual bool keepMode(int descriptor, const QByteArray& path, unsigned mode);
    // Writes the content whole to `file`, open at `path`.
    virtual bool write(QFileDevice& file, const QByteArray& path, const QByteArray& content);
    // fsync of the file open at `descriptor`, known as `path` now.
    virtual bool sync(int descriptor, const QByteArray& path);
    // rename(2); with `replace` false an entry already at `to` is kept and the move fails (EEXIST).
    virtual bool rename(const QByteArray& from, const QByteArray& to, bool replace);
    // fsync of the folder: the names made, moved and removed in it are on the disk.
    virtual bool syncFolder(const QByteArray& path);
    // True where the file system writes a renamed file's data before the rename that names it over an existing
    // file (ext4 does): a file replaced there is whole after a loss of power without an fsync of its own.
    // Others, vfat among them, keep no such order.
    virtual bool renameKeepsData(const QByteArray& folder);
    virtual void remove(const QByteArray& path);
};

#endif // FILESYSTEMSTEPS_H
