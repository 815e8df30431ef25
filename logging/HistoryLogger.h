#ifndef HISTORYLOGGER_H
#define HISTORYLOGGER_H

#include <QList>
#include <QObject>
#include <QString>

#include "logging/BasicHistoryPoint.h"
#include "logging/HistoryFileHeader.h"

// The depth history of one channel in memory: at most 8640 data points (marks leave only together with
// older data points), a long-term batch after every 8640 data points, and a reload from the channel's
// history file and its "_short" companion. While recording is off, new points go to a list the screens do
// not see and the shown history stays frozen.
class HistoryLogger : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxDataPoints = 8640;
    static constexpr int shortHistoryPoints = 86400;
    static constexpr int readDelayMs = 5000;

    HistoryLogger(int channel, bool recordingOn, const QString& filePath, QObject* parent = nullptr);

    // Replaces the history by the points of the files; completeHistoryChanged() follows after the read
    // delay (a timer named "readDelayTimer").
    void readFromFile();
    void setFilePath(const QString& path) { filePath = path; }
    QString getFilePath() const { return filePath; }
    void setRecordingOn(bool on) { recordingOn = on; }
    void setOrdinalNumber(int num) { ownHeader.setOrdinalNumber(quint32(num)); }

    QList<BasicHistoryPoint> getHistory() const { return completeHistory; }
    int historySize() const { return completeHistory.size(); }
    // Only when historySize() is above 0.
    BasicHistoryPoint lastPoint() const { return completeHistory.last(); }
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
    QList<BasicHistoryPoint> longTermBatch() const;
    void readFileInto(const QString& path, const QString& errorPrefix);
    void setDrawingTimes();

    QList<BasicHistoryPoint> notRecordedPoints;
    QList<BasicHistoryPoint> completeHistory;
    QList<BasicHistoryPoint> readingBuffer;
    int channel;
    bool recordingOn;
    QString filePath;
    int saveCountdown = 2;
    int completeDataCount = 0;
    int notRecordedDataCount = 0;
    int recordedPointCount = 0;
    QString shortFileSuffix;
    HistoryFileHeader ownHeader;
    int pointsSinceLastBatch = 0;
};

#endif // HISTORYLOGGER_H
