/*
 * Keeps the depth samples of one channel and paints them as three curves with marks, depth lines
 * and a time axis into a pixmap that a child label shows. setChannel has to come first, because it
 * creates the marks layer that setHistoryLogger fills through initializeData. From then on the
 * logger's signals append or reload samples, while zoom, move, range, unit and size changes alter
 * the window and ask for a redraw. redraw does nothing while the widget is hidden; showEvent
 * catches up. The three sample lists share one index and must grow and shrink together.
 */
#include "logging/ESHistoryWidget.h"

#include <QDebug>
#include <QPainter>
#include <QShowEvent>
#include <cmath>

#include "core/ApplicationClock.h"
#include "core/PacedAction.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESHistorySetup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESSetup.h"
#include "data/UnitConversion.h"
#include "echogram/DepthMarks.h"
#include "echogram/MarksWidget.h"
#include "logging/HistoryLogger.h"
#include "logging/PlotLegendWidget.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/CustomLayout.h"
#include "widgets/ThemeColorSingleton.h"

namespace {

// Each curve colour serves both the legend entry and the pen, so the two stay in step.
const QColor transducerColour(100, 50, 0);
const QColor keelColour(0, 100, 50);
const QColor surfaceColour(100, 100, 0);
const QColor backgroundColour(90, 90, 255);

// Beyond this a depth or an offset is a "no value" marker, not a measurement.
constexpr double noValueLimit = 1e37;

// Null is an allowed result: the constructor then shows metres and connects no unit changes.
EnumPropertyInfo* depthUnitInfo()
{
    SetupDataInfo* info = ESDataInfoClass::instance()->getSetupDataInfo();
    return info ? info->getEnumPropertyInfo(QStringLiteral("ScalesDepth"), QStringLiteral("OptionsSetup")) : nullptr;
}

EnumPropertyInfo* historyRangeInfo()
{
    SetupDataInfo* info = ESDataInfoClass::instance()->getLocalSettingsDataInfo();
    return info ? info->getEnumPropertyInfo(QStringLiteral("HistoryRange"), QStringLiteral("OtherLocalSettings"))
                : nullptr;
}

// Converts for display only; the stored samples stay in metres. Any unit text other than ft and fm
// gives the value back unchanged.
double fromMeters(double value, const QString& unit)
{
    if (unit == QLatin1String("ft"))
        return metersToFeet(float(value));
    if (unit == QLatin1String("fm"))
        return metersToFathoms(float(value));
    return value;
}

// A pixel offset that can be used: a finite product of a measured value, not of a "no value" marker.
bool usable(double value, double scaled)
{
    // The limit test also refuses NaN, since a comparison with NaN is false. The product is tested
    // separately, because a valid depth over a tiny range can still overflow.
    return std::isfinite(value) && std::fabs(value) <= noValueLimit && std::isfinite(scaled);
}

// Whole pixels, kept within a band far outside the picture so that every conversion fits an int and a
// line leaving the picture still leaves it.
int toPixel(double y, int height)
{
    // For a height of 400 the band is -1600 to 1600. Casting a double that does not fit an int is
    // undefined in C++, hence the bound before the cast.
    const double band = 4.0 * qMax(height, 1);
    return int(qBound(-band, y, band));
}

} // namespace

