#include "widgets/TextFitting.h"

#include <QAbstractButton>
#include <QCache>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtMath>

#include <atomic>
#include <climits>

namespace {

// Everything of a font that the room its text takes depends on: what its description names (family, sizes,
// style hint, weight, style, underline, strike-out, fixed pitch, style name) and its spacing, stretch, letter case,
// kerning, hinting, strategy and fallback families. Read from the font as it is: no description string is made for
// each measurement looked up, and the kept measurements hold no font (nor the font engines a font holds on to).
struct FontKey {
    QString family;
    QString styleName;
    QStringList families;
    qreal pointSize;
    qreal letterSpacing;
    qreal wordSpacing;
    int pixelSize;
    int styleHint;
    int styleStrategy;
    int weight;
    int style;
    int stretch;
    int letterSpacingType;
    int capitalization;
    int hintingPreference;
    bool underline;
    bool overline;
    bool strikeOut;
    bool fixedPitch;
    bool kerning;

    explicit FontKey(const QFont& font)
        : family(font.family())
        , styleName(font.styleName())
        , families(font.families())
        , pointSize(font.pointSizeF())
        , letterSpacing(font.letterSpacing())
        , wordSpacing(font.wordSpacing())
        , pixelSize(font.pixelSize())
        , styleHint(font.styleHint())
        , styleStrategy(font.styleStrategy())
        , weight(font.weight())
        , style(font.style())
        , stretch(font.stretch())
        , letterSpacingType(font.letterSpacingType())
        , capitalization(font.capitalization())
        , hintingPreference(font.hintingPreference())
        , underline(font.underline())
        , overline(font.overline())
        , strikeOut(font.strikeOut())
        , fixedPitch(font.fixedPitch())
        , kerning(font.kerning())
    {
    }

    bool operator==(const FontKey& other) const
    {
        return pixelSize == other.pixelSize && pointSize == other.pointSize && weight == other.weight
            && style == other.style && styleHint == other.styleHint && styleStrategy == other.styleStrategy
            && stretch == other.stretch && letterSpacing == other.letterSpacing
            && letterSpacingType == other.letterSpacingType && wordSpacing == other.wordSpacing
            && capitalization == other.capitalization && hintingPreference == other.hintingPreference
            && underline == other.underline && overline == other.overline && strikeOut == other.strikeOut
            && fixedPitch == other.fixedPitch && kerning == other.kerning && family == other.family
            && styleName == other.styleName && families == other.families;
    }
};

uint qHash(const FontKey& key, uint seed = 0)
{
    return ::qHash(key.family, seed) ^ ::qHash(key.pixelSize, seed) ^ (::qHash(key.pointSize, seed) << 1)
        ^ uint(key.weight << 8) ^ uint(key.style << 16) ^ uint(key.styleHint << 20) ^ uint(key.stretch << 24)
        ^ (::qHash(key.letterSpacing, seed) << 2) ^ uint(key.capitalization << 4);
}

// What a text is measured or fitted from: its font, text, layout flags, format and room (the wrap width, or the
// box it is fitted to).
struct TextKey {
    FontKey font;
    QString text;
    int flags;
    bool rich;
    QSize room;

    bool operator==(const TextKey& other) const
    {
        return flags == other.flags && rich == other.rich && room == other.room && text == other.text
            && font == other.font;
    }
};

uint qHash(const TextKey& key, uint seed = 0)
{
    return qHash(key.font, seed) ^ ::qHash(key.text, seed) ^ uint(key.flags) ^ ::qHash(key.room.width(), seed)
        ^ (::qHash(key.room.height(), seed) << 1) ^ uint(key.rich);
}

// Texts are measured at every paint that may have changed them (whether a label's text still fits, where a
// cover's text lies) and fitted whenever they change: a read-out alternating between two values, or painted
// a thousand times a second, is laid out once for each value and then looked up. The GUI thread measures;
// each thread keeps its own measurements all the same.
const int measurementsKept = 2000;
const int fitsKept = 500;

QCache<TextKey, QSize>& keptMeasurements()
{
    thread_local QCache<TextKey, QSize> kept(measurementsKept);
    return kept;
}

// The size the text was fitted to, in the full font's unit.
QCache<TextKey, int>& keptFits()
{
    thread_local QCache<TextKey, int> kept(fitsKept);
    return kept;
}

std::atomic<int> layoutCount{0};

// The size the text takes, laid out anew.
QSize layOutText(const QFont& font, const QString& text, int flags, bool richText, int wrapWidth);

// The indent a label leaves on its aligned side: its own, or, in a framed label that sets none, half an "x" less
// its margin.
int labelIndent(const QLabel* label)
{
    if (label->indent() >= 0)
        return label->indent();
    return label->frameWidth() > 0
        ? qMax(0, label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin())
        : 0;
}

// Whether a widget stacked over a text hides what lies below it: a line edit or combo box, a button or label
// that shows a text or picture. A bare button laid over a read-out to take its taps hides nothing.
// The room kept free between a text and the frame or cover beside it, so that the text does not touch it.
constexpr int textGap = 3;

bool hidesText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty() || !button->icon().isNull();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget);
}

