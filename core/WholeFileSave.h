#ifndef WHOLEFILESAVE_H
#define WHOLEFILESAVE_H

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "core/RegularFile.h"

// Replaces a file with new content whole, or leaves it as it was, also through a loss of power at any
// instant, on any file system the unit writes to. The content goes to a temporary file of its own beside the
// file ("<name>.XXXXXX", made new for each save as mkstemp does, so nothing already there is ever used or in
// the way), with the permissions of the file it replaces; a write that fails or falls short (a full disk, a
// file-size limit) throws it away, so the file keeps its last good content. Synced, the steps are: write,
// fsync, rename over the file, fsync of the file under its new name, fsync of the folder. On vfat the new name
// reaches the disk only with the file's own metadata: without the fsync after the rename, the next fsync of
// any file there may free the old content's clusters while the folder still names them.
// The calls go through FileSystemSteps::current().
class WholeFileSave
{
public:
    enum class Outcome { Saved, SymbolicLink, NotRegular, OpenFailed, WriteFailed };
    // ToDisk: the new content is on the disk before the save returns. ByTheSystem: where the file system writes
    // a renamed file's data before the rename over the old file (ext4), nothing is synced and the new content
    // reaches the disk with the system's own write-back, still never half written under the name: for files
    // rewritten every minute on flash, where a commit per file would write more than the content itself.
    // Elsewhere (vfat), and for a file that replaces none, as ToDisk.
    enum class Sync { ToDisk, ByTheSystem };

    // With links refused, a symbolic link in the file's place is left as it is and nothing is written (the
    // replace would write to wherever the link leads); with links followed, the file the link leads to is
    // replaced. A FIFO or a device in its place is never replaced. `problem`, when given, gets a short reason:
    // "a symbolic link", "not a regular file" or the system's error text.
    static Outcome save(const QString& path, const QByteArray& content, RegularFile::Links links,
                        QString* problem = nullptr, Sync sync = Sync::ToDisk);

    // A file that another program wrote whole as `written` (on the file system of `path`) takes the place of
    // `path`, synced as a save is. False, with the system's reason, when it did not; `written` is then removed.
    static bool putInPlace(const QString& written, const QString& path, QString* problem = nullptr);
    // Moves the file or folder `from` to `to`, where nothing may be yet when `replace` is false (a folder may
    // replace only an empty one), and makes the move last: an fsync of what moved under its new name, and of
    // the folders it left and entered. False, with the system's reason, when it did not move.
    static bool move(const QString& from, const QString& to, bool replace, QString* problem = nullptr);
    // Copies `source` whole to `destination`, where nothing may be yet, through a temporary file beside it:
    // true only once the copy is on the disk under its name. `source` is read from its open file.
    static bool copy(QFileDevice& source, const QString& destination, QString* problem = nullptr);
    // An fsync of the folder: the names made, moved or removed in it last.
    static void syncFolder(const QString& path);

    // Writes the content whole to an unbuffered file: each write reports what reached the file, and one that
    // falls short (a full disk, a file-size limit) is followed by one that names the cause. True when every byte
    // was written and flushed.
    static bool writeWhole(QFileDevice& file, const QByteArray& content);
};

#endif // WHOLEFILESAVE_H
