#include "widgets/OutlinedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "widgets/ThemeColorSingleton.h"
#include "widgets/TrimmedDrawing.h"

namespace {
// The outline's pen is centred on the glyphs' edges: it reaches a pixel beyond them. It is stroked first and
// the glyphs filled over it, so that they keep their whole body.
const int outlineWidth = 3;
}

OutlinedLabel::OutlinedLabel(QWidget* parent)
    : QLabel(parent)
{
}

bool OutlinedLabel::event(QEvent* event)
{
    // The colour is taken from the palette, which the style sheet's rules set when the label is polished.
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == ThemeColorSingleton::themeProperty) {
        style()->unpolish(this);
        style()->polish(this);
        update();
    }
    return QLabel::event(event);
}

void OutlinedLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const QColor colour = palette().color(foregroundRole());
    const qreal ratio = devicePixelRatioF();
    if (drawnSize != size() * ratio || drawnRatio != ratio || drawnText != text() || drawnColour != colour
        || drawnFont != font() || drawnAlignment != alignment()) {
        drawnText = text();
        drawnColour = colour;
        drawnFont = font();
        drawnAlignment = alignment();
        drawn = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // An image that could not be made is neither drawn on nor shown, and is tried again at the next paint.
        drawnSize = QSize();
        if (drawn.isNull())
            return;
        drawnSize = drawn.size();
        drawnRatio = ratio;
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        const QFontMetrics metrics(drawnFont);
        const QRect line = QStyle::alignedRect(layoutDirection(), alignment(),
                                               QSize(metrics.horizontalAdvance(drawnText), metrics.height()),
                                               contentsRect());
        QPainterPath path;
        path.addText(line.left(), line.top() + metrics.ascent(), drawnFont, drawnText);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(path, QPen(Qt::black, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, colour);
        painter.end();
        drawn = TrimmedDrawing::trimmed(drawn, &drawnAt);
    }
    if (drawn.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(drawnAt, drawn);
}