// Where a label's text is drawn in its room (the text's own size in the font, aligned), in the label's
// coordinates.
QRect drawnTextRect(const QLabel* label, const QRect& room, const QFont& font)
{
    const bool rich = TextFitting::isRichLabel(label);
    const int flags = int(label->alignment()) | Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QSize size = TextFitting::textSize(font, label->text(), flags, rich, room.width());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size.boundedTo(room.size()), room);
}

} // namespace

QRect TextFitting::labelRoom(const QLabel* label)
{
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // The sides are those of the text's own direction: a rich text reads left to right.
    const bool rightToLeft = !TextFitting::isRichLabel(label) && label->text().isRightToLeft();
    const Qt::Alignment align =
        QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, label->alignment());
    const int indent = labelIndent(label);
    if (align & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight)
        room.setRight(room.right() - indent);
    if (align & Qt::AlignTop)
        room.setTop(room.top() + indent);
    if (align & Qt::AlignBottom)
        room.setBottom(room.bottom() - indent);
    return room;
}

namespace {
using TextFitting::labelRoom;

// What a widget stacked over a text hides, in its parent's coordinates: a label its drawn text (or its whole
// contents when it shows a picture), any other widget its whole rectangle.
QRect hiddenArea(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return label->geometry();
        return drawnTextRect(label, labelRoom(label), label->font()).translated(label->pos());
    }
    return widget->geometry();
}

// The room a label's text has: its contents less margin and indent, less the part that siblings stacked above
// it cover (a value button laid over the end of its row) on the lines where its text is drawn.
QSize labelTextRoom(const QLabel* label, const QFont& font)
{
    const QRect room = labelRoom(label);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());

    const QWidget* parent = label->parentWidget();
    if (!parent || room.isEmpty() || label->text().isEmpty())
        return room.size();
    // In the parent's coordinates: from the text's aligned edge to the nearest cover on either side, among the
    // covers that reach the lines the text is drawn on.
    const QRect drawn = drawnTextRect(label, room, font);
    const QRect text = QRect(room.left(), drawn.top(), room.width(), drawn.height()).translated(label->pos());
    int left = text.left();
    int right = text.right();
    const QObjectList& siblings = parent->children();
    for (int i = siblings.indexOf(const_cast<QLabel*>(label)) + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
        if (!sibling || sibling->isWindow() || !sibling->isVisibleTo(parent) || !hidesText(sibling))
            continue;
        const QRect cover = hiddenArea(sibling);
        if (!cover.intersects(text))
            continue;
        // A cover across the middle of a centred text lies above or below it (a value's figure reaching into its
        // title's line), not beside it: no narrowing would clear it.
        if (!(align & (Qt::AlignLeft | Qt::AlignRight)) && cover.left() <= text.center().x()
            && cover.right() >= text.center().x())
            continue;
        // A cover limits the side away from the text's aligned edge: beyond the start of a left-aligned text it
        // ends the text's room on the right, and the other way round.
        bool onTheRight = cover.center().x() >= text.center().x();
        if (align & Qt::AlignLeft)
            onTheRight = cover.left() > text.left();
        else if (align & Qt::AlignRight)
            onTheRight = cover.right() >= text.right();
        if (onTheRight)
            right = qMin(right, cover.left() - 1 - textGap);
        else
            left = qMax(left, cover.right() + 1 + textGap);
    }
    if (left == text.left() && right == text.right())
        return room.size();
    int width = text.width();
    if (align & Qt::AlignLeft)
        width = right - text.left() + 1;
    else if (align & Qt::AlignRight)
        width = text.right() - left + 1;
    else
        width = 2 * qMin(text.center().x() - left, right - text.center().x()) + 1;
    return QSize(qBound(0, width, text.width()), room.height());
}

// The least a text is set to: six tenths of its full size, taken even when the text does not fit in it.
int smallestFittedSize(int fullSize)
{
    return fullSize * 6 / 10;
}

int fontSize(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
}

void setFontSize(QFont& font, int size, bool inPixels)
{
    if (inPixels)
        font.setPixelSize(size);
    else
        font.setPointSize(size);
}

} // namespace

