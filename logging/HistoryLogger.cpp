/*
 * Keeps one channel's history in two bounded lists: complete while recording is on, notRecorded
 * while it is off. A new data point goes into the list for the current state, moves the save and
 * batch counters and is signalled singly only while recording. After maxDataPoints additions a
 * batch is emitted for long-term use. readFromFile replaces both lists with the points of the long
 * file followed by those of the short one, recounts them, sets their drawing times and announces
 * the change after a delay.
 */
#include "logging/HistoryLogger.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>

#include "core/ApplicationClock.h"
#include "core/RegularFile.h"
#include "logging/NamedSingleShot.h"

// Appends the data point after dropping the oldest points until no more than the limit of data points is
// left with it; marks older than a dropped data point go with it.
void HistoryLogger::PointList::addData(const BasicHistoryPoint& point)
{
    // Counts the new point before it is in the list, so that the loop makes room for it: at a
    // limit of N the count becomes N + 1, and the front is dropped until one data point has gone.
    ++dataCount;
    while (dataCount > HistoryLogger::maxDataPoints && !points.isEmpty()) {
        if (points.takeFirst().mark.isMark)
            --markCount;
        else
            --dataCount;
        // Each removal at the front moves the rest down one place, and the search index has to
        // follow.
        markSearchStart = qMax(0, markSearchStart - 1);
    }
    points.append(point);
}

void HistoryLogger::PointList::addMark(const BasicHistoryPoint& point)
{
    points.append(point);
    ++markCount;
    trimMarks();
}

void HistoryLogger::PointList::recount()
{
    dataCount = 0;
    markCount = 0;
    for (const BasicHistoryPoint& point : qAsConst(points))
        ++(point.mark.isMark ? markCount : dataCount);
    markSearchStart = 0;
}

// Drops the oldest marks until no more than the limit of marks is left; data points stay.
void HistoryLogger::PointList::trimMarks()
{
    // No mark lies before markSearchStart, so the search resumes there. With a limit of 1 and the
    // list data, data, mark, mark, the mark at 2 goes and the index stays 2, where the next mark
    // has moved in.
    for (int i = markSearchStart; markCount > HistoryLogger::maxMarkPoints && i < points.size();) {
        if (points.at(i).mark.isMark) {
            points.removeAt(i);
            --markCount;
        } else {
            ++i;
        }
        markSearchStart = i;
    }
}

HistoryLogger::HistoryLogger(int channel, bool recordingOn, const QString& filePath, QObject* parent)
    : QObject(parent)
    , channel(channel)
    , recordingOn(recordingOn)
    , filePath(filePath)
    , shortFileSuffix(QStringLiteral("_short"))
    , ownHeader(quint32(channel), 0)
{
    // Queued connections need these types registered to copy the signal arguments.
    qRegisterMetaType<BasicHistoryPoint>("BasicHistoryPoint");
    qRegisterMetaType<QList<BasicHistoryPoint>>("QList<BasicHistoryPoint>");
}

BasicHistoryPoint HistoryLogger::lastDataPoint() const
{
    for (auto it = complete.points.crbegin(); it != complete.points.crend(); ++it) {
        if (!it->mark.isMark)
            return *it;
    }
    return BasicHistoryPoint(currentLocalOrUtcDateTime());
}

void HistoryLogger::addHistoryData(BasicHistoryPoint point)
{
    if (recordingOn) {
        if (recordedPointCount < shortHistoryPoints)
            ++recordedPointCount;
        complete.addData(point);
    } else {
        notRecorded.addData(point);
    }
    if (saveCountdown < 2)
        ++saveCountdown;
    // Counts points of both recording states, but no marks. The reset follows the emit, so a
    // directly connected slot that added a point would set off another batch.
    if (++pointsSinceLastBatch >= maxDataPoints) {
        emit dataForLongTermReady(longTermBatch());
        pointsSinceLastBatch = 0;
    }
    if (recordingOn)
        emit newHistoryPointSig(point);
}

