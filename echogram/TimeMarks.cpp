#include "echogram/TimeMarks.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <cmath>
#include <limits>

#include "core/ApplicationClock.h"
#include "echogram/PainterHints.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/KeptDrawingLabel.h"
#include "widgets/ThemeColorSingleton.h"

TimeMarks::TimeMarks(QWidget* label_parent, int width_px, int height_px, QObject* parent)
    : QObject(parent)
    , labelParent(label_parent)
    , height(height_px)
    , width(width_px)
    , timeBase(currentLocalOrUtcDateTime())
    , offsetTimeBase(timeBase)
    , systemMs([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

TimeMarks::~TimeMarks() = default;

void TimeMarks::resizeTimeMarks(int width_px, int height_px)
{
    height = height_px;
    width = width_px;
    // A view laid out to nothing has no time axis: no pixels per second, no marks to place.
    if (!hasArea())
        return;
    pixelsPerSecond = width / (timeScaleMinutes * 60.0);
    updateScale();
    rebuildTimeMarks();
    lastUpdateMs = systemMs();
}

void TimeMarks::updateScale()
{
    const double r = qMin(width / designWidth, height / designHeight) * sizeScaleFactor;
    sizeScale = std::sqrt(r);
    shortTick = int(shortTickBase * sizeScale);
    mediumTick = int(mediumTickBase * sizeScale);
    longTick = int(longTickBase * sizeScale);
    fontSize = qMax(int(fontSizeBase * sizeScale), 1);
}

QDateTime TimeMarks::timeAtX(double x) const
{
    return timeBase.addSecs(-qint64((width - x) / pixelsPerSecond));
}

double TimeMarks::xOfTime(const QDateTime& time) const
{
    const double x = width - time.msecsTo(timeBase) / 1000.0 * pixelsPerSecond;
    if (x < 0.0 || x > width)
        return 0.0;
    return x;
}

void TimeMarks::rebuildTimeMarks()
{
    if (!hasArea())
        return;
    ++rebuildCount;
    // The hours labelled before are most often labelled again (the time base stood still or jumped a little):
    // such a label is placed anew where the new base puts it, with the drawing it keeps, rather than made again.
    tickLines.clear();
    spareLabels = std::move(timeLabels);
    timeLabels.clear();
    lastTimeBase = timeBase;
    timeBase = now();
    // The marks of the whole axis are placed in the zone's own time, each with the offset of its moment: an
    // axis across a change of summer time keeps the hours the clock showed then.
    QDateTime t = timeAtX(0);
    if (!isLocalTimeZoneUsed() && !isUtcCorrectionUsed())
        t = t.toLocalTime();
    if (t.time().second() != 0) {
        t.setTime(QTime(t.time().hour(), t.time().minute()));
        t = t.addSecs(60);
    }
    while (t < timeBase) {
        addTick(xOfTime(t), t);
        t = t.addSecs(60);
    }
    qDeleteAll(spareLabels);
    spareLabels.clear();
}

void TimeMarks::addTick(double x, const QDateTime& time)
{
    const int minute = time.time().minute();
    const int hour = time.time().hour();
    int length = 0;
    bool labelled = false;
    if (timeScaleMinutes < 61) {
        if (minute == 0) {
            length = longTick;
            labelled = true;
        } else {
            length = minute % 5 == 0 ? mediumTick : shortTick;
        }
    } else {
        const int labelEvery = timeScaleMinutes == 720 ? 4 : 8;
        if (minute % 5 != 0)
            return;
        if (minute != 0) {
            length = shortTick;
        } else if (hour % labelEvery == 0) {
            length = longTick;
            labelled = true;
        } else {
            length = mediumTick;
        }
    }
    if (length == 0)
        return;
    tickLines.append(QLineF(x, height - length, x, height));
    if (labelled)
        addTimeLabel(int(x), time);
}

void TimeMarks::addTimeLabel(int x, const QDateTime& time)
{
    const QString text = QString::number(time.time().hour()) + QStringLiteral(":00");
    const QString sheet = QStringLiteral("QLabel{font-size:%1pt;}").arg(fontSize);
    QLabel* label = nullptr;
    for (int i = 0; i < spareLabels.size(); ++i) {
        if (spareLabels.at(i)->text() == text && spareLabels.at(i)->styleSheet() == sheet) {
            label = spareLabels.takeAt(i);
            // Over the others, as a label made now would lie.
            label->raise();
            break;
        }
    }
    if (!label) {
        // Moved with every frame of the echogram below it, its text is copied rather than laid out again.
        label = new KeptDrawingLabel(labelParent);
        label->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
        label->setText(text);
        label->setStyleSheet(sheet);
        label->setProperty(ThemeColorSingleton::themeProperty, themeColorName);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->adjustSize();
    }
    timeLabels.append(label);
    const int parentX = int(qint64(x) * labelParent->width() / width);
    label->move(parentX - label->width() / 2, labelParent->height() - longTick - 2 - label->height());
    label->setVisible(labelsVisible);
}

// The computer's local time is its UTC at the zone's offset. Looking the offset up reads the zone from the
// system, which every ping of every view would do; it changes only at a full minute (summer time, or a new zone
// chosen on the computer, seen within the minute), so it is looked up once a minute of UTC.
QDateTime TimeMarks::now()
{
    // A received offset or a corrected UTC needs no look-up.
    if (isLocalTimeZoneUsed() || isUtcCorrectionUsed())
        return currentLocalOrUtcDateTime();
    const QDateTime utc = currentUtcDateTime();
    const qint64 ms = utc.toMSecsSinceEpoch();
    const qint64 minute = ms >= 0 ? ms / 60000 : (ms + 1) / 60000 - 1;
    if (minute != offsetMinute) {
        offsetMinute = minute;
        localOffsetSeconds = utc.toLocalTime().offsetFromUtc();
    }
    return utc.toOffsetFromUtc(localOffsetSeconds);
}

void TimeMarks::updateTimeBase()
{
    if (timeOffsetSeconds != 0)
        offsetTimeBase = offsetTimeBase.addSecs(timeOffsetSeconds);
    lastTimeBase = timeBase;
    timeBase = timeOffsetSeconds == 0 ? now() : offsetTimeBase;
    const qint64 limit = timeScaleMinutes < 61 ? 3000 : 15000;
    const qint64 step = lastTimeBase.msecsTo(timeBase);
    const qint64 now = systemMs();
    const qint64 since = now - lastUpdateMs;
    if (step > 0 && step < limit && since < limit)
        lastUpdateMs = now;
    else
        resizeTimeMarks(width, height);
}

double TimeMarks::takePixelsToMove()
{
    const qint64 ms = lastTimeBase.msecsTo(timeBase);
    const qint64 v = qint64(ms * pixelsPerSecond) + pixelRemainder;
    pixelRemainder = int(v % 1000);
    return double(v / 1000);
}

void TimeMarks::moveTimeMarks()
{
    if (!hasArea())
        return;
    const double d = takePixelsToMove();
    for (QLineF& tick : tickLines) {
        tick.setP1(QPointF(tick.x1() - d, tick.y1()));
        tick.setP2(QPointF(tick.x2() - d, tick.y2()));
    }
    for (QLabel* label : qAsConst(timeLabels))
        label->move(int(label->x() - d), label->y());
    if (timeBase.time().minute() == lastTimeBase.time().minute()) {
        minuteChanged = false;
        return;
    }
    minuteChanged = true;
    addTick(width, timeBase);
    removeExpiredMarks();
}

void TimeMarks::removeExpiredMarks()
{
    while (!tickLines.isEmpty() && tickLines.first().x1() < 0.0)
        tickLines.removeFirst();
    while (!timeLabels.isEmpty() && timeLabels.first()->x() + timeLabels.first()->width() / 2 < 0)
        delete timeLabels.takeFirst();
}

void TimeMarks::updateAndMoveTimeMarks()
{
    updateTimeBase();
    moveTimeMarks();
}

void TimeMarks::drawMarkLines(QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (timeScaleMinutes <= 721) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setRenderHint(highQualityAntialiasingHint, false);
    } else {
        painter->setRenderHint(highQualityAntialiasingHint, true);
    }
    painter->setPen(QPen(lineColor, timeScaleMinutes < 61 ? 2 : 1));
    painter->drawLines(tickLines.toVector());
    painter->restore();
}

void TimeMarks::showTimeMarks(QPainter* painter)
{
    updateTimeBase();
    moveTimeMarks();
    drawMarkLines(painter);
}

void TimeMarks::setThemeColor(const QColor& color)
{
    lineColor = color;
    themeColorName = CustomColorDefinitions::getColorName(ThemeColorSingleton::instance()->getColorEnum());
    for (QLabel* label : qAsConst(timeLabels)) {
        label->setProperty(ThemeColorSingleton::themeProperty, themeColorName);
        label->style()->unpolish(qApp);
        label->style()->polish(qApp);
        label->update();
    }
}

void TimeMarks::setLabelsVisible(bool visible)
{
    labelsVisible = visible;
    for (QLabel* label : qAsConst(timeLabels))
        label->setVisible(visible);
}