bool TextFitting::isRichLabel(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

bool TextFitting::placeOf(const QWidget* widget, TextPlace& place, Covers covers, const QFont* coversJudgedIn)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        place.text = label->text();
        place.box = covers == Covers::Avoided ? labelTextRoom(label, coversJudgedIn ? *coversJudgedIn : label->font())
                                              : labelRoom(label).size();
        place.rich = isRichLabel(label);
        place.flags = int(label->alignment()) | Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return true;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        place.text = button->text();
        const auto* push = qobject_cast<const QPushButton*>(button);
        place.box = push ? TextFitting::buttonTextRect(push).size() : button->rect().size();
        place.flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        return true;
    }
    return false;
}

QRect TextFitting::buttonTextRect(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (!button->icon().isNull())
        contents.setWidth(contents.width() - button->iconSize().width() - 4);
    if (contents.width() > 4 * textGap)
        contents.adjust(textGap, 0, -textGap, 0);
    return contents;
}

QSize TextFitting::textSize(const QFont& font, const QString& text, int flags, bool richText, int wrapWidth)
{
    const bool wrap = flags & Qt::TextWordWrap;
    // Without word wrap the width is not read.
    const TextKey key{FontKey(font), text, flags, richText, QSize(wrap ? wrapWidth : 0, 0)};
    if (const QSize* kept = keptMeasurements().object(key))
        return *kept;
    const QSize size = layOutText(font, text, flags, richText, wrapWidth);
    keptMeasurements().insert(key, new QSize(size));
    return size;
}

int TextFitting::textLayouts()
{
    return layoutCount.load();
}


namespace {

QSize layOutText(const QFont& font, const QString& text, int flags, bool richText, int wrapWidth)
{
    ++layoutCount;
    const bool wrap = flags & Qt::TextWordWrap;
    if (richText) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (wrap)
            document.setTextWidth(wrapWidth);
        return QSize(qCeil(wrap ? document.size().width() : document.idealWidth()), qCeil(document.size().height()));
    }
    // Measured from the top left: aligned in the huge rectangle, a centred text's height would round up a pixel
    // beyond the one it is laid out in.
    const int layoutFlags = flags & ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    const QRect bounds(0, 0, wrap ? wrapWidth : INT_MAX / 2, INT_MAX / 2);
    return QFontMetrics(font).boundingRect(bounds, layoutFlags, text).size();
}

} // namespace

QFont TextFitting::largestFittingFont(const QFont& full, const std::function<bool(const QFont&)>& fits)
{
    QFont font = full;
    const bool inPixels = full.pixelSize() > 0;
    const int fullSize = fontSize(full);
    if (fullSize <= 0)
        return font;
    for (int size = fullSize; size > smallestFittedSize(fullSize) && !fits(font);) {
        --size;
        setFontSize(font, size, inPixels);
    }
    return font;
}

QFont TextFitting::fittingFont(const QFont& full, const QString& text, const QSize& box, int flags, bool richText)
{
    if (text.isEmpty() || fontSize(full) <= 0)
        return full;
    const TextKey key{FontKey(full), text, flags, richText, box};
    if (const int* kept = keptFits().object(key)) {
        // The full font itself keeps its size as it was given (in fractions of a point, say).
        if (*kept == fontSize(full))
            return full;
        QFont font = full;
        setFontSize(font, *kept, full.pixelSize() > 0);
        return font;
    }
    const bool inPixels = full.pixelSize() > 0;
    const int fullSize = fontSize(full);
    const auto fitsBox = [&](const QSize& needed) {
        return needed.width() <= box.width() && needed.height() <= box.height();
    };
    const auto fitsAt = [&](int size) {
        QFont candidate = full;
        setFontSize(candidate, size, inPixels);
        return fitsBox(textSize(candidate, text, flags, richText, box.width()));
    };
    // Each size measured loads a font of its own, which costs more than laying the text out: rather than trying
    // every size down from full, the search starts where the text's size at full scales to the box. A text needs
    // no less room in a larger font, so the sizes that fit are those up to the largest one that does; the
    // largest lies above `fitting` (the floor, which is taken untried when no size above it fits) and below
    // `failing`. The guess is the largest size or next to it for most texts: the sizes next to it are tried one
    // by one, and what is left of the range after three is halved.
    const QSize atFull = textSize(full, text, flags, richText, box.width());
    int fitting = fullSize;
    if (!fitsBox(atFull)) {
        fitting = smallestFittedSize(fullSize);
        int failing = fullSize;
        qreal share = 1;
        if (atFull.width() > box.width())
            share = qreal(qMax(0, box.width())) / qMax(1, atFull.width());
        if (atFull.height() > box.height())
            share = qMin(share, qreal(qMax(0, box.height())) / qMax(1, atFull.height()));
        int guess = qFloor(fullSize * share);
        int probes = 0;
        while (failing - fitting > 1) {
            guess = qBound(fitting + 1, guess, failing - 1);
            const bool fits = fitsAt(guess);
            (fits ? fitting : failing) = guess;
            guess = ++probes < 3 ? (fits ? guess + 1 : guess - 1) : (fitting + failing) / 2;
        }
    }
    QFont font = full;
    if (fitting != fullSize)
        setFontSize(font, fitting, inPixels);
    keptFits().insert(key, new int(fitting));
    return font;
}

