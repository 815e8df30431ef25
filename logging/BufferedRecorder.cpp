#include "logging/BufferedRecorder.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include "core/RegularFile.h"
#include "data/ApplicationClock.h"

namespace {
const QString recordEnd = QStringLiteral("<<");
const QByteArray recordEndBytes = QByteArrayLiteral("<<");

// The longest record the unit writes: the stamp (a month name of the system locale, however long, is given
// 16 characters), a code of any int value with ": ", the longest text any caller passes (a refused datagram
// of at most 1460 bytes; a longer one is counted, never logged) and the closing "<<".
const int longestStamp = int(sizeof("dd-") - 1) + 16 + int(sizeof("-yyyy_hh:mm:ss (UTC) >> ") - 1);
const int longestCode = int(sizeof("-2147483648: ") - 1);
const int longestText = 1460;
const int longestRecord = longestStamp + longestCode + longestText + 2;

// The pieces of `bytes` that end in `end` (the last piece may lack it), each cut to `longest` bytes and at
// its first zero byte, the end kept.
QByteArray cutPieces(const QByteArray& bytes, const QByteArray& end, int longest)
{
    QByteArray cut;
    cut.reserve(bytes.size());
    int position = 0;
    int zero = bytes.indexOf('\0');
    while (position < bytes.size()) {
        const int found = bytes.indexOf(end, position);
        const int next = found < 0 ? bytes.size() : found + end.size();
        const int endLength = found < 0 ? 0 : end.size();
        int length = next - position - endLength;
        if (zero >= 0 && zero < position)
            zero = bytes.indexOf('\0', position);
        if (zero >= 0 && zero < position + length)
            length = zero - position;
        cut.append(bytes.constData() + position, qMin(length, longest - endLength));
        cut.append(end.constData(), endLength);
        position = next;
    }
    return cut;
}
}

qint64 BufferedRecorder::largestFileTakenOver(int max_records)
{
    return qint64(qMax(0, max_records)) * longestRecord;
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
    const RegularFile::Opening opening = RegularFile::open(file, QIODevice::ReadOnly);
    if (opening != RegularFile::Opening::Opened) {
        // As a rule the file does not exist yet; a FIFO or a device is never read (nor replaced, below).
        if (opening == RegularFile::Opening::NotRegular)
            qDebug().noquote() << "Log file is not a regular file, not taken over: " + path;
        return;
    }
    // Only the end of the file, as much as its newest records can fill and the end of the record before
    // them; a file growing meanwhile is read up to its size at the open. Read at once: line by line, a file
    // reads one byte at a time.
    const qint64 size = file.size();
    const qint64 start = qMax(qint64(0), size - largestFileTakenOver(maxRecords) - recordEndBytes.size());
    if (start > 0 && !file.seek(start))
        return;
    const QByteArray tail = file.read(size - start);
    file.close();

    // Read from the middle of the file, the first piece is what is left of an older record or line.
    const bool hasRecords = tail.contains(recordEndBytes);
    const QByteArray end = hasRecords ? recordEndBytes : QByteArrayLiteral("\n");
    int first = 0;
    if (start > 0) {
        const int found = tail.indexOf(end);
        first = found < 0 ? tail.size() : found + end.size();
    }
    const QByteArray pieces = cutPieces(tail.mid(first), end, longestRecord);
    // The newest records: the text behind the end of the last one too many.
    int count = pieces.count(end);
    if (!hasRecords && !pieces.isEmpty() && !pieces.endsWith(end))
        ++count;
    int keep = 0;
    for (; count > maxRecords; --count)
        keep = pieces.indexOf(end, keep) + end.size();
    records = QString::fromLatin1(pieces.constData() + keep, pieces.size() - keep);
    if (hasRecords) {
        recordCount = records.count(recordEnd);
    } else {
        // Written by something else: each line counts as one record and goes as one when the log is trimmed.
        recordCount = count;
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
    // Neither a FIFO nor a device in place of the log is written to.
    QFile file(filePath);
    QString problem;
    if (RegularFile::open(file, QIODevice::WriteOnly, RegularFile::Links::Followed, &problem) != RegularFile::Opening::Opened) {
        writeFailed(problem);
        return;
    }
    const QByteArray bytes = records.midRef(front).toLatin1();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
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
        writeFailed(QStringLiteral("not a regular file"));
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
