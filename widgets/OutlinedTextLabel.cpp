#include "widgets/OutlinedTextLabel.h"

#include <QPainter>
#include <QtMath>

#include <utility>

#include "widgets/TrimmedDrawing.h"

namespace {
const QString italicStart = QStringLiteral("<i>");
const QString italicEnd = QStringLiteral("</i>");
const int margin = 5;
const int plateSpacing = 6;

// Nearest integer, halves toward positive infinity.
int roundHalfUp(qreal value)
{
    return qFloor(value + 0.5);
}

QString withoutMarks(QString text)
{
    return text.remove(italicStart).remove(italicEnd);
}
}

OutlinedTextLabel::OutlinedTextLabel(QWidget* parent)
    : QWidget(parent)
{
    setContentsMargins(margin, margin, margin, margin);
}

// A read-out is given its value as often as it arrives: the text the label already shows is neither cut nor
// drawn again.
void OutlinedTextLabel::setText(const QString& text)
{
    if (text == markedText)
        return;
    markedText = text;
    plainText = withoutMarks(text);
    cutIntoRuns(text);
    pathsValid = false;
    imageValid = false;
    update();
}

// Upright runs end at the next "<i>"; italic runs end at the next "</i>" or, without one, at the end of the
// text. A stray mark inside a run is dropped, so the runs always add up to the plain text.
void OutlinedTextLabel::cutIntoRuns(QString marked)
{
    runs.clear();
    italicFlags.clear();
    while (!marked.isEmpty()) {
        if (marked.startsWith(italicStart)) {
            marked.remove(0, italicStart.size());
            const int end = marked.indexOf(italicEnd);
            const int length = end < 0 ? marked.size() : end;
            runs.append(withoutMarks(marked.left(length)));
            italicFlags.append(true);
            marked.remove(0, end < 0 ? length : length + italicEnd.size());
        } else {
            const int start = marked.indexOf(italicStart);
            const int length = start < 0 ? marked.size() : start;
            const QString run = withoutMarks(marked.left(length));
            marked.remove(0, length);
            if (!run.isEmpty()) {
                runs.append(run);
                italicFlags.append(false);
            }
        }
    }
}

void OutlinedTextLabel::setTextColor(const QColor& color)
{
    if (color == textColor)
        return;
    textColor = color;
    imageValid = false;
    update();
}

void OutlinedTextLabel::setOutlineColor(const QColor& color)
{
    if (color == outlineColor)
        return;
    outlineColor = color;
    imageValid = false;
    update();
}

void OutlinedTextLabel::setBackgroundColor(const QColor& color)
{
    if (color == backgroundColor)
        return;
    backgroundColor = color;
    imageValid = false;
    update();
}

void OutlinedTextLabel::setOutlineWidth(int width)
{
    if (width == outlineWidth)
        return;
    outlineWidth = width;
    imageValid = false;
    update();
}

void OutlinedTextLabel::setTextFont(const QFont& font)
{
    if (font == this->font)
        return;
    this->font = font;
    pathsValid = false;
    imageValid = false;
    update();
}

void OutlinedTextLabel::adjustSizeToText(const QString& sample)
{
    if (!sample.isEmpty())
        sampleText = sample;
    QFont italic = font;
    italic.setItalic(true);
    // The same sample in the same font measures the same, wherever the label stands and however high it is:
    // nothing to size again. The measure before the last one is kept too, for a caption that goes back and forth.
    if (measuredWidth >= 0 && sampleText == measuredText && italic == measuredFont)
        return;
    int width = 0;
    int height = 0;
    if (sampleText == earlierMeasure.text && italic == earlierMeasure.font) {
        width = earlierMeasure.size.width();
        height = earlierMeasure.size.height();
    } else {
        QPainterPath path;
        path.addText(QPointF(0, 0), italic, sampleText);
        const QRectF bounds = path.controlPointRect();
        width = roundHalfUp(bounds.width());
        height = roundHalfUp(bounds.height());
    }
    if (measuredWidth >= 0)
        earlierMeasure = {measuredText, measuredFont, QSize(measuredWidth, measuredHeight)};
    measuredText = sampleText;
    measuredFont = italic;
    if (width != measuredWidth || height != measuredHeight) {
        measuredWidth = width;
        measuredHeight = height;
        adjustSize();
        emit sizeAdjusted();
    }
    // The drawing does not depend on the sample: a label of the same size is not drawn again, one of a new size
    // is drawn anew as it is resized.
}