TextFitter::TextFitter(QWidget* labelOrButton)
    : QObject(labelOrButton)
    , widget(labelOrButton)
    , full(labelOrButton->font())
{
    setObjectName(QStringLiteral("text_fitter"));
    labelOrButton->installEventFilter(this);
}

TextFitter* TextFitter::keepWhole(QWidget* labelOrButton)
{
    if (!labelOrButton)
        return nullptr;
    if (auto* existing = labelOrButton->findChild<TextFitter*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* fitter = new TextFitter(labelOrButton);
    fitter->refit();
    return fitter;
}

void TextFitter::keepWholeBelow(QWidget* root)
{
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child))
            keepWhole(child);
    }
}

bool TextFitter::upToDate() const
{
    TextFitting::TextPlace place;
    return !TextFitting::placeOf(widget, place, TextFitting::Covers::Avoided, &full)
        || (place.text == fittedText && place.box == fittedSize);
}

void TextFitter::refit()
{
    TextFitting::TextPlace place;
    // A hidden widget is fitted when it is shown, so that the screen scaling records its full font.
    // The covers are judged where the text would be drawn in the full font, so that the room does not change
    // with the font it is fitted to (a smaller font clearing a cover would give back the room, and so on).
    if (!widget || fitting || !widget->isVisible()
        || !TextFitting::placeOf(widget, place, TextFitting::Covers::Avoided, &full))
        return;
    fitting = true;
    const QFont font = TextFitting::fittingFont(full, place.text, place.box, place.flags, place.rich);
    fittedText = place.text;
    fittedSize = place.box;
    fitted = font;
    hasFitted = true;
    apply(font);
    fitting = false;
}

void TextFitter::apply(const QFont& font)
{
    if (sheetSized && widget->styleSheet() != sizedSheet) {
        // The widget was given a new style sheet of its own since the size was added to the last one.
        sheetSized = false;
    }
    if (!sheetSized) {
        if (widget->font() != font)
            widget->setFont(font);
        if (fontSize(widget->font()) == fontSize(font) || font == full)
            return;
        ownSheet = widget->styleSheet();
    } else if (font == full) {
        sheetSized = false;
        widget->setStyleSheet(ownSheet);
        return;
    }
    // A style sheet gives the size: the fitted one goes last in the widget's own sheet. Declarations without a
    // selector become a rule of their own first, as Qt reads them.
    QString sheet = ownSheet.trimmed();
    if (!sheet.isEmpty() && !sheet.contains(QLatin1Char('{')))
        sheet = QStringLiteral("* {") + sheet + QLatin1Char('}');
    const bool inPixels = font.pixelSize() > 0;
    sheet += QStringLiteral("\nQWidget { font-size: %1%2; }")
                 .arg(inPixels ? QString::number(font.pixelSize()) : QString::number(font.pointSizeF()),
                      inPixels ? QStringLiteral("px") : QStringLiteral("pt"));
    sheetSized = true;
    sizedSheet = sheet;
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void TextFitter::setFullFont(const QFont& font)
{
    if (!widget || (hasFitted && font == full))
        return;
    full = font;
    if (!widget->isVisible()) {
        widget->setFont(font);
        return;
    }
    refit();
}

bool TextFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget && !fitting) {
        switch (event->type()) {
        case QEvent::FontChange:
            // A font from elsewhere (the form, a style sheet, the screen scaling) is the new full font.
            if (!hasFitted || widget->font() != fitted) {
                full = widget->font();
                // The last fit was for the former full font: until the next one, a font from elsewhere that
                // equals it is a new full font too (the screen scaling giving back a widget's own font).
                hasFitted = false;
                refit();
            }
            break;
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::StyleChange:
            refit();
            break;
        case QEvent::Paint:
            // Texts are set without notice: a text changed since the last fit is fitted before it is drawn.
            if (!upToDate())
                refit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
