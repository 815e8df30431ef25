#ifndef WHOLEFILESAVE_H
#define WHOLEFILESAVE_H

#include <QByteArray>
#include <QString>

#include "core/RegularFile.h"

// Replaces a file with new content whole, or leaves it as it was. The content goes to a temporary file
// beside it, which takes the file's name only once every byte of it was written; a write that fails or
// falls short (a full disk, a file-size limit) throws the temporary file away, so the file keeps its last
// good content.
class WholeFileSave
{
public:
    enum class Outcome { Saved, SymbolicLink, NotRegular, OpenFailed, WriteFailed };
    // ToDisk: the new content is on the disk before it takes the name (an fsync, and with it a commit of the
    // file system's journal, for each file). ByTheSystem: it takes the name at once and reaches the disk with the
    // system's own write-back; the file system still never shows a file half written under the name. For files
    // rewritten every minute on flash, where a commit per file would write more than the content itself; links
    // refused only (the name, not a link's target, is replaced).
    enum class Sync { ToDisk, ByTheSystem };

    // With links refused, a symbolic link in the file's place is left as it is and nothing is written (the
    // replace would write to wherever the link leads). A FIFO or a device in its place is never replaced.
    // `problem`, when given, gets a short reason: "a symbolic link", "not a regular file" or the system's
    // error text.
    static Outcome save(const QString& path, const QByteArray& content, RegularFile::Links links,
                        QString* problem = nullptr, Sync sync = Sync::ToDisk);
};

#endif // WHOLEFILESAVE_H
