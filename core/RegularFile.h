#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// Opens files that may come from a storage device or from a folder others can write to. Only a regular file
// is opened: a FIFO, a device or a socket named like one of the unit's files is refused, and opening never
// waits for a writer or a reader on the other side. The file name is taken from the QFile.
namespace RegularFile {

// Opens `file` with `mode` (ReadOnly, WriteOnly, ReadWrite, Append, Truncate and Text as QFile knows them).
// On refusal or failure returns false and, when `problem` is given, sets it to a short reason
// ("not a regular file", or the system's error text).
bool open(QFile& file, QIODevice::OpenMode mode, QString* problem = nullptr);

// True when `path` names something other than a regular file (it may also not exist: then false).
bool isSpecial(const QString& path);

} // namespace RegularFile
