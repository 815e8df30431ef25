#include "logging/BufferedRecorder.h"

#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include "data/ApplicationClock.h"

namespace {
const QString recordEnd = QStringLiteral("<<");
// Consecutive empty reads after which taking over a file stops.
const int maxEmptyReads = 10;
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
    if (!file.open(QIODevice::ReadOnly))
        return;
    int lines = 0;
    int textLines = 0;
    int emptyReads = 0;
    while (!file.atEnd() && lines < maxRecords) {
        const QByteArray bytes = file.readLine();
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
