/*
 * Computes tick positions for a depth scale from fixed tables keyed by the whole part of the
 * range, then either places text labels on a widget or draws ticks and texts on a print painter.
 * On a widget, a change of size runs updateScale for the font, computeMarkLines for the ticks and
 * rebuildLabels for the texts, and a change of range alone skips the first. The order matters,
 * because labels are positioned from the points and major interval that computeMarkLines stores.
 * On-screen painting uses the stored ticks as they are, whereas printing stores its own range and
 * recomputes them first.
 */
#include "echogram/DepthMarks.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "echogram/PainterHints.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/OutlinedLabel.h"
#include "widgets/ThemeColorSingleton.h"

namespace {

struct TableStep
{
    int stepTenths;
    QList<int> ranges;
};

// Tick steps in tenths of a unit and the ranges that use them.
const QList<TableStep>& tableSteps()
{
    // A range that is not listed here has no table, so it gets no ticks and no labels. Each range
    // may stand under one step only, as a second entry would replace the first in depthTables.
    static const QList<TableStep> steps = {
        {1, {2}},
        {5, {5}},
        {10, {10, 15, 20}},
        {25, {25, 30}},
        {50, {50, 60, 80}},
        {100, {100, 190, 200, 210}},
        {125, {130, 150, 160}},
        {250, {240, 250, 270, 300, 320, 350, 380, 400, 410, 430, 450}},
        {500, {460, 490, 500, 510, 540, 550, 600, 650, 700, 750, 800, 850, 900, 950}},
        {1000, {1000, 1100, 1300, 1450, 1600, 1800, 1950, 2000, 2100, 2250}},
        {2500, {2450, 2600, 2700, 2750, 2950, 3000, 3100, 3250, 4000}},
        {5000, {5000, 6500}},
        {10000, {9800, 13000, 16000}},
        {20000, {19500}},
    };
    return steps;
}

// Ticks between major ticks where it is not 2.
const QMap<int, int>& nonDefaultIntervals()
{
    // Labels from range 15 up are printed without decimals, so step times interval has to be a
    // whole number there. Range 160 has steps of 12.5, and every fourth tick gives 50, 100 and
    // 150. An interval of 0 would divide by zero in computeMarkLines.
    static const QMap<int, int> intervals = {
        {2, 5},     {15, 3},    {20, 5},    {80, 3},    {190, 5},   {200, 5},   {210, 5},   {160, 4},   {320, 4},
        {350, 4},   {380, 4},   {400, 4},   {410, 4},   {430, 4},   {450, 4},   {650, 4},   {700, 4},   {750, 4},
        {800, 4},   {850, 4},   {900, 4},   {950, 4},   {1300, 4},  {1450, 4},  {1600, 5},  {1800, 5},  {1950, 5},
        {2000, 5},  {2100, 5},  {2250, 5},  {3100, 4},  {3250, 4},  {4000, 4},  {6500, 4},  {13000, 4}, {16000, 5},
    };
    return intervals;
}

// Tick length factors of the width, single precision as the scale has always been drawn with.
const float majorRight = 0.98f;
// The float nearest to 0.02 lies slightly below it, so at a width of 1000 the major tick ends at
// int(19.9999996) = 19. A double constant would give 20 and shift the tick by a pixel.
const float majorLeft = 0.02f;
const float minorRight = 0.99f;
const float minorLeft = 0.01f;

} // namespace

DepthMarks::DepthMarks(QWidget* drawing_widget, QObject* parent)
    : QObject(parent)
    , drawingWidget(drawing_widget)
{
    if (drawingWidget)
        drawingRect = QRect(QPoint(0, 0), QPoint(drawingWidget->width() - 1, drawingWidget->height() - 1));
    // Without a drawing widget the rectangle keeps its default corners (0, 0) and (-1, -1), which
    // makes height and width 0 until setDrawingRect supplies an area.
    height = drawingRect.bottom() - drawingRect.top() + 1;
    width = drawingRect.right() - drawingRect.left() + 1;
    buildTables();
    // Reports ranges with ten values or fewer. The coarsest tables stay just above that: 240 in
    // steps of 25 gives 0 to 225 plus the closing 240, which is 11 values.
    for (auto it = depthTables.constBegin(); it != depthTables.constEnd(); ++it)
        if (it.value().size() <= 10)
            qDebug().noquote() << "Range: " + QString::number(it.key());
}

// The labels are children of the drawing widget and are deleted with it, so nothing is released
// here.
DepthMarks::~DepthMarks() = default;