void HistoryLogger::addMarkData(BasicHistoryPoint point)
{
    if (recordingOn) {
        complete.addMark(point);
        emit newMarkPointSig(point);
    } else {
        notRecorded.addMark(point);
    }
}

QList<BasicHistoryPoint> HistoryLogger::longTermBatch() const
{
    const QList<BasicHistoryPoint>& completeHistory = complete.points;
    const QList<BasicHistoryPoint>& notRecordedPoints = notRecorded.points;
    if (recordingOn || completeHistory.isEmpty())
        return recordingOn ? completeHistory : notRecordedPoints;
    QList<BasicHistoryPoint> batch = completeHistory;
    if (!notRecordedPoints.isEmpty()) {
        BasicHistoryPoint first = notRecordedPoints.first();
        // The gap is in whole tens of seconds: 325 s between the two lists gives 32. It is set on
        // a copy, so notRecorded keeps its own value.
        first.gapTenSeconds = qint32(completeHistory.last().time.secsTo(first.time) / 10);
        batch.append(first);
        batch.append(notRecordedPoints.mid(1));
    }
    return batch;
}

void HistoryLogger::readFromFile()
{
    complete.clear();
    notRecorded.clear();
    readingBuffer.clear();
    readFileInto(filePath, QStringLiteral("History file header error: "));
    readFileInto(filePath + shortFileSuffix, QStringLiteral("Short history file header error: "));
    complete.points = readingBuffer;
    readingBuffer.clear();
    complete.recount();
    // Has to run before trimMarks: reboot marks alter the shift of the points before them, and a
    // trimmed mark could no longer do so.
    setDrawingTimes();
    complete.trimMarks();
    startNamedSingleShot(this, QStringLiteral("readDelayTimer"), readDelayMs, [this] { emit completeHistoryChanged(); });
}

// Only a regular file is opened (a FIFO would block the reading, a device never ends), and only one that a
// history of this logger can fill: anything larger is not a history file of this system.
void HistoryLogger::readFileInto(const QString& path, const QString& errorPrefix)
{
    if (!QFile::exists(path))
        return;
    RegularFile file(path);
    const RegularFile::Opening opening = file.open(QIODevice::ReadOnly);
    if (opening == RegularFile::Opening::NotRegular) {
        qDebug().noquote() << QStringLiteral("History file refused, not a regular file: ") + path;
        return;
    }
    HistoryFileHeader header;
    QDataStream stream(&file.device());
    if (opening == RegularFile::Opening::Opened) {
        if (file.device().size() > maxFileBytes) {
            qDebug().noquote() << QStringLiteral("History file refused, larger than %1 bytes: ").arg(maxFileBytes) + path;
            return;
        }
        stream >> header;
    }
    // A file that could not be opened leaves the header at its defaults and is reported here as a
    // wrong token.
    const HistoryHeaderError error = header.check();
    if (error != HistoryHeaderError::None) {
        qDebug().noquote() << errorPrefix + HistoryFileHeader::errorText(error);
        return;
    }
    QList<BasicHistoryPoint> points;
    stream >> points;
    readingBuffer.append(points);
}

void HistoryLogger::setDrawingTimes()
{
    QList<BasicHistoryPoint>& completeHistory = complete.points;
    if (completeHistory.isEmpty())
        return;
    // Brings the newest point to the present: if it was taken at 12:00:00 and it is now 12:30:00,
    // the shift is 1800 s.
    qint64 shift = completeHistory.last().time.secsTo(currentLocalOrUtcDateTime());
    for (int i = completeHistory.size() - 1; i >= 0; --i) {
        BasicHistoryPoint& point = completeHistory[i];
        point.drawingTime = point.time.addSecs(shift);
        if (i > 0 && point.mark.text.contains(QStringLiteral("Reboot"), Qt::CaseInsensitive))
            shift += completeHistory.at(i - 1).time.secsTo(point.time) + 10;
    }
}
