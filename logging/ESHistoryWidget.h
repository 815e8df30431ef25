#ifndef ESHISTORYWIDGET_H
#define ESHISTORYWIDGET_H

#include <QColor>
#include <QDateTime>
#include <QLabel>
#include <QLine>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "logging/BasicHistoryPoint.h"
#include "logging/HistoryTimeAxis.h"
#include "widgets/enum_ColorPalette.h"

class DepthMarks;
class HistoryLogger;
class PacedAction;
class MarksWidget;
class PlotLegendWidget;
class QPainter;

// The depth history graph of one channel over up to 24 hours: the depth below transducer, keel and surface
// as three curves, a time axis, the history marks and a legend that a click hides or shows. Fed by the
// channel's history logger; zooms from 1 to 24 hours and moves back in whole windows.
// The curves are drawn into a picture curveWidth columns wide, one sample per column, and stretched to
// the widget; a depth of 0 or without value breaks all three curves.
// A new range or unit is shown once a frame (historyRangeFrameTimer, historyUnitFrameTimer): the first change
// at once, those that follow within the frame once at its end with the last one; a range or unit that is
// already in force changes nothing. A hidden graph rebuilds its depth labels when it is shown.
class ESHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxPoints = 8640;
    static constexpr int pointsPerHour = 360;

    explicit ESHistoryWidget(QWidget* parent = nullptr);
    ~ESHistoryWidget() override;

    void setChannel(int channel);
    void setHistoryLogger(HistoryLogger* logger);

    void zoomIn();
    void zoomOut();
    void moveLeft();
    void moveRight();
    bool canZoomIn() const { return shownHours > minShownHours; }
    bool canZoomOut() const { return shownHours < maxShownHours; }
    bool canMoveLeft() const { return maxHoursBack > hoursBack; }
    bool canMoveRight() const { return hoursBack > 0; }

    int getShownHours() const { return shownHours; }
    int getHoursBack() const { return int(hoursBack); }
    int pointCount() const { return transducerDepths.size(); }
    // Depth below transducer of the stored data point at index (oldest first), in the display unit.
    double transducerDepthAt(int index) const;
    QString getDepthUnit() const { return depthUnit; }
    double getDepthRange() const { return depthRange; }
    bool isLegendShown() const;
    // The segments of the depth-below-transducer curve of the last redraw, in the columns and rows of the
    // curve picture (curveWidth wide); the keel and surface curves are these segments shifted.
    QList<QLine> curveSegments() const;
    // The time axis of the current window, as the next redraw draws it.
    QList<HistoryAxisTick> timeAxisTicks() const;
    MarksWidget* getMarksLayer() const { return marksLayer; }

public slots:
    void initializeData();
    void addDataPoint(BasicHistoryPoint point);
    void changeRange(QString range);
    void changeUnit(QString unit);
    void themeColorChanged(enum_ColorPalette color_enum);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Segment
    {
        double y1;
        double y2;
        int x1;
        int x2;
        int index;
    };

    void appendPoint(const BasicHistoryPoint& point);
    void loadMarks();
    void redraw();
    void drawCurves(QPainter& painter, int height);
    void drawTimeAxis(QPainter& painter);
    void limitHoursBack();
    void redrawIfVisible();
    void applyRangeToDepthMarks();
    void applyShownRangeToDepthMarks();
    // The depth marks' range for shownRange: a range that is not a usable positive number gives them none.
    double depthMarksRange() const;
    void showRange();

    QPixmap graphPixmap;
    QLabel graphLabel;
    int channel = -10;
    HistoryLogger* logger = nullptr;
    MarksWidget* marksLayer = nullptr;
    // In metres, as received: each is converted to the shown unit where it is drawn or read, so that units
    // changed back and forth show the history as it was.
    QList<double> transducerDepths;
    QList<double> keelOffsets;
    QList<double> surfaceOffsets;
    DepthMarks* depthMarks = nullptr;
    int curveWidth = 600;
    double depthRange = 0.0;
    // The range the curves and the depth marks are drawn to: depthRange, once its frame has come.
    double shownRange = 0.0;
    QString depthUnit;
    PlotLegendWidget* legend = nullptr;
    QColor themeColor;
    QDateTime newestTime;
    int shownHours = 24;
    int minShownHours = 1;
    int maxShownHours = 24;
    float hoursBack = 0.0f;
    int maxHoursBack = 0;
    QList<Segment> segments;
    PacedAction* rangeFrame = nullptr;
    PacedAction* unitFrame = nullptr;
};

#endif // ESHISTORYWIDGET_H
