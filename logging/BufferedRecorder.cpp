#include "logging/BufferedRecorder.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <limits>
#include <sys/stat.h>

#include "core/RegularFile.h"
#include "data/ApplicationClock.h"

namespace {
const QString recordEnd = QStringLiteral("<<");
// Consecutive empty reads after which taking over a file stops.
const int maxEmptyReads = 10;
const QString notRegular = QStringLiteral("not a regular file");

// The longest record this log writes: the stamp (a month name of the system locale, however long, is
// given 16 characters), a code of any int value with ": ", the longest text any caller passes (a whole
// refused UDP datagram, 65507 bytes at most) and the closing "<<".
const qint64 longestStamp = qint64(sizeof("dd-") - 1) + 16 + qint64(sizeof("-yyyy_hh:mm:ss (UTC) >> ") - 1);
const qint64 longestCode = qint64(sizeof("-2147483648: ") - 1);
const qint64 longestText = 65507;
const qint64 longestRecord = longestStamp + longestCode + longestText + 2;

// A FIFO (or a socket): opening it to write would wait for a reader.
bool waitsOnOpen(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}
}

qint64 BufferedRecorder::largestFileTakenOver(int max_records)
{
    return qMax(0, max_records) * longestRecord;
}

BufferedRecorder::BufferedRecorder(const QString& file_path, int max_records)
    : filePath(file_path)
    , maxRecords(max_records)
{
    loadFromFile(filePath);
    changed = false;
}

BufferedRecorder::~BufferedRecorder()
{
    flushToFile();
}

void BufferedRecorder::loadFromFile(const QString& path)
{
    QFile file(path);
    QString problem;
    if (!RegularFile::open(file, QIODevice::ReadOnly, &problem)) {
        // As a rule the file does not exist yet; a FIFO or a device is never read (nor replaced, below).
        if (problem == notRegular)
            qDebug().noquote() << "Log file is not a regular file, not taken over: " + path;
        return;
    }
    // More than the records could ever fill was not written by this log: it is left as it is, and the log
    // starts empty (its first write replaces the file).
    if (file.size() > largestFileTakenOver(maxRecords)) {
        qDebug().noquote() << QStringLiteral("Log file too large, not taken over: %1 (%2 bytes)").arg(path).arg(file.size());
        return;
    }
    // What the file held when it was opened, at most: were it growing, the read stops there and cuts the
    // line it is in. Read at once: line by line, a file reads one byte at a time.
    const QByteArray content = file.read(qMin(file.size(), qint64(std::numeric_limits<int>::max() - 1)));
    int lines = 0;
    int textLines = 0;
    int emptyReads = 0;
    int position = 0;
    while (position < content.size() && lines < maxRecords) {
        const int lineEnd = content.indexOf('\n', position);
        const int next = lineEnd < 0 ? content.size() : lineEnd + 1;
        const QByteArray bytes = QByteArray::fromRawData(content.constData() + position, next - position);
        position = next;
        const int zero = bytes.indexOf('\0');
        const QString line = QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
        if (line.isEmpty()) {
            if (++emptyReads > maxEmptyReads)
                break;
        } else {
            emptyReads = 0;
            ++textLines;
        }
        records += line;
        ++lines;
    }
    // A line may hold many records (those without line ends). A file without any record end was written by
    // something else: each of its lines counts as one record and goes as one when the log is trimmed.
    const int ends = records.count(recordEnd);
    if (ends > 0) {
        recordCount = ends;
    } else {
        recordCount = textLines;
        foreignLength = records.size();
    }
}

QString BufferedRecorder::stamp()
{
    const QDateTime now = currentUtcDateTime();
    const qint64 second = now.toSecsSinceEpoch();
    if (second != stampSecond || stampText.isEmpty()) {
        stampSecond = second;
        stampText = QLocale::system().toString(now, QStringLiteral("dd-MMM-yyyy_hh:mm:ss")) + QStringLiteral(" (UTC) >> ");
    }
    return stampText;
}

void BufferedRecorder::addRecord(const QString& text)
{
    changed = true;
    const int newRecordStart = records.size();
    records += stamp();
    records += text;
    records += recordEnd;
    ++recordCount;
    while (recordCount > maxRecords) {
        if (foreignLength > 0) {
            // The oldest line taken over from a foreign file.
            const int lineEnd = records.indexOf(QLatin1Char('\n'), front);
            const int removed = lineEnd >= 0 && lineEnd < front + foreignLength ? lineEnd + 1 - front : foreignLength;
            front += removed;
            foreignLength -= removed;
        } else {
            // The oldest record; never the one just added.
            const int end = records.indexOf(recordEnd, front);
            if (end < 0 || end + recordEnd.size() > newRecordStart)
                break;
            front = end + recordEnd.size();
        }
        --recordCount;
    }
    // The records dropped at the front leave the text only now and then, not at every record.
    if (front > records.size() / 2) {
        records.remove(0, front);
        front = 0;
    }
}

void BufferedRecorder::addCodedRecord(int code, const QString& text)
{
    addRecord(QString::number(code) + QStringLiteral(": ") + text);
}

void BufferedRecorder::setFilePath(const QString& file_path)
{
    filePath = file_path;
}

void BufferedRecorder::writeToFile()
{
    if (!changed)
        return;
    // Opening a FIFO to write waits for a reader. A device is written to as the file would be: its errors are
    // those of a full or failing disk.
    if (waitsOnOpen(filePath)) {
        writeFailed(notRegular);
        return;
    }
    QFile file(filePath);
    const QByteArray bytes = records.midRef(front).toLatin1();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        writeFailed(file.errorString());
        return;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        writeFailed(file.errorString());
        return;
    }
    writeSucceeded();
}

void BufferedRecorder::flushToFile()
{
    // The replace would take the name of a FIFO or a device that something else put there (a folder in its
    // place fails the save).
    if (RegularFile::isSpecial(filePath) && !QFileInfo(filePath).isDir()) {
        writeFailed(notRegular);
        return;
    }
    QSaveFile file(filePath);
    const QByteArray bytes = records.midRef(front).toLatin1();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        writeFailed(file.errorString());
        return;
    }
    writeSucceeded();
}

void BufferedRecorder::writeSucceeded()
{
    changed = false;
    if (failing)
        qDebug().noquote() << "Log file written again: " + filePath;
    failing = false;
}

void BufferedRecorder::writeFailed(const QString& error)
{
    changed = true;
    if (!failing)
        qWarning().noquote() << "Log file not written, its records are kept: " + filePath + ": " + error;
    failing = true;
}
