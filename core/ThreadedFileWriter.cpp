/*
 * Holds the text in one string and keeps lineCount equal to the number of its line feeds, so the
 * limit is checked without scanning the text. Appending, clearing and reading change memory only;
 * saving hands a copy of the text to a pool job through writeToFilePrivate(). The watcher's
 * finished signal brings control back to this object's thread, which needs a running event loop
 * for the waiting texts to go out.
 */
#include "core/ThreadedFileWriter.h"

#include <QDebug>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <limits>

#include "core/RegularFile.h"
#include "core/WholeFileSave.h"

namespace {
void writeWholeFile(const QString& fileName, const QString& text)
{
    QString problem;
    // Runs on the pool thread and touches no member of the writer. A failed save is only logged;
    // the buffer still has the text for a later write.
    if (WholeFileSave::save(fileName, text.toUtf8(), RegularFile::Links::Refused, &problem) != WholeFileSave::Outcome::Saved)
        qDebug().noquote() << "File not written, its last content kept: " + fileName + ": " + problem;
}
}

ThreadedFileWriter::ThreadedFileWriter(QObject* parent)
    : QObject(parent)
    , maxLines(std::numeric_limits<int>::max())
{
    connect(&watcher, &QFutureWatcher<void>::finished, this, &ThreadedFileWriter::writingToFileFinished);
}

bool ThreadedFileWriter::appendLine(QString& line)
{
    if (!rolling && lineCount >= maxLines)
        return false;
    // A raw line feed inside the line would add a line that lineCount misses.
    line.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    line.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    buffer += line + QLatin1Char('\n');
    ++lineCount;
    // With a limit of 3 and rolling on, a fourth line makes the count 4 and the first line is cut.
    dropOldestLines();
    return true;
}

void ThreadedFileWriter::clear()
{
    buffer.clear();
    lineCount = 0;
}

void ThreadedFileWriter::writeToFile()
{
    writeToFilePrivate(fileName, buffer);
}

void ThreadedFileWriter::writeToFilePrivate(const QString& name, const QString& text)
{
    qDebug() << "Write 0";
    if (!watcher.isFinished()) {
        // The map has one entry per file name, so a newer text replaces the one waiting.
        pendingWrites.insert(name, text);
        return;
    }
    // Deep copies: the job runs on another thread.
    const QString nameCopy(name.constData(), name.size());
    const QString textCopy(text.constData(), text.size());
    watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), writeWholeFile, nameCopy, textCopy));
}

void ThreadedFileWriter::writingToFileFinished()
{
    if (pendingWrites.isEmpty())
        return;
    const auto first = pendingWrites.begin();
    // Copied before erase() invalidates the iterator. The write started below finds the watcher
    // finished, and its own end takes the next entry, in order of name.
    const QString name = first.key();
    const QString text = first.value();
    pendingWrites.erase(first);
    writeToFilePrivate(name, text);
}

void ThreadedFileWriter::readFromFile()
{
    RegularFile file(fileName);
    const RegularFile::Opening opening = file.open(QIODevice::ReadOnly);
    // When the file cannot be opened, the buffer and its count stay as they were.
    if (opening != RegularFile::Opening::Opened) {
        if (opening == RegularFile::Opening::NotRegular)
            qDebug().noquote() << "File is not a regular file, not read: " + fileName;
        return;
    }
    const QByteArray bytes = file.device().readAll();
    if (bytes.isNull()) {
        buffer.clear();
    } else {
        const int zero = bytes.indexOf('\0');
        buffer = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
    }
    lineCount = buffer.count(QLatin1Char('\n'));
    dropOldestLines();
}

void ThreadedFileWriter::dropOldestLines()
{
    while (lineCount > maxLines) {
        // For "a\nb\n" the line feed is at 1, so two characters go and "b\n" remains.
        buffer.remove(0, buffer.indexOf(QLatin1Char('\n')) + 1);
        --lineCount;
    }
}