void DepthMarks::buildTables()
{
    for (const TableStep& step : tableSteps()) {
        for (int r : step.ranges) {
            QList<double> values;
            // k x step <= R, in tenths so that the values are the decimal numbers themselves.
            for (qint64 k = 0; k * step.stepTenths <= qint64(r) * 10; ++k)
                values.append(double(k * step.stepTenths) / 10.0);
            // The scale has to end at the range itself even when the step does not divide it: 130
            // in steps of 12.5 stops at 125, and 130 is added as a shorter last step.
            if (values.last() < r)
                values.append(r);
            depthTables.insert(r, values);
        }
    }
    majorIntervals = nonDefaultIntervals();
}

void DepthMarks::setDepthRange(const double& value)
{
    range = value;
    // The points have to be recomputed before the labels, which index the new table by them. The
    // font size stays as it is, since it depends on the drawing area and not on the range.
    computeMarkLines();
    rebuildLabels();
}

void DepthMarks::setDepthRangeAtWidgetSize(double value)
{
    // Without a drawing widget resizeDepthMarks returns at once, so the range is stored but the
    // ticks are not recomputed.
    range = value;
    resizeDepthMarks();
}

void DepthMarks::setDrawingRect(const QRect& rect)
{
    drawingRect = rect;
    height = drawingRect.bottom() - drawingRect.top() + 1;
    width = drawingRect.right() - drawingRect.left() + 1;
    updateScale();
    computeMarkLines();
}

void DepthMarks::resizeDepthMarks()
{
    if (!drawingWidget)
        return;
    drawingRect = QRect(QPoint(0, 0), QPoint(drawingWidget->width() - 1, drawingWidget->height() - 1));
    height = drawingRect.bottom() - drawingRect.top() + 1;
    width = drawingRect.right() - drawingRect.left() + 1;
    updateScale();
    computeMarkLines();
    rebuildLabels();
}

void DepthMarks::updateScale()
{
    // The tighter of the two directions decides, and the square root softens the change. A 157 x
    // 500 area gives min(0.25, 1.0) = 0.25, a scale of 0.5 and a 15 pt font. An empty area gives
    // scale 0, and the font is then held at 1 pt.
    const double ratio = qMin(double(width) / referenceWidth, double(height) / referenceHeight) * scaleMultiplier;
    scale = ratio > 0.0 ? std::sqrt(ratio) : 0.0;
    labelFontPt = qMax(int(labelFontBasePt * scale), 1);
}

int DepthMarks::depthToY(double depth) const
{
    // Rows grow linearly with depth: with top 0, height 500 and range 200, depth 50 falls on row
    // 125. A depth equal to the range gives row 500, one below the rectangle's last row. The range
    // must not be 0.
    return int(drawingRect.top() + (drawingRect.bottom() - drawingRect.top() + 1) * depth / range);
}

double DepthMarks::markValue(int i) const
{
    // Gives 0.0 for an index outside the table and for a range without one.
    return currentTable().value(i);
}

void DepthMarks::computeMarkLines()
{
    // Cleared before the table is checked, so that an unknown range leaves no ticks of the
    // previous one behind.
    rightPoints.clear();
    leftPoints.clear();
    rightTicks.clear();
    leftTicks.clear();
    const QList<double> table = currentTable();
    majorInterval = currentMajorInterval();
    if (table.isEmpty()) {
        qDebug("Bug in depthmarks, wrong depth range!");
        return;
    }
    const int h = drawingRect.bottom() - drawingRect.top() + 1;
    const int w = drawingRect.right() - drawingRect.left() + 1;
    for (int i = 0; i < table.size(); ++i) {
        // The table is chosen by the truncated range but the row uses the exact one. At 200.7 the
        // table for 200 applies, and its last tick lands slightly above the bottom.
        const int y = int(h * table.at(i) / range + drawingRect.top());
        const bool major = i % majorInterval == 0;
        const int xr = int(w * double(major ? majorRight : minorRight));
        const int xl = int(w * double(major ? majorLeft : minorLeft));
        rightPoints.append(QPoint(xr, y));
        rightTicks.append(QLine(xr, y, w, y));
        leftPoints.append(QPoint(xl, y));
        // The line runs from the inner end to the edge. Printing relies on this order: it takes
        // the second point as the end on the axis.
        leftTicks.append(QLine(xl, y, drawingRect.left(), y));
    }
}