// The label is a member and also a child widget. Members are destroyed before the QWidget base
// deletes its children, so the label has left the child list by then and is not deleted twice.
ESHistoryWidget::ESHistoryWidget(QWidget* parent) : QWidget(parent), graphLabel(this)
{
    graphLabel.setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    graphLabel.setBaseSize(baseSize());
    graphLabel.move(0, 0);
    graphLabel.show();

    themeColor = CustomColorDefinitions::getColor(0);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &ESHistoryWidget::themeColorChanged);

    EnumPropertyInfo* unitInfo = depthUnitInfo();
    depthUnit = unitInfo ? unitInfo->getCurrentValueToDisplay() : QStringLiteral("m");

    depthMarks = new DepthMarks(this, nullptr);

    EnumPropertyInfo* rangeInfo = historyRangeInfo();
    depthRange = rangeInfo ? rangeInfo->getCurrentValueToDisplay().toDouble() : 0.0;
    // Text that is not a number has become 0 here, which draws no curves.
    shownRange = depthRange;
    applyRangeToDepthMarks();
    depthMarks->setLabelsVisible(true);
    depthMarks->resizeDepthMarks();

    curveWidth = 600;
    // A burst of received units would rebuild the depth labels and redraw the graph for each. The range and
    // the unit are paced apart, so that a unit change does not hold back the range that follows it.
    rangeFrame = new PacedAction([this] { showRange(); }, PacedAction::frameIntervalMs,
                                 QStringLiteral("historyRangeFrameTimer"), this);
    unitFrame = new PacedAction([this] { redraw(); }, PacedAction::frameIntervalMs,
                                QStringLiteral("historyUnitFrameTimer"), this);
    if (rangeInfo)
        connect(rangeInfo, &PropertyInfo::valueChanged, this, &ESHistoryWidget::changeRange);
    if (unitInfo)
        connect(unitInfo, &PropertyInfo::valueChanged, this, &ESHistoryWidget::changeUnit);

    legend = new PlotLegendWidget(this);
    legend->setObjectName(QStringLiteral("history_legend"));
    legend->addEntry(QStringLiteral("Depth Blw Transducer"), transducerColour);
    legend->addEntry(QStringLiteral("Depth Blw Keel"), keelColour);
    legend->addEntry(QStringLiteral("Depth Blw Surface"), surfaceColour);
    legend->setGeometry(10, 10, 200, 100);
    legend->setFontSize(15);
    legend->show();
    // After a redraw the label covers the whole widget, so the legend has to be stacked above it
    // to be seen.
    legend->raise();
}

ESHistoryWidget::~ESHistoryWidget()
{
    delete depthMarks;
}

// Takes effect once: -10 stands for no channel yet, and later calls are ignored, so the settings
// are not connected twice.
void ESHistoryWidget::setChannel(int channel_no)
{
    if (channel != -10)
        return;
    channel = channel_no;
    const int marksChannel = SystemInformation::instance()->isHdx100 ? -1 : channel;
    marksLayer = new MarksWidget(marksChannel, 86400, QSize(508, 380), 200, this);
    marksLayer->setUseUtcTime(true);

    ESOtherLocalSettings* local = ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
    connect(local, &ESOtherLocalSettings::ShowMarksOnHistoryScreenChanged, this, [this](int v) {
        marksLayer->changeMarkVisibility(v);
        redraw();
    });
    connect(local, &ESOtherLocalSettings::MarkTypeToShowOnHistoryScreenChanged, this, [this](int v) {
        marksLayer->changeShownMarkType(v);
        redraw();
    });
    ESHistorySetup* history = ESDataClass::instance()->getSetup()->getHistorySetup();
    // Recording at 1 stops the live marks; loadMarks enables them when it finds Recording at 0.
    connect(history, &ESHistorySetup::RecordingChanged, this, [this](int v) {
        if (v == 1)
            marksLayer->setLiveMarksEnabled(false);
    });
}

// Call setChannel before this: without a channel loadMarks returns early and the history's marks
// are not loaded. The logger is kept and read here but not deleted.
void ESHistoryWidget::setHistoryLogger(HistoryLogger* source)
{
    logger = source;
    connect(logger, &HistoryLogger::newHistoryPointSig, this, &ESHistoryWidget::addDataPoint);
    initializeData();
    connect(logger, &HistoryLogger::completeHistoryChanged, this, &ESHistoryWidget::initializeData);
}

bool ESHistoryWidget::isLegendShown() const
{
    return legend->isVisibleTo(const_cast<ESHistoryWidget*>(this));
}

// Rebuilds the lists from the logger's whole history. Entries with a mark text are left out,
// because a place in the lists stands for a step in time and a mark would shift the older samples.
// loadMarks passes on the full history, marks included.
void ESHistoryWidget::initializeData()
{
    transducerDepths.clear();
    keelOffsets.clear();
    surfaceOffsets.clear();
    if (!logger)
        return;
    const QList<BasicHistoryPoint> history = logger->getHistory();
    for (const BasicHistoryPoint& point : history) {
        if (point.mark.text.isEmpty())
            appendPoint(point);
    }
    if (!history.isEmpty())
        newestTime = logger->lastDataPoint().time;
    loadMarks();
    redrawIfVisible();
}

