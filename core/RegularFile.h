#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QFile>
#include <QIODevice>
#include <QString>

// A file that may come from a storage device or from a folder others can write to. The name is opened
// once, without waiting for the other end of a FIFO and, where links are refused, without following a link;
// what was opened is then examined through its descriptor, so nothing swapped in between is ever used. Only a
// regular file stays open: a FIFO, a device, a socket or a folder is refused.
// The file keeps its name whatever happens to it (Qt forgets the name of a file handed to it open): it can be
// opened again after close(), and destruction closes it.
class RegularFile
{
public:
    enum class Opening { Opened, NotRegular, SymbolicLink, Failed };
    enum class Links { Followed, Refused };

    explicit RegularFile(const QString& name);
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens the file with `mode` (ReadOnly, WriteOnly, ReadWrite, Append, Truncate, NewOnly, ExistingOnly and
    // Text as QFile knows them). A refused or missing file stays closed; `problem`, when given, gets a short
    // reason: "not a regular file", "a symbolic link" or the system's error text.
    Opening open(QIODevice::OpenMode mode, Links links = Links::Followed, QString* problem = nullptr);
    void close();
    bool isOpen() const;
    QString fileName() const;
    // What is read and written while the file is open; closed, it stands for the file by its name.
    QFile& device();

    // Copies the regular file `source` to `destination`, which must not exist yet (as QFile::copy), as
    // WholeFileSave::copy does. Opened when the whole file was copied and is on the disk under its name;
    // NotRegular when the source is refused; Failed otherwise, and then no destination is left behind.
    static Opening copy(const QString& source, const QString& destination, QString* problem = nullptr);

    // True when `path` names something other than a regular file (it may also not exist: then false). For
    // checks before a file is replaced whole; never a check before an open.
    static bool isSpecial(const QString& path);

private:
    const QString name;
    QFile file;
};

#endif // REGULARFILE_H
