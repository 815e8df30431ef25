#ifndef TIMEMARKS_H
#define TIMEMARKS_H

#include <QColor>
#include <QDateTime>
#include <QLineF>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <limits>

class QLabel;
class QPainter;
class QWidget;

// The time axis of a runtime echogram: ticks along the bottom edge each minute (or each five minutes on
// the long ranges), longer ticks with an hour label at selected full hours. The right edge is "now"; the
// marks scroll left in step with the echogram and are dropped at the left edge. The owner paints the
// ticks; the hour labels are children of the label parent.
class TimeMarks : public QObject
{
    Q_OBJECT
public:
    TimeMarks(QWidget* label_parent, int width, int height, QObject* parent = nullptr);
    ~TimeMarks() override;

    // The update of a ping that adds no column: moves the time base to now and the marks with it.
    void updateAndMoveTimeMarks();
    void setTimeScale(double minutes) { timeScaleMinutes = minutes; }
    double getTimeScale() const { return timeScaleMinutes; }
    double getPixelsPerSecond() const { return pixelsPerSecond; }
    void setPixelsPerSecond(double value) { pixelsPerSecond = value; }
    void setThemeColor(const QColor& color);
    void setLabelsVisible(bool visible);
    bool areLabelsVisible() const { return labelsVisible; }
    bool hasMinuteChanged() const { return minuteChanged; }
    int getTimeOffset() const { return timeOffsetSeconds; }
    void setTimeOffset(int seconds) { timeOffsetSeconds = seconds; }
    int getFontSizeBase() const { return fontSizeBase; }
    void setFontSizeBase(int size) { fontSizeBase = size; }
    int getFontSize() const { return fontSize; }
    void setFontSize(int size) { fontSize = size; }

    QList<QLineF> getTickLines() const { return tickLines; }
    QList<QLabel*> getTimeLabels() const { return timeLabels; }
    // How many times every mark was placed anew (a resize, a new time range, a time base that stood still or
    // jumped), rather than moved.
    int rebuilds() const { return rebuildCount; }
    // The system clock (ms since the epoch) that measures pauses between updates.
    void setMillisecondClock(std::function<qint64()> clock) { systemMs = std::move(clock); }

public slots:
    void resizeTimeMarks(int width, int height);
    void updateTimeBase();
    void moveTimeMarks();
    void drawMarkLines(QPainter* painter);
    void showTimeMarks(QPainter* painter);

private:
    bool hasArea() const { return width > 0 && height > 0; }
    // The time the axis ends at: the system's local or UTC time.
    QDateTime now();
    void updateScale();
    void rebuildTimeMarks();
    QDateTime timeAtX(double x) const;
    double xOfTime(const QDateTime& time) const;
    void addTick(double x, const QDateTime& time);
    void addTimeLabel(int x, const QDateTime& time);
    double takePixelsToMove();
    void removeExpiredMarks();

    bool labelsVisible = true;
    double timeScaleMinutes = 10.0;
    double pixelsPerSecond = 628.0 / 600.0;
    int shortTickBase = 5;
    int mediumTickBase = 10;
    int longTickBase = 16;
    int shortTick = 0;
    int mediumTick = 0;
    int longTick = 0;
    int fontSizeBase = 30;
    int fontSize = 1;
    double designWidth = 628.0;
    double designHeight = 500.0;
    double sizeScale = 1.0;
    double sizeScaleFactor = 1.0;
    QWidget* labelParent;
    int height;
    int width;
    QList<QLineF> tickLines;
    QList<QLabel*> timeLabels;
    // The labels of the marks before a rebuild, each taken again for the same hour, the rest deleted after it.
    QList<QLabel*> spareLabels;
    int rebuildCount = 0;
    QDateTime timeBase;
    QDateTime lastTimeBase;
    int pixelRemainder = 0;
    qint64 lastUpdateMs = 0;
    QColor lineColor = QColor(82, 255, 96, 255);
    QString themeColorName = QStringLiteral("Bright_Green");
    QDateTime offsetTimeBase;
    int timeOffsetSeconds = 0;
    bool minuteChanged = false;
    std::function<qint64()> systemMs;
    // The computer's UTC offset as last looked up, and the minute of UTC it was looked up in.
    int localOffsetSeconds = 0;
    qint64 offsetMinute = std::numeric_limits<qint64>::min();
};

#endif // TIMEMARKS_H