// At 8640 samples, 24 hours of 360 each, the oldest is dropped before the new one is added. All
// three lists drop theirs, because drawCurves reads them at the same index.
void ESHistoryWidget::addDataPoint(BasicHistoryPoint point)
{
    newestTime = point.time;
    if (transducerDepths.size() >= maxPoints) {
        transducerDepths.removeFirst();
        keelOffsets.removeFirst();
        surfaceOffsets.removeFirst();
    }
    appendPoint(point);
    redrawIfVisible();
}

// Stores one depth and two differences, so that the other curves can be drawn as the first one
// shifted. Depths of 10, 9 and 11 m become 10, 1 and -- from 11 - 9 -- 2: the keel is 10 - 1 = 9
// and the surface 9 + 2 = 11.
void ESHistoryWidget::appendPoint(const BasicHistoryPoint& point)
{
    const double d0 = point.depths[0];
    const double d1 = point.depths[1];
    const double d2 = point.depths[2];
    transducerDepths << d0;
    keelOffsets << d0 - d1;
    surfaceOffsets << d2 - d1;
}

// An index outside the list reads as 0, the default of QList::value.
double ESHistoryWidget::transducerDepthAt(int index) const
{
    return fromMeters(transducerDepths.value(index), depthUnit);
}

void ESHistoryWidget::changeRange(QString range)
{
    const double newRange = range.toDouble();
    if (newRange == depthRange)
        return;
    depthRange = newRange;
    rangeFrame->request();
}

// The new unit counts at once for transducerDepthAt, while the picture follows with the frame. The
// range is not converted here; it comes separately through changeRange.
void ESHistoryWidget::changeUnit(QString unit)
{
    if (unit == depthUnit)
        return;
    depthUnit = unit;
    unitFrame->request();
}

void ESHistoryWidget::showRange()
{
    // Back at the range shown before the frame: nothing to show.
    const bool bothNotANumber = std::isnan(depthRange) && std::isnan(shownRange);
    if (depthRange == shownRange || bothNotANumber)
        return;
    shownRange = depthRange;
    // A hidden graph takes the depth labels of its range when it is shown.
    if (isVisible())
        applyShownRangeToDepthMarks();
    redraw();
}

// Compares with depthMarksRange, the value handed to the marks, and not with shownRange: for an
// unusable range the two differ, and the labels would be rebuilt at each show.
void ESHistoryWidget::applyShownRangeToDepthMarks()
{
    if (depthMarks->depthRange() != depthMarksRange())
        applyRangeToDepthMarks();
}

void ESHistoryWidget::themeColorChanged(enum_ColorPalette color_enum)
{
    themeColor = CustomColorDefinitions::getColor(color_enum);
    depthMarks->setThemeColor(themeColor);
}

double ESHistoryWidget::depthMarksRange() const
{
    // The depth lines take whole-number ranges of their tables; a range that is not a usable positive
    // number gives them none (it must not reach their integer conversion).
    const bool usableRange = shownRange > 0.0 && shownRange < 1e6;
    return usableRange ? shownRange : 0.0;
}

void ESHistoryWidget::applyRangeToDepthMarks()
{
    depthMarks->setDepthRange(depthMarksRange());
}

// Marks are placed relative to the last history point, or to the current UTC time if the history
// is empty or that time is invalid. The caller has already checked logger for null.
void ESHistoryWidget::loadMarks()
{
    if (channel == -10 || !marksLayer) {
        qDebug() << "Mark widget not initialized!";
        return;
    }
    QDateTime reference;
    if (logger->historySize() > 0)
        reference = logger->lastPoint().time;
    if (!reference.isValid())
        reference = currentUtcDateTime();
    marksLayer->addMarksFromHistory(reference, logger->getHistory());
    if (ESDataClass::instance()->getSetup()->getHistorySetup()->Recording() == 0)
        marksLayer->setLiveMarksEnabled(true);
}

// Halves the window in whole hours: 24, 12, 6, 3, then int(1.5) = 1. hoursBack, the distance of
// the right edge from the newest sample, is kept, so the window shrinks from its left side.
void ESHistoryWidget::zoomIn()
{
    if (!canZoomIn())
        return;
    shownHours = qMax(int(shownHours * 0.5), minShownHours);
    maxHoursBack = maxShownHours - shownHours;
    limitHoursBack();
    redraw();
}