QLabel* DepthMarks::createLabel(Qt::Alignment alignment)
{
    // Outlined, so that the figures read over the water's colour and over echoes alike.
    auto* label = new OutlinedLabel(drawingWidget);
    label->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("QLabel{font-size:%1pt;}").arg(labelFontPt));
    label->setProperty(ThemeColorSingleton::themeProperty, themeColorName);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// The labels there are keep their places in the list and are given the new texts and places. Those beyond
// the scale's number are hidden and kept for a later scale, which takes them before it makes any. A label
// whose text and size stay is left as it is, so a scale set again as it was costs next to nothing and
// repaints nothing.
void DepthMarks::placeLabels(QList<QLabel*>& labels, const QList<QPoint>& points, Qt::Alignment alignment)
{
    const int precision = labelPrecision();
    const QList<double> table = currentTable();
    QList<int> marks;
    // The first and last ticks get no label, as it would be cut by the area's edge. Range 200 has
    // ticks 0 to 20 and interval 5, so ticks 5, 10 and 15 are labelled 50, 100 and 150.
    for (int i = 1; i <= points.size() - 2; ++i) {
        if (i % majorInterval == 0)
            marks.append(i);
    }
    while (labels.size() > marks.size()) {
        QLabel* spare = labels.takeLast();
        spare->hide();
        spareLabels.append(spare);
    }
    const QString styleSheet = QStringLiteral("QLabel{font-size:%1pt;}").arg(labelFontPt);
    for (int n = 0; n < marks.size(); ++n) {
        if (n == labels.size()) {
            if (spareLabels.isEmpty()) {
                labels.append(createLabel(alignment));
            } else {
                labels.append(spareLabels.takeLast());
                // Both sides share the spare labels, so one taken from there may still have the
                // other side's alignment.
                labels.last()->setAlignment(alignment);
            }
        }
        QLabel* label = labels.at(n);
        const QString text = QString::number(table.at(marks.at(n)), 'f', precision) + QLatin1Char(' ');
        const bool restyled = label->styleSheet() != styleSheet;
        if (restyled)
            label->setStyleSheet(styleSheet);
        label->setVisible(labelsShown);
        // The style sheet is set before this, because adjustSize measures the text in the current
        // font, and the position below needs the resulting width and height.
        if (restyled || label->text() != text) {
            label->setText(text);
            label->adjustSize();
        }
        const QPoint point = points.at(marks.at(n));
        // A right-aligned label ends where its tick begins: a tick starting at 980 and a label 60
        // wide give x = 920. The blank at the end of the text keeps the figures off the tick.
        const int x = alignment & Qt::AlignRight ? point.x() - label->width() : point.x();
        label->move(x, point.y() - label->height() / 2);
    }
}

// The labels stacked over the drawing widget's other children in the order they are listed (right, then
// left), as labels made anew would be.
void DepthMarks::raiseLabels()
{
    QList<QLabel*> order = rightLabels;
    if (leftLabelsEnabled)
        order += leftLabels;
    // The stacking order is that of the widget children; the hidden spare labels have no part in it.
    const auto spare = [this](const QObject* child) {
        return std::any_of(spareLabels.cbegin(), spareLabels.cend(),
                           [child](const QLabel* label) { return label == child; });
    };
    QList<QObject*> widgets;
    for (QObject* child : drawingWidget->children()) {
        if (child->isWidgetType() && !spare(child))
            widgets.append(child);
    }
    bool onTop = widgets.size() >= order.size();
    // Compares the last widgets with the wanted order. With widgets a, r0, r1 and order r0, r1 the
    // offset is 1 and both match, so nothing is raised.
    for (int n = 0; onTop && n < order.size(); ++n)
        onTop = widgets.at(widgets.size() - order.size() + n) == order.at(n);
    if (onTop)
        return;
    // Each raise puts its label on top of the ones before, so going through the list in order
    // leaves exactly the sequence tested above.
    for (QLabel* label : qAsConst(order))
        label->raise();
}

void DepthMarks::rebuildLabels()
{
    // Labels are made on a drawing widget only.
    if (!drawingWidget)
        return;
    // A range without a scale leaves no labels behind.
    if (currentTable().isEmpty()) {
        // The lists are emptied right after the deletion, since they would otherwise hold pointers
        // to deleted labels.
        qDeleteAll(rightLabels + leftLabels + spareLabels);
        rightLabels.clear();
        leftLabels.clear();
        spareLabels.clear();
        return;
    }
    placeLabels(rightLabels, rightPoints, Qt::AlignRight | Qt::AlignVCenter);
    if (leftLabelsEnabled)
        placeLabels(leftLabels, leftPoints, Qt::AlignLeft | Qt::AlignVCenter);
    raiseLabels();
}

