#ifndef WHOLERECORDAPPENDER_H
#define WHOLERECORDAPPENDER_H

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "core/RegularFile.h"

// Appends records to a file of records read back one after another, each record whole or not at all: a record
// cut short by a full disk would make every later record of the file read wrong. The file's size is noted
// before each append; a record whose write or flush falls short is dropped and the file cut back to that size.
// Should the cut fail, it is made again before anything else is appended to that file.
// The first record of a run of drops is said in one warning line, `droppedLine` followed by the file's name,
// ": " and the system's reason; the next record written ends the run with one line, `writtenAgainLine` with
// the number dropped for "%1", followed by the file's name.
class WholeRecordAppender
{
public:
    WholeRecordAppender(QString droppedLine, QString writtenAgainLine);

    // Appends `record` to `target`, opened for appending; closes it in every case. A file opened again to be
    // cut back is opened with `mode` and `links`. True when the record was written whole.
    bool append(RegularFile& target, const QByteArray& record, QIODevice::OpenMode mode, RegularFile::Links links);
    // A record dropped before its append, its file not opened: counted in a run of drops already begun.
    void droppedUnopened();
    // A record of `path` refused before its append, for the reason `problem`: dropped as one whose write
    // failed, in the same run of drops.
    void refused(const QString& path, const QString& problem);
    // The next file is another one: no cut is owed to it.
    void forgetCut();

private:
    // False while a cut still owed to the open file fails.
    bool cutBack(QFile& file);
    void dropped(const QString& path, const QString& problem);

    const QString droppedLine;
    const QString writtenAgainLine;
    // The size the file must be cut back to before its next record, or -1.
    qint64 cutAt = -1;
    // Records dropped since the last one written.
    int droppedCount = 0;
};

#endif // WHOLERECORDAPPENDER_H
