#ifndef HISTORYLOGGER_H
#define HISTORYLOGGER_H

#include <QList>
#include <QObject>
#include <QString>

#include "data/MarkClass.h"
#include "logging/BasicHistoryPoint.h"
#include "logging/HistoryFileHeader.h"

// The depth history of one channel in memory: a new data point leaves at most 8640 data points in its list
// and a new mark at most 1000 marks (a mark beyond that pushes out the oldest mark; marks also leave together
// with older data points), a long-term batch after every 8640 data points, and a reload from the channel's
// history file and its "_short" companion. The reload keeps every data point of both files and only cuts the
// marks to 1000: until the next recorded data point trims the list, the memory is bounded by the files' size
// limit, maxFileBytes each (about 47,600 data points for the two). While recording is off, new points go to a
// list the screens do not see and the shown history stays frozen. A history file that is not a regular file,
// or that is larger than any history this logger can hand over for writing (maxFileBytes), is not read.
class HistoryLogger : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxDataPoints = 8640;
    static constexpr int maxMarkPoints = 1000;
    static constexpr int shortHistoryPoints = 86400;
    static constexpr int readDelayMs = 5000;

    // The largest history file: a header (its times in UTC, invalid or with an offset from UTC), the
    // count of the list, and the largest list that a history logger hands over for writing, a long-term
    // batch taken while recording is off (the full complete history followed by the full not-recorded list). A data point takes 113
    // bytes, a mark point 113 + 2 bytes per character of its text.
    static constexpr qint64 maxHeaderBytes = 4 + 2 * 22 + 4 * 4 + 2 * (8 + 4 + 1 + 4);
    static constexpr qint64 dataPointBytes = 113;
    static constexpr qint64 markPointBytes = dataPointBytes + 2 * MarkClass::maxTextLength;
    static constexpr qint64 maxFileBytes =
        maxHeaderBytes + 4 + 2 * (maxDataPoints * dataPointBytes + maxMarkPoints * markPointBytes);

    HistoryLogger(int channel, bool recordingOn, const QString& filePath, QObject* parent = nullptr);

    // Replaces the history by the points of the files; completeHistoryChanged() follows after the read
    // delay (a timer named "readDelayTimer").
    void readFromFile();
    void setFilePath(const QString& path) { filePath = path; }
    QString getFilePath() const { return filePath; }
    void setRecordingOn(bool on) { recordingOn = on; }
    void setOrdinalNumber(int num) { ownHeader.setOrdinalNumber(quint32(num)); }

    QList<BasicHistoryPoint> getHistory() const { return complete.points; }
    int historySize() const { return complete.points.size(); }
    // Only when historySize() is above 0.
    BasicHistoryPoint lastPoint() const { return complete.points.last(); }
    // The newest data point, or a default point stamped with the application's current time.
    BasicHistoryPoint lastDataPoint() const;
    bool isHistoryShort() const { return recordedPointCount < shortHistoryPoints; }

public slots:
    void addHistoryData(BasicHistoryPoint point);
    void addMarkData(BasicHistoryPoint point);
    void recordEntireHistoryToFile_forNext10Secs() { saveCountdown = 0; }

signals:
    void newHistoryPointSig(BasicHistoryPoint point);
    void newMarkPointSig(BasicHistoryPoint point);
    void completeHistoryChanged();
    void dataForLongTermReady(QList<BasicHistoryPoint> points);

private:
    // A list of points, oldest first, with its counts; no mark lies before index markSearchStart.
    struct PointList
    {
        QList<BasicHistoryPoint> points;
        int dataCount = 0;
        int markCount = 0;
        int markSearchStart = 0;

        void clear() { *this = PointList(); }
        void addData(const BasicHistoryPoint& point);
        void addMark(const BasicHistoryPoint& point);
        void recount();
        void trimMarks();
    };

    QList<BasicHistoryPoint> longTermBatch() const;
    void readFileInto(const QString& path, const QString& errorPrefix);
    void setDrawingTimes();

    PointList notRecorded;
    PointList complete;
    QList<BasicHistoryPoint> readingBuffer;
    int channel;
    bool recordingOn;
    QString filePath;
    int saveCountdown = 2;
    int recordedPointCount = 0;
    QString shortFileSuffix;
    HistoryFileHeader ownHeader;
    int pointsSinceLastBatch = 0;
};

#endif // HISTORYLOGGER_H