void DepthMarks::drawMarkLines(QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setRenderHint(highQualityAntialiasingHint, false);
    painter->setPen(QPen(lineColor, 2));
    painter->drawLines(rightTicks.toVector());
    painter->drawLines(leftTicks.toVector());
    painter->restore();
}

void DepthMarks::showDepthMarks(QPainter* painter)
{
    drawMarkLines(painter);
}

void DepthMarks::drawLinesAndLabelsForPrinting(QPainter* painter, int depth_range, int x_pos, int image_width,
                                               int image_height, int font_size)
{
    drawLinesAndLabelsForPrinting(painter, depth_range, x_pos, image_width, image_height, font_size, QString());
}

void DepthMarks::drawLinesAndLabelsForPrinting(QPainter* painter, int depth_range, int x_pos, int image_width,
                                               int image_height, int font_size, QString depth_unit)
{
    // The printed range and its ticks remain stored afterwards, so the screen scale needs its own
    // range set again.
    range = depth_range;
    height = drawingRect.bottom() - drawingRect.top() + 1;
    width = drawingRect.right() - drawingRect.left() + 1;
    updateScale();
    computeMarkLines();
    // Without ticks, or with a bottom tick on the top edge, there is no vertical factor: nothing is drawn.
    if (leftTicks.isEmpty() || leftTicks.last().y1() <= 0)
        return;
    // Stretches the ticks so that the last one meets the image's lower edge. With that tick at 500
    // and an image 1000 high, f is 2, and a tick at 125 moves down by 125 to 250.
    const float f = float(image_height) / float(leftTicks.last().y1());
    const int edge = x_pos + image_width;

    painter->save();
    QPen pen(Qt::black, 2);
    painter->setPen(pen);
    QList<QLine> drawn;
    for (const QLine& tick : qAsConst(leftTicks)) {
        const int d = int((f - 1.0) * tick.y1());
        // Adding the image's right edge moves the left ticks outside the image: with an edge at
        // 900, a tick from 12 to 0 is drawn from 912 to 900.
        const QLine line(tick.x1() + edge, tick.y1() + d, tick.x2() + edge, tick.y2() + d);
        drawn.append(line);
        painter->drawLine(line);
        painter->save();
        QPen dashed = pen;
        dashed.setWidth(1);
        dashed.setDashPattern({5, 10});
        painter->setPen(dashed);
        painter->drawLine(QLine(x_pos, tick.y1() + d, tick.x1() + edge, tick.y1() + d));
        painter->restore();
    }
    // Joins the edge ends of the first and last tick into the vertical axis. The check for empty
    // ticks above guarantees that both exist.
    painter->drawLine(drawn.first().p2(), drawn.last().p2());

    QFont font = painter->font();
    font.setPixelSize(font_size);
    painter->setFont(font);
    const int lx = x_pos + 15 + image_width;
    const int precision = labelPrecision();
    const QList<double> table = currentTable();
    if (leftPoints.size() > 2) {
        for (int i = 1; i <= leftPoints.size() - 2; ++i) {
            if (i % majorInterval != 0)
                continue;
            // The text box is twice the font size high, so starting one font size above the tick
            // centres it there: row 125 with f = 2 and size 20 gives a box from 230 to 270 around
            // 250.
            const int top = int(float(leftPoints.at(i).y()) * f - float(font_size));
            painter->drawText(QRect(lx, top, 2 * font_size, 2 * font_size), Qt::AlignCenter,
                              QString::number(table.at(i), 'f', precision));
        }
    }
    painter->drawText(QRect(lx, image_height, 2 * font_size, 2 * font_size), Qt::AlignTop, depth_unit);
    painter->restore();
}

void DepthMarks::setThemeColor(const QColor& color)
{
    lineColor = color;
    // The name comes from the singleton and not from the given colour, so the theme has to be
    // switched there before this call. Labels created later take the stored name.
    themeColorName = CustomColorDefinitions::getColorName(ThemeColorSingleton::instance()->getColorEnum());
    // The spare labels too: a later scale shows them.
    QList<QLabel*> labels = spareLabels;
    if (leftLabelsEnabled)
        labels += leftLabels;
    labels += rightLabels;
    for (QLabel* label : qAsConst(labels)) {
        label->setProperty(ThemeColorSingleton::themeProperty, themeColorName);
        label->style()->unpolish(qApp);
        label->style()->polish(qApp);
        label->update();
    }
}