// Doubles the window: 1, 2, 4, 8, 16, then 32 cut to 24. The room to move back shrinks with it: at
// 3 hours shown and 21 back, zooming out to 6 leaves 24 - 6 = 18, and limitHoursBack pulls the
// window there.
void ESHistoryWidget::zoomOut()
{
    if (!canZoomOut())
        return;
    shownHours *= 2;
    if (shownHours > maxShownHours) {
        shownHours = maxShownHours;
        maxHoursBack = 0;
    } else {
        maxHoursBack = maxShownHours - shownHours;
    }
    limitHoursBack();
    redraw();
}

// Goes one window into the past, or less at the end of the 24 hours: with 16 hours shown
// maxHoursBack is 8, so the step from 0 is 8.
void ESHistoryWidget::moveLeft()
{
    if (!canMoveLeft())
        return;
    hoursBack = qMin(float(maxHoursBack), hoursBack + shownHours);
    redraw();
}

void ESHistoryWidget::moveRight()
{
    if (!canMoveRight())
        return;
    hoursBack = qMax(0.0f, hoursBack - shownHours);
    redraw();
}

void ESHistoryWidget::limitHoursBack()
{
    if (hoursBack > maxHoursBack)
        hoursBack = maxHoursBack;
}

void ESHistoryWidget::mouseReleaseEvent(QMouseEvent*)
{
    legend->setVisible(!legend->isVisibleTo(this));
}

void ESHistoryWidget::resizeEvent(QResizeEvent*)
{
    depthMarks->resizeDepthMarks();
    // A resize can come before setChannel, when there is no marks layer yet.
    if (marksLayer)
        marksLayer->setCanvasSize(size());
    redraw();
}

void ESHistoryWidget::showEvent(QShowEvent*)
{
    applyShownRangeToDepthMarks();
    redraw();
}

void ESHistoryWidget::redrawIfVisible()
{
    if (isVisible())
        redraw();
}

void ESHistoryWidget::redraw()
{
    // A set channel also means that marksLayer exists, so it is used below without a test of its
    // own.
    if (!isVisible() || channel == -10 || !logger)
        return;
    const int w = width();
    const int h = height();
    if (w < 1 || h < 1)
        return;

    // A picture that could not be made (its size from the screen, its memory from the allocator) is neither
    // drawn on nor shown: the graph keeps what it showed.
    QPixmap curves(curveWidth, h);
    if (curves.isNull())
        return;
    curves.fill(backgroundColour);
    {
        // This painter must have ended before the picture is drawn into the graph, hence the
        // block.
        QPainter painter(&curves);
        painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        drawCurves(painter, h);
    }

    QPixmap graph(w, h);
    if (graph.isNull())
        return;
    graphPixmap = graph;
    QPainter painter(&graphPixmap);
    // Stretches the columns to the widget's width; the height stays. The filled picture goes first
    // and covers the new pixmap, whose content is undefined until then. The marks, depth lines and
    // axis follow in widget pixels and are not stretched.
    painter.drawPixmap(QRect(0, 0, w, h), curves);
    // Both values are in seconds: 6 hours shown and 12 back give 21600 and 43200.
    marksLayer->setTimeScaleAndOffset(shownHours * 3600, int(hoursBack * 3600));
    marksLayer->drawMarks(&painter);
    depthMarks->drawMarkLines(&painter);
    drawTimeAxis(painter);
    painter.end();

    graphLabel.setBaseSize(baseSize());
    graphLabel.resize(w, h);
    graphLabel.setPixmap(graphPixmap);
    graphLabel.show();
}

