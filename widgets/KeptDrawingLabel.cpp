#include "widgets/KeptDrawingLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextFrame>

#include "widgets/TextFitting.h"
#include "widgets/TrimmedDrawing.h"

bool KeptDrawingLabel::Look::operator==(const Look& other) const
{
    return text == other.text && rich == other.rich && contents == other.contents && margin == other.margin
        && indent == other.indent && alignment == other.alignment && wordWrap == other.wordWrap
        && enabled == other.enabled && direction == other.direction && foreground == other.foreground
        && textColour == other.textColour && qFuzzyCompare(ratio, other.ratio) && font == other.font;
}

KeptDrawingLabel::KeptDrawingLabel(QWidget* parent)
    : QLabel(parent)
{
}

// What QLabel draws itself: pictures, texts that can be selected or edited (a cursor, a selection), a
// mnemonic underlined for a buddy.
bool KeptDrawingLabel::keepsDrawing() const
{
    const Qt::TextInteractionFlags interactive =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable | Qt::LinksAccessibleByKeyboard;
    return !text().isEmpty() && !buddy() && !(textInteractionFlags() & interactive) && !hasFocus();
}

KeptDrawingLabel::Look KeptDrawingLabel::currentLook() const
{
    Look look;
    look.text = text();
    look.rich = TextFitting::isRichLabel(this);
    look.font = font();
    look.contents = contentsRect().size();
    look.margin = margin();
    look.indent = indent();
    look.alignment = int(alignment());
    look.wordWrap = wordWrap();
    look.enabled = isEnabled();
    look.direction = look.rich || !look.text.isRightToLeft() ? Qt::LeftToRight : Qt::RightToLeft;
    QStyleOption option;
    option.initFrom(this);
    look.foreground = option.palette.color(foregroundRole());
    look.textColour = option.palette.color(QPalette::Text);
    look.ratio = devicePixelRatioF();
    return look;
}

KeptDrawingLabel::Drawing KeptDrawingLabel::draw(const Look& look) const
{
    const QRect room = TextFitting::labelRoom(this);
    // As the label sets it: the alignment with the tab expansion and word wrap it keeps beside it.
    const int flags = look.alignment | Qt::TextExpandTabs | (look.wordWrap ? Qt::TextWordWrap : 0);
    QStyleOption option;
    option.initFrom(this);

    QTextDocument document;
    QRectF layoutRect = room;
    QRect drawn;
    if (look.rich) {
        document.setUndoRedoEnabled(false);
        document.setDefaultFont(look.font);
        document.setHtml(look.text);
        QTextOption textOption = document.defaultTextOption();
        textOption.setAlignment(QFlag(flags));
        textOption.setWrapMode(look.wordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
        document.setDefaultTextOption(textOption);
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setMargin(0);
        document.rootFrame()->setFrameFormat(frame);
        document.setTextWidth(room.width());
        const qreal height = document.documentLayout()->documentSize().height();
        qreal top = 0;
        if (look.alignment & Qt::AlignVCenter)
            top = qMax((room.height() - height) / 2, qreal(0));
        else if (look.alignment & Qt::AlignBottom)
            top = qMax(room.height() - height, qreal(0));
        // Drawn from whole pixels, as the label draws it.
        layoutRect = layoutRect.translated(0, top).toAlignedRect();
        // The text is clipped to its layout rectangle.
        drawn = QRectF(layoutRect.topLeft(), QSizeF(layoutRect.width(), height)).toAlignedRect()
            & layoutRect.toRect();
    } else {
        drawn = style()->itemTextRect(fontMetrics(), room, QStyle::visualAlignment(look.direction, QFlag(flags)),
                                      look.enabled, look.text);
    }
    // Strokes may reach beyond the lines' boxes: half a line more above and below, the label's whole width.
    const int spare = fontMetrics().height() / 2 + 2;
    drawn = QRect(0, drawn.top() - spare, width(), drawn.height() + 2 * spare) & rect();

    Drawing drawing;
    drawing.at = drawn.topLeft();
    // At the label's resolution: a font given in points takes as many pixels as on the label.
    drawing.image = QImage(drawn.size() * look.ratio, QImage::Format_ARGB32_Premultiplied);
    drawing.image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    drawing.image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    drawing.image.setDevicePixelRatio(look.ratio);
    drawing.image.fill(Qt::transparent);
    // An image that could not be made is not drawn on.
    if (drawn.isEmpty() || drawing.image.isNull())
        return drawing;
    QPainter painter(&drawing.image);
    // As a painter on the label begins: in its font.
    painter.setFont(look.font);
    painter.translate(-drawn.topLeft());
    if (look.rich) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = option.palette;
        if (foregroundRole() != QPalette::Text && look.enabled)
            context.palette.setColor(QPalette::Text, context.palette.color(foregroundRole()));
        painter.translate(layoutRect.topLeft());
        painter.setClipRect(layoutRect.translated(-layoutRect.topLeft()));
        document.documentLayout()->draw(&painter, context);
    } else {
        const int textFlags = int(QStyle::visualAlignment(look.direction, QFlag(flags)))
            | (look.direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        style()->drawItemText(&painter, room, textFlags, option.palette, look.enabled, look.text, foregroundRole());
    }
    painter.end();
    QPoint cut;
    drawing.image = TrimmedDrawing::trimmed(drawing.image, &cut);
    drawing.at += cut;
    return drawing;
}

void KeptDrawingLabel::paintEvent(QPaintEvent* event)
{
    if (!keepsDrawing()) {
        QLabel::paintEvent(event);
        return;
    }
    const Look look = currentLook();
    const Drawing* shown = kept.find(look);
    if (!shown) {
        shown = &kept.keep(look, draw(look));
        ++drawnCount;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.drawImage(shown->at, shown->image);
}

void KeptDrawingLabel::hideEvent(QHideEvent* event)
{
    kept.clear();
    QLabel::hideEvent(event);
}
