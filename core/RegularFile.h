#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QIODevice>
#include <QString>

class QFile;

// Opens files that may come from a storage device or from a folder others can write to. The name is opened
// once, without waiting for the other end of a FIFO and, where links are refused, without following a link;
// what was opened is then examined through its descriptor, so nothing swapped in between is ever used. Only a
// regular file stays open: a FIFO, a device, a socket or a folder is refused.
namespace RegularFile {

enum class Opening { Opened, NotRegular, SymbolicLink, Failed };
enum class Links { Followed, Refused };

// Opens `file`, by its name, with `mode` (ReadOnly, WriteOnly, ReadWrite, Append, Truncate, NewOnly,
// ExistingOnly and Text as QFile knows them). A refused or missing file leaves `file` closed; `problem`, when
// given, gets a short reason: "not a regular file", "a symbolic link" or the system's error text.
// Qt forgets the name of a file handed to it open: while open, `file.fileName()` is empty.
Opening open(QFile& file, QIODevice::OpenMode mode, Links links = Links::Followed, QString* problem = nullptr);

// Closes a file opened by open() and gives it its name back, so that it can be opened again.
void close(QFile& file);

// Copies the regular file `source` to `destination`, which must not exist yet (as QFile::copy). Opened when
// the whole file was copied; NotRegular when the source is refused; Failed otherwise, and then no
// destination is left behind.
Opening copy(const QString& source, const QString& destination, QString* problem = nullptr);

// True when `path` names something other than a regular file (it may also not exist: then false). For
// checks before a file is replaced whole; never a check before an open.
bool isSpecial(const QString& path);

} // namespace RegularFile

#endif // REGULARFILE_H
