#include "logging/BufferedRecorder.h"

#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QVector>

#include "core/ApplicationClock.h"
#include "core/RegularFile.h"
#include "core/WholeFileSave.h"

namespace {
const QString recordEnd = QStringLiteral("<<");
const QByteArray recordEndBytes = QByteArrayLiteral("<<");
const char mark = '<';
const char escapeMark = '~';

// The longest record the unit writes: the stamp (a month name of the system locale, however long, is given
// 16 characters), a code of any int value with ": ", the longest text any caller passes (a refused datagram
// of at most 1460 bytes; a longer one is counted, never logged), escaped, and the closing "<<".
const int longestStamp = int(sizeof("dd-") - 1) + 16 + int(sizeof("-yyyy_hh:mm:ss (UTC) >> ") - 1);
const int longestCode = int(sizeof("-2147483648: ") - 1);
const int longestText = 2 * 1460;
const int longestRecord = longestStamp + longestCode + longestText + 2;

bool isMark(char c)
{
    return c == mark;
}

bool isMark(QChar c)
{
    return c.unicode() == uchar(mark);
}

// Where the record that goes on at `from` ends, just behind its closing "<<", or -1 when no record ends
// there. A run of "<" ends a record with its last two: a file written before texts were escaped may hold a
// text ending in "<" in front of its record's end.
template <typename Text, typename End>
int endOfRecord(const Text& text, int from, const End& end)
{
    int found = text.indexOf(end, from);
    if (found < 0)
        return -1;
    found += 2;
    while (found < text.size() && isMark(text.at(found)))
        ++found;
    return found;
}

// A text that can neither end its record early nor hide where the next one begins: each "<" followed by
// "<", by "~" or by nothing gets a "~" behind it. Read back, "<~" stands for "<". A text without such a "<"
// stays as it is.
QString escaped(const QString& text)
{
    if (!text.contains(QLatin1Char(mark)))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (int i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (isMark(text.at(i))
            && (i + 1 == text.size() || isMark(text.at(i + 1)) || text.at(i + 1).unicode() == uchar(escapeMark)))
            out += QLatin1Char(escapeMark);
    }
    return out;
}

// The pieces of `bytes`, each cut to `longest` bytes and at its first zero byte, its end kept; `ends` gets
// the position in the result behind each piece that has an end. Records end in "<<" (a run of "<" with its
// last two), lines from elsewhere in a line feed. The last piece may have no end.
QByteArray cutPieces(const QByteArray& bytes, bool records, int longest, QVector<int>& ends)
{
    QByteArray cut;
    cut.reserve(bytes.size());
    int position = 0;
    int zero = bytes.indexOf('\0');
    while (position < bytes.size()) {
        int found = -1;
        if (records) {
            found = endOfRecord(bytes, position, recordEndBytes);
        } else {
            found = bytes.indexOf('\n', position);
            found = found < 0 ? -1 : found + 1;
        }
        const int next = found < 0 ? bytes.size() : found;
        const int endLength = found < 0 ? 0 : records ? 2 : 1;
        int length = next - position - endLength;
        if (zero >= 0 && zero < position)
            zero = bytes.indexOf('\0', position);
        if (zero >= 0 && zero < position + length)
            length = zero - position;
        cut.append(bytes.constData() + position, qMin(length, longest - endLength));
        cut.append(bytes.constData() + next - endLength, endLength);
        if (found >= 0)
            ends.append(cut.size());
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
    save(WholeFileSave::Sync::ToDisk);
}

void BufferedRecorder::loadFromFile(const QString& path)
{
    RegularFile file(path);
    const RegularFile::Opening opening = file.open(QIODevice::ReadOnly);
    if (opening != RegularFile::Opening::Opened) {
        // As a rule the file does not exist yet; a FIFO or a device is never read (nor replaced, below).
        if (opening == RegularFile::Opening::NotRegular)
            qDebug().noquote() << "Log file is not a regular file, not taken over: " + path;
        return;
    }
    // Only the end of the file, as much as its newest records can fill and the end of the record before
    // them; a file growing meanwhile is read up to its size at the open. Read at once: line by line, a file
    // reads one byte at a time.
    const qint64 size = file.device().size();
    const qint64 start = qMax(qint64(0), size - largestFileTakenOver(maxRecords) - recordEndBytes.size());
    if (start > 0 && !file.device().seek(start))
        return;
    const QByteArray tail = file.device().read(size - start);
    file.close();

    // Read from the middle of the file, the first piece is what is left of an older record or line.
    const bool hasRecords = tail.contains(recordEndBytes);
    int first = 0;
    if (start > 0) {
        int found = -1;
        if (hasRecords) {
            found = endOfRecord(tail, 0, recordEndBytes);
        } else {
            found = tail.indexOf('\n');
            found = found < 0 ? -1 : found + 1;
        }
        first = found < 0 ? tail.size() : found;
    }
    QVector<int> ends;
    QByteArray pieces = cutPieces(tail.mid(first), hasRecords, longestRecord, ends);
    const int lastEnd = ends.isEmpty() ? 0 : ends.last();
    if (pieces.size() > lastEnd) {
        // A record cut short, by a write that never finished for instance, ends here; on its own it would
        // take the next record in. A line from elsewhere counts as it is.
        if (hasRecords)
            pieces += recordEndBytes;
        ends.append(pieces.size());
    }
    // The newest records: the text behind the end of the last one too many.
    const int count = ends.size();
    const int keep = count > maxRecords ? ends.at(count - maxRecords - 1) : 0;
    records = QString::fromLatin1(pieces.constData() + keep, pieces.size() - keep);
    recordCount = qMin(count, maxRecords);
    // Written by something else: each line counts as one record and goes as one when the log is trimmed.
    if (!hasRecords)
        foreignLength = records.size();
}

QString BufferedRecorder::stamp()
{
    const QDateTime now = currentUtcDateTime();
    const qint64 second = now.toSecsSinceEpoch();
    if (second != stampSecond || stampText.isEmpty()) {
        stampSecond = second;
        // Latin digits and the C locale's month name whatever the system locale: the file is Latin-1, which
        // holds neither Arabic-Indic digits nor an Arabic or Greek month name.
        stampText = QLocale::c().toString(now, QStringLiteral("dd-MMM-yyyy_hh:mm:ss")) + QStringLiteral(" (UTC) >> ");
    }
    return stampText;
}

void BufferedRecorder::addRecord(const QString& text)
{
    changed = true;
    const int newRecordStart = records.size();
    records += stamp();
    records += escaped(text);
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
            const int end = endOfRecord(records, front, recordEnd);
            if (end < 0 || end > newRecordStart)
                break;
            front = end;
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

// Never in place: a truncated file whose write then fails (a full volume, a file-size limit) would lose the
// last good log, or keep it cut in the middle of a record. The new text goes beside the old one and takes its
// name only once it is whole. On ext4 it reaches the flash with the system's write-back, as an in-place write
// did: an fsync of each of the fourteen logs every minute would add half as much again to what the volume
// writes, and one every eleventh minute still more than the in-place writes did. Only the last save syncs
// there. A file system that may write the rename before the data (vfat, on a stick or a card) gets every save
// synced, or a loss of power would leave the log empty.
void BufferedRecorder::writeToFile()
{
    if (changed)
        save(WholeFileSave::Sync::ByTheSystem);
}

void BufferedRecorder::flushToFile()
{
    save(WholeFileSave::Sync::ByTheSystem);
}

void BufferedRecorder::save(WholeFileSave::Sync sync)
{
    QString problem;
    if (WholeFileSave::save(filePath, records.midRef(front).toLatin1(), RegularFile::Links::Refused, &problem, sync)
        != WholeFileSave::Outcome::Saved) {
        writeFailed(problem);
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
