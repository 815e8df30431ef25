/*
 * Finds text that widgets paint beyond their room by running their paint events on a device that
 * records text instead of drawing it. cutPaintedTexts goes through root and its descendants,
 * renders each eligible widget alone into a fresh TextRunDevice, and then compares the runs noted
 * by its TextRunEngine with the clip and the widget's rectangle. As each device serves one widget
 * and has a pixel ratio of 1, the recorded coordinates are that widget's own.
 */
#include "PaintedTexts.h"

#include "ScreenChecks.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

namespace {

// A paint engine that draws nothing and notes every text run with the painter's clip at that moment, both
// in device coordinates.
class TextRunEngine : public QPaintEngine
{
public:
    // `clip` holds a value only when `clipped` is set; otherwise it is an empty rectangle that
    // must not be taken for the room.
    struct Run {
        QString text;
        QRectF area;
        bool clipped;
        QRectF clip;
    };

    // Claiming all features keeps QPainter from emulating operations it would think the engine
    // lacks.
    TextRunEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is tracked here because drawTextItem asks the painter for its transform and clip
    // when a run arrives.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QTransform toDevice = painter()->transform();
        // The glyphs' ink, not the line: a dash centred in a square lower than the font's line shows whole.
        const QRectF area =
            QFontMetricsF(item.font(), painter()->device()).tightBoundingRect(item.text()).translated(at);
        // The clip's bounds come in logical coordinates, so they go through the same transform as
        // the ink. mapRect gives an upright bounding box, so rotated text is judged by that box.
        runs << Run{item.text(), toDevice.mapRect(area), painter()->hasClipping(),
                    painter()->hasClipping() ? toDevice.mapRect(painter()->clipBoundingRect()) : QRectF()};
    }

    QList<Run> runs;
};

// A device of the widget's size and resolution on which the widget's own paint event runs.
class TextRunDevice : public QPaintDevice
{
public:
    // The widget is only pointed to and must outlive the device, which asks it for every size and
    // resolution.
    explicit TextRunDevice(const QWidget* widget)
        : widget(widget)
    {
    }
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const yet must hand out a pointer through which the painter
    // changes the engine.
    mutable TextRunEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return widget->width();
        case PdmHeight:
            return widget->height();
        case PdmWidthMM:
            return widget->widthMM();
        case PdmHeightMM:
            return widget->heightMM();
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        // Logical and physical resolution get the same answer, the widget's logical one, so that
        // fonts are measured at the widget's scale.
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return widget->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return widget->logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* widget;
};

// Carries the widget's rectangle up through its parents, cutting it to each one's rectangle, until
// root is reached or nothing is left. A 50 wide widget at x 90 in a 100 wide parent keeps 10 and
// counts as visible; at x 100 it keeps nothing.
bool visibleBelow(const QWidget* widget, const QWidget* root)
{
    QRect area = widget->rect();
    for (const QWidget* up = widget; up != root && up->parentWidget() && !area.isEmpty(); up = up->parentWidget())
        area = area.translated(up->pos()).intersected(up->parentWidget()->rect());
    return !area.isEmpty();
}

} // namespace

// Gives a line such as: scale: painted "12 m" at 3,4 40x9, room 0,0 30x20.
QString CutPaintedText::describe() const
{
    return QString("%1: painted \"%2\" at %3,%4 %5x%6, room %7,%8 %9x%10")
        .arg(name, text)
        .arg(run.x())
        .arg(run.y())
        .arg(run.width())
        .arg(run.height())
        .arg(room.x())
        .arg(room.y())
        .arg(room.width())
        .arg(room.height());
}

QList<CutPaintedText> cutPaintedTexts(const QWidget* root)
{
    QList<const QWidget*> widgets = {root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets << child;
    QList<CutPaintedText> cut;
    for (const QWidget* widget : widgets) {
        // isVisibleTo asks whether the widget would show if root did, so root itself need not be
        // on the screen.
        if ((widget != root && !widget->isVisibleTo(root)) || !visibleBelow(widget, root))
            continue;
        // The casts also match subclasses, so a custom label or button with its own paint event is
        // passed over too.
        if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)
            || qobject_cast<const QLineEdit*>(widget))
            continue;
        TextRunDevice device(widget);
        // Empty flags leave out DrawChildren, which render sets by default. Otherwise a child's
        // text would be recorded under its parent as well and measured against the wrong room.
        const_cast<QWidget*>(widget)->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        for (const TextRunEngine::Run& run : device.engine.runs) {
            if (run.text.trimmed().isEmpty())
                continue;
            QRectF room = widget->rect();
            if (run.clipped)
                room &= run.clip;
            // One pixel of overhang is allowed on each side: in a room from 0 to 100, ink up to
            // 100.8 passes and ink up to 101.5 is reported. The reported rectangles are rounded
            // outwards to whole pixels.
            if (!room.adjusted(-1, -1, 1, 1).contains(run.area))
                cut << CutPaintedText{widgetCheckName(widget), run.text, run.area.toAlignedRect(),
                                      room.toAlignedRect()};
        }
    }
    return cut;
}
