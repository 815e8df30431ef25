#include "logging/HistoryLogger.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>

#include "data/ApplicationClock.h"
#include "logging/NamedSingleShot.h"

namespace {

int dataPointCount(const QList<BasicHistoryPoint>& points)
{
    int count = 0;
    for (const BasicHistoryPoint& point : points)
        count += point.mark.isMark ? 0 : 1;
    return count;
}

// Drops the oldest points until no more than the limit of data points is left; marks go with them.
void trimToLimit(QList<BasicHistoryPoint>& points, int& dataCount)
{
    while (dataCount > HistoryLogger::maxDataPoints && !points.isEmpty()) {
        if (!points.takeFirst().mark.isMark)
            --dataCount;
    }
}

} // namespace

HistoryLogger::HistoryLogger(int channel, bool recordingOn, const QString& filePath, QObject* parent)
    : QObject(parent)
    , channel(channel)
    , recordingOn(recordingOn)
    , filePath(filePath)
    , shortFileSuffix(QStringLiteral("_short"))
    , ownHeader(quint32(channel), 0)
{
    qRegisterMetaType<BasicHistoryPoint>("BasicHistoryPoint");
    qRegisterMetaType<QList<BasicHistoryPoint>>("QList<BasicHistoryPoint>");
}

BasicHistoryPoint HistoryLogger::lastDataPoint() const
{
    for (auto it = completeHistory.crbegin(); it != completeHistory.crend(); ++it) {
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
        ++completeDataCount;
        trimToLimit(completeHistory, completeDataCount);
        completeHistory.append(point);
    } else {
        ++notRecordedDataCount;
        trimToLimit(notRecordedPoints, notRecordedDataCount);
        notRecordedPoints.append(point);
    }
    if (saveCountdown < 2)
        ++saveCountdown;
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
        completeHistory.append(point);
        emit newMarkPointSig(point);
    } else {
        notRecordedPoints.append(point);
    }
}

QList<BasicHistoryPoint> HistoryLogger::longTermBatch() const
{
    if (recordingOn || completeHistory.isEmpty())
        return recordingOn ? completeHistory : notRecordedPoints;
    QList<BasicHistoryPoint> batch = completeHistory;
    if (!notRecordedPoints.isEmpty()) {
        BasicHistoryPoint first = notRecordedPoints.first();
        first.gapTenSeconds = qint32(completeHistory.last().time.secsTo(first.time) / 10);
        batch.append(first);
        batch.append(notRecordedPoints.mid(1));
    }
    return batch;
}

void HistoryLogger::readFromFile()
{
    completeHistory.clear();
    notRecordedPoints.clear();
    readingBuffer.clear();
    readFileInto(filePath, QStringLiteral("History file header error: "));
    readFileInto(filePath + shortFileSuffix, QStringLiteral("Short history file header error: "));
    completeHistory = readingBuffer;
    readingBuffer.clear();
    completeDataCount = dataPointCount(completeHistory);
    notRecordedDataCount = 0;
    setDrawingTimes();
    startNamedSingleShot(this, QStringLiteral("readDelayTimer"), readDelayMs, [this] { emit completeHistoryChanged(); });
}

void HistoryLogger::readFileInto(const QString& path, const QString& errorPrefix)
{
    QFile file(path);
    if (!file.exists())
        return;
    HistoryFileHeader header;
    QDataStream stream(&file);
    if (file.open(QIODevice::ReadOnly))
        stream >> header;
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
    if (completeHistory.isEmpty())
        return;
    qint64 shift = completeHistory.last().time.secsTo(currentLocalOrUtcDateTime());
    for (int i = completeHistory.size() - 1; i >= 0; --i) {
        BasicHistoryPoint& point = completeHistory[i];
        point.drawingTime = point.time.addSecs(shift);
        if (i > 0 && point.mark.text.contains(QStringLiteral("Reboot"), Qt::CaseInsensitive))
            shift += completeHistory.at(i - 1).time.secsTo(point.time) + 10;
    }
}