QSize OutlinedTextLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(measuredWidth + margins.left() + margins.right(),
                 measuredHeight + margins.top() + margins.bottom());
}

void OutlinedTextLabel::resizeEvent(QResizeEvent* event)
{
    pathsValid = false;
    imageValid = false;
    QWidget::resizeEvent(event);
}

void OutlinedTextLabel::buildPaths()
{
    const QMargins margins = contentsMargins();
    const qreal baseline = height() - margins.bottom();
    qreal x = margins.left();
    textPath = QPainterPath();
    QFont runFont = font;
    for (int i = 0; i < runs.size(); ++i) {
        runFont.setItalic(italicFlags.at(i));
        textPath.addText(QPointF(x, baseline), runFont, runs.at(i));
        const QRectF bounds = textPath.controlPointRect();
        x = int(bounds.left() + bounds.width());
    }

    const QRectF bounds = textPath.controlPointRect();
    const int left = roundHalfUp(bounds.x());
    const int top = roundHalfUp(bounds.y());
    const int width = roundHalfUp(bounds.width());
    const int height = roundHalfUp(bounds.height());
    platePath = QPainterPath();
    platePath.addRoundedRect(left - plateSpacing, top - plateSpacing, width + 2 * plateSpacing,
                             height + 2 * plateSpacing, width / 8, width / 8, Qt::AbsoluteSize);
    pathsValid = true;
}

void OutlinedTextLabel::drawLabel(QPainter* painter)
{
    if (!pathsValid)
        buildPaths();
    painter->setRenderHint(QPainter::Antialiasing);
    const QBrush brush(textColor, Qt::SolidPattern);
    const QPen pen(outlineWidth == 0 ? textColor : outlineColor, outlineWidth, Qt::SolidLine, Qt::SquareCap,
                   Qt::BevelJoin);
    painter->fillPath(platePath, QBrush(backgroundColor, Qt::SolidPattern));
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->drawPath(textPath);
}

bool OutlinedTextLabel::Look::operator==(const Look& other) const
{
    return markedText == other.markedText && font == other.font && size == other.size && margins == other.margins
           && qFuzzyCompare(ratio, other.ratio) && textColor == other.textColor && outlineColor == other.outlineColor
           && backgroundColor == other.backgroundColor && outlineWidth == other.outlineWidth;
}

OutlinedTextLabel::Look OutlinedTextLabel::currentLook(qreal ratio) const
{
    return {markedText, font, size(), contentsMargins(), ratio, textColor, outlineColor, backgroundColor, outlineWidth};
}

// Stroking the glyph outlines is the costly part; the drawing is kept as an image until anything it depends
// on changes (text, font, size, colours, outline width), and the one before it as well.
void OutlinedTextLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const qreal ratio = devicePixelRatioF();
    if (!imageValid || drawings.newest().ratio != ratio) {
        const Look look = currentLook(ratio);
        if (drawings.find(look)) {
            // The paths are those of the drawing that was shown last.
            pathsValid = false;
        } else {
            QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            // An image that could not be made is neither drawn on nor kept.
            if (image.isNull())
                return;
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            drawLabel(&painter);
            painter.end();
            Drawing drawing;
            drawing.image = TrimmedDrawing::trimmed(image, &drawing.at);
            drawing.ratio = ratio;
            drawings.keep(look, std::move(drawing));
        }
        imageValid = true;
    }
    const Drawing& shown = drawings.newest();
    if (shown.image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(shown.at, shown.image);
}
