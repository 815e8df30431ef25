/*
 * Appends one record at a time and undoes an append that falls short. A cut still owed from an
 * earlier failure is made first, then the record is written, and a failure leads through close,
 * reopen and cut. cutAt carries the owed cut from one call to the next, and droppedCount carries
 * the run of drops until a record is written whole.
 */
#include "core/WholeRecordAppender.h"

#include <QDebug>
#include <QFile>

#include "core/FolderMaker.h"
#include "core/WholeFileSave.h"

WholeRecordAppender::WholeRecordAppender(QString droppedLine, QString writtenAgainLine)
    : droppedLine(std::move(droppedLine))
    , writtenAgainLine(std::move(writtenAgainLine))
{
}

bool WholeRecordAppender::append(RegularFile& target, const QByteArray& record, QIODevice::OpenMode mode,
                                 RegularFile::Links links)
{
    QFile& file = target.device();
    if (!cutBack(file)) {
        const QString problem = file.errorString();
        target.close();
        dropped(target.fileName(), problem);
        return false;
    }
    // Taken after the owed cut, so this size is the end of the last whole record.
    const qint64 whole = file.size();
    if (!WholeFileSave::writeWhole(file, record)) {
        // Closing lets go of what the buffer still holds; the file opened afresh ends at its last whole
        // record again, or, failing that, is cut back before anything else is appended to it.
        const QString problem = file.errorString();
        target.close();
        // Set before the file is opened again: if that fails, the cut stays owed and the next
        // append makes it.
        cutAt = whole;
        if (target.open(mode, links) == RegularFile::Opening::Opened) {
            cutBack(file);
            target.close();
        }
        dropped(target.fileName(), problem);
        return false;
    }
    target.close();
    if (droppedCount > 0) {
        qDebug().noquote() << writtenAgainLine.arg(droppedCount) + target.fileName();
        droppedCount = 0;
    }
    return true;
}

void WholeRecordAppender::droppedUnopened()
{
    if (droppedCount > 0)
        ++droppedCount;
}

void WholeRecordAppender::refused(const QString& path, const QString& problem)
{
    dropped(path, problem);
}

void WholeRecordAppender::forgetCut()
{
    cutAt = -1;
}

bool WholeRecordAppender::cutBack(QFile& file)
{
    if (cutAt < 0)
        return true;
    // With cutAt at 500, a file of 620 bytes is cut to 500, while one of 480 is left alone, since
    // resizing would lengthen it.
    if (file.size() > cutAt && !file.resize(cutAt))
        return false;
    cutAt = -1;
    return true;
}

void WholeRecordAppender::dropped(const QString& path, const QString& problem)
{
    if (droppedCount++ == 0)
        qWarning().noquote() << droppedLine + path + QStringLiteral(": ") + FolderMaker::reasonFor(path, problem);
}