// Walks from the newest sample of the window to older ones, column by column from the right,
// collects the transducer curve as segments and draws that one list three times with different
// shifts.
void ESHistoryWidget::drawCurves(QPainter& painter, int height)
{
    // The curves are drawn to the range the depth labels show.
    const double yScale = height / shownRange;
    // A range that is not a positive number gives no curves.
    if (!(shownRange > 0.0) || !std::isfinite(yScale))
        return;
    // Samples per column: 24 hours give 8640 / 600 = 14.4, so samples are skipped; 1 hour gives
    // 0.6, so neighbouring columns can repeat one.
    const float step = float(shownHours * pointsPerHour) / curveWidth;
    const int count = transducerDepths.size();
    // With 8640 samples and 2 hours back the walk starts at 8639 - 720 = 7919. If the samples run
    // out before the columns do, the rest on the left stays background.
    float f = float(count - 1 - int(hoursBack * pointsPerHour));
    int i = int(f);

    segments.clear();
    bool havePrevious = false;
    double previousY = 0.0;
    int previousX = 0;
    for (int c = 0; i >= 1 && c < curveWidth; ++c) {
        const int x = curveWidth - c;
        const double depth = fromMeters(transducerDepths.at(i), depthUnit);
        const double scaled = yScale * depth;
        // No value, an overflowing product or a depth of 0 or less: a gap.
        const double y = usable(depth, scaled) ? std::trunc(scaled) : 0.0;
        // A segment needs a depth at both ends. It keeps the index of its older end, whose keel
        // and surface offsets then shift both ends alike.
        if (havePrevious && y > 0 && previousY > 0)
            segments.append(Segment{y, previousY, x, previousX, i});
        havePrevious = true;
        previousY = y;
        previousX = x;
        f -= step;
        i = int(f);
    }

    auto pen = [](const QColor& colour) {
        QPen p(colour, 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        p.setCosmetic(true);
        return p;
    };
    auto drawShifted = [&](const QPen& curvePen, const QList<double>* keel, const QList<double>* surface) {
        painter.setPen(curvePen);
        for (const Segment& s : qAsConst(segments)) {
            // At 8 pixels a metre, offsets of 1 and 2 m shift the keel curve by -8 and the surface
            // curve by -8 + 16 = 8 rows.
            double shift = 0.0;
            if (keel) {
                const double offset = fromMeters(keel->at(s.index), depthUnit);
                const double scaledOffset = yScale * offset;
                // The surface shift builds on the keel offset, so without a usable one both curves
                // lose this segment.
                if (!usable(offset, scaledOffset))
                    continue;
                shift -= std::trunc(scaledOffset);
            }
            if (surface) {
                const double offset = fromMeters(surface->at(s.index), depthUnit);
                const double scaledOffset = yScale * offset;
                if (!usable(offset, scaledOffset))
                    continue;
                shift += std::trunc(scaledOffset);
            }
            painter.drawLine(s.x1, toPixel(s.y1 + shift, height), s.x2, toPixel(s.y2 + shift, height));
        }
    };
    drawShifted(pen(transducerColour), nullptr, nullptr);
    drawShifted(pen(keelColour), &keelOffsets, nullptr);
    drawShifted(pen(surfaceColour), &keelOffsets, &surfaceOffsets);
}

QList<QLine> ESHistoryWidget::curveSegments() const
{
    QList<QLine> lines;
    for (const Segment& s : segments)
        lines << QLine(s.x1, toPixel(s.y1, height()), s.x2, toPixel(s.y2, height()));
    return lines;
}

// Clock times need a history the logger does not call short and a valid newest time, with the
// logger's last data point as the substitute; otherwise the axis stays relative.
QList<HistoryAxisTick> ESHistoryWidget::timeAxisTicks() const
{
    HistoryAxisMode mode = HistoryAxisMode::Relative;
    QTime reference;
    if (logger && !logger->isHistoryShort()) {
        if (newestTime.isValid())
            reference = newestTime.time();
        else if (logger->historySize() > 0)
            reference = logger->lastDataPoint().time.time();
        if (reference.isValid())
            mode = HistoryAxisMode::Clock;
    }
    return historyTimeAxis(width(), height(), CustomLayout::getScaleFactor(), mode, reference, shownHours,
                           int(hoursBack));
}

void ESHistoryWidget::drawTimeAxis(QPainter& painter)
{
    const double s = CustomLayout::getScaleFactor();
    painter.setPen(QPen(themeColor, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QFont font = painter.font();
    // Qt does not accept a pixel size of 0, which a small scale factor would otherwise round down
    // to.
    font.setPixelSize(qMax(1, int(13 * s)));
    painter.setFont(font);
    const int h = height();
    const QPen tickPen = painter.pen();
    // The hour figures stand on the graph's blue: the theme colour, moved in lightness where it hardly shows there.
    QPen labelPen = tickPen;
    labelPen.setColor(CustomColorDefinitions::readableOn(themeColor, backgroundColour));
    for (const HistoryAxisTick& tick : timeAxisTicks()) {
        painter.setPen(tickPen);
        painter.drawLine(tick.x, int(h - 6 * s), tick.x, h);
        painter.setPen(labelPen);
        painter.drawText(tick.labelBox, Qt::AlignCenter, tick.label);
    }
}
