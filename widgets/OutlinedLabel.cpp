#include "widgets/OutlinedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <utility>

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

bool OutlinedLabel::Look::operator==(const Look& other) const
{
    return text == other.text && colour == other.colour && font == other.font && alignment == other.alignment
        && direction == other.direction && contents == other.contents && size == other.size
        && qFuzzyCompare(ratio, other.ratio);
}

OutlinedLabel::Look OutlinedLabel::currentLook() const
{
    const qreal ratio = devicePixelRatioF();
    return {text(), palette().color(foregroundRole()), font(), alignment(), layoutDirection(), contentsRect(),
            size() * ratio, ratio};
}

OutlinedLabel::Drawing OutlinedLabel::draw(const Look& look) const
{
    Drawing drawing;
    QImage image(look.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return drawing;
    image.setDevicePixelRatio(look.ratio);
    image.fill(Qt::transparent);
    const QFontMetrics metrics(look.font);
    const QRect line = QStyle::alignedRect(look.direction, look.alignment,
                                           QSize(metrics.horizontalAdvance(look.text), metrics.height()),
                                           look.contents);
    QPainterPath path;
    path.addText(line.left(), line.top() + metrics.ascent(), look.font, look.text);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, QPen(Qt::black, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, look.colour);
    painter.end();
    drawing.image = TrimmedDrawing::trimmed(image, &drawing.at);
    drawing.made = true;
    return drawing;
}

// The outlined text is drawn once per look and kept; an image that could not be made is neither kept nor shown,
// and is tried again at the next paint.
void OutlinedLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const Look look = currentLook();
    const Drawing* shown = kept.find(look);
    if (!shown) {
        Drawing drawing = draw(look);
        ++drawnCount;
        if (!drawing.made)
            return;
        shown = &kept.keep(look, std::move(drawing));
    }
    if (shown->image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(shown->at, shown->image);
}
