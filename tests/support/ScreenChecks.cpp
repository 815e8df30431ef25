#include "ScreenChecks.h"

#include "core/ApplicationClock.h"
#include "ImageSamples.h"
#include "widgets/TextFitting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

// A label's or button's text with the room the text fitter gives it, placed in the widget, and the size the
// text takes there as the fitter measures it.
struct ShownText {
    QString text;
    QRect room;
    QSize needed;
    Qt::Alignment alignment;
};

bool shownText(const QWidget* widget, ShownText& shown)
{
    TextFitting::TextPlace place;
    // A text is whole when it fits its own room; what covers it is a check of its own.
    if (!TextFitting::placeOf(widget, place, TextFitting::Covers::Ignored) || place.text.isEmpty())
        return false;
    shown.text = place.text;
    shown.alignment = Qt::Alignment(place.flags) & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    // The room's place: a label's contents inside its margin and indent, a push button's contents beside its
    // icon.
    QPoint origin;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        origin = TextFitting::labelRoom(label).topLeft();
    else if (const auto* push = qobject_cast<const QPushButton*>(widget))
        origin = TextFitting::buttonTextRect(push).topLeft();
    shown.room = QRect(origin, place.box);
    shown.needed = TextFitting::textSize(widget->font(), place.text, place.flags, place.rich, place.box.width());
    return true;
}

QList<const QWidget*> selfAndBelow(const QWidget* root)
{
    QList<const QWidget*> widgets = {root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets << child;
    return widgets;
}

bool shownWith(const QWidget* widget, const QWidget* root)
{
    return (widget == root || widget->isVisibleTo(root)) && !visibleArea(root, widget).isEmpty();
}

// The widget alone painted over transparency: its background, frame, face and text, without its children.
QImage paintedAlone(const QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only what the widget paints itself: a label's window colour is no paint unless it fills its background.
    const_cast<QWidget*>(widget)->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The rows of the window in which a text laid out in one line at rect puts ink (a pixel more each way for the
// smoothed edges): the line less the room above its tallest glyph and below its lowest one, which a large
// figure set close under a title may take. A text of several lines keeps its whole rectangle.
QRect inkRows(const QWidget* widget, const ShownText& shown, const QRect& rect)
{
    const QFontMetrics metrics(widget->font());
    const QString plain = shown.text.contains(QLatin1Char('<')) && Qt::mightBeRichText(shown.text)
        ? QTextDocumentFragment::fromHtml(shown.text).toPlainText()
        : shown.text;
    if (plain.contains(QLatin1Char('\n')) || shown.needed.height() > metrics.lineSpacing() + 2)
        return rect;
    const QRect ink = metrics.tightBoundingRect(plain);
    const int lineTop = rect.top() + (shown.needed.height() - metrics.height()) / 2;
    const int baseline = lineTop + metrics.ascent();
    return QRect(rect.left(), baseline + ink.top() - 1, rect.width(), ink.height() + 2);
}

// Whether two paintings, placed at their offsets in the window, both paint some pixel of the window's area: the
// upper one at least half opaque there (the faint smoothed edge of a glyph hides nothing).
bool paintTogether(const QImage& upper, const QPoint& upperAt, const QImage& lower, const QPoint& lowerAt,
                   const QRect& area)
{
    const QRect inside = area & upper.rect().translated(upperAt) & lower.rect().translated(lowerAt);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qAlpha(upper.pixel(x - upperAt.x(), y - upperAt.y())) >= 128
                && qAlpha(lower.pixel(x - lowerAt.x(), y - lowerAt.y())) != 0)
                return true;
    return false;
}

} // namespace

QString ClippedText::describe() const
{
    return QString("%1: \"%2\" needs %3x%4, has %5x%6")
        .arg(name, text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(available.width())
        .arg(available.height());
}

QString widgetCheckName(const QWidget* widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    QString ancestor;
    for (const QWidget* up = widget->parentWidget(); up && ancestor.isEmpty(); up = up->parentWidget())
        ancestor = up->objectName();
    return ancestor + "/" + widget->metaObject()->className();
}

QRect visibleArea(const QWidget* root, const QWidget* widget)
{
    QRect area = widget->rect();
    const QWidget* up = widget;
    for (; up != root && up->parentWidget() && !area.isEmpty(); up = up->parentWidget())
        area = area.translated(up->pos()).intersected(up->parentWidget()->rect());
    return up == root ? area : QRect();
}

QList<ClippedText> clippedTexts(const QWidget* root)
{
    QList<ClippedText> clipped;
    for (const QWidget* widget : selfAndBelow(root)) {
        ShownText shown;
        if (!shownWith(widget, root) || !shownText(widget, shown))
            continue;
        if (shown.needed.width() > shown.room.width() || shown.needed.height() > shown.room.height())
            clipped << ClippedText{widgetCheckName(widget), shown.text, shown.needed, shown.room.size()};
    }
    return clipped;
}

void verifyTextsFit(const QWidget* root)
{
    QStringList clipped;
    for (const ClippedText& entry : clippedTexts(root))
        clipped << entry.describe();
    QVERIFY2(clipped.isEmpty(), qPrintable("clipped texts:\n" + clipped.join('\n')));
}

QRect textArea(const QWidget* widget)
{
    ShownText shown;
    if (!shownText(widget, shown))
        return QRect();
    return QStyle::alignedRect(widget->layoutDirection(), shown.alignment, shown.needed, shown.room);
}

bool paintsAbove(const QWidget* upper, const QWidget* lower)
{
    QList<const QWidget*> lowerChain;
    for (const QWidget* w = lower; w; w = w->parentWidget())
        lowerChain.prepend(w);
    QList<const QWidget*> upperChain;
    for (const QWidget* w = upper; w; w = w->parentWidget())
        upperChain.prepend(w);
    int common = 0;
    while (common < lowerChain.size() && common < upperChain.size() && lowerChain[common] == upperChain[common])
        ++common;
    if (common == 0)
        return false;
    if (common == lowerChain.size())
        return common < upperChain.size(); // upper lies below lower: a child paints over its parent
    if (common == upperChain.size())
        return false;
    const QObjectList& siblings = lowerChain[common - 1]->children();
    return siblings.indexOf(const_cast<QWidget*>(upperChain[common]))
        > siblings.indexOf(const_cast<QWidget*>(lowerChain[common]));
}

QString CoveredText::describe() const
{
    return QString("%1: \"%2\" covered by %3 at %4,%5 %6x%7")
        .arg(name, text, coveredBy)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

namespace {
// The covers of a window, each painted alone once when it is first judged.
class CoverSearch
{
public:
    CoverSearch(const QWidget* window, const QList<const QWidget*>& furtherCovers)
        : window(window)
    {
        for (const QWidget* widget : selfAndBelow(window)) {
            if ((qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)
                 || qobject_cast<const QLineEdit*>(widget) || furtherCovers.contains(widget))
                && shownWith(widget, window))
                covers << qMakePair(widget, visibleArea(window, widget));
        }
    }

    QList<QPair<const QWidget*, QRect>> over(const QWidget* widget, const QRect& area)
    {
        QList<QPair<const QWidget*, QRect>> found;
        for (const auto& entry : qAsConst(covers)) {
            const QWidget* cover = entry.first;
            const QRect overlap = area & entry.second;
            if (cover == widget || overlap.isEmpty() || !paintsAbove(cover, widget))
                continue;
            // Covered where the cover paints over a pixel the widget's own painting inks: a cover that paints
            // only beside the glyphs (a value's large figure below a title's line) hides nothing.
            if (paintTogether(painting(cover), cover->mapTo(window, QPoint(0, 0)), painting(widget),
                              widget->mapTo(window, QPoint(0, 0)), overlap))
                found << qMakePair(cover, overlap);
        }
        return found;
    }

private:
    const QImage& painting(const QWidget* widget)
    {
        auto it = paintings.find(widget);
        if (it == paintings.end())
            it = paintings.insert(widget, paintedAlone(widget));
        return *it;
    }

    const QWidget* window;
    QList<QPair<const QWidget*, QRect>> covers;
    QHash<const QWidget*, QImage> paintings;
};

// The rectangle, in the window, of the line in which a shown text puts its ink, within the widget's visible
// part; empty when the widget shows no text.
QRect textInk(const QWidget* window, const QWidget* widget)
{
    ShownText shown;
    if (!shownWith(widget, window) || !shownText(widget, shown))
        return QRect();
    const QRect laid = QStyle::alignedRect(widget->layoutDirection(), shown.alignment, shown.needed, shown.room)
                           .translated(widget->mapTo(window, QPoint(0, 0)));
    return inkRows(widget, shown, laid) & visibleArea(window, widget);
}

QString shownTextOf(const QWidget* widget)
{
    ShownText shown;
    return shownText(widget, shown) ? shown.text : QString();
}
} // namespace

QList<QPair<const QWidget*, QRect>> coversOver(const QWidget* window, const QWidget* widget, const QRect& area,
                                               const QList<const QWidget*>& furtherCovers)
{
    return CoverSearch(window, furtherCovers).over(widget, area);
}

QList<CoveredText> coveredTexts(const QWidget* window, const QWidget* scope,
                                const QList<const QWidget*>& furtherCovers)
{
    CoverSearch search(window, furtherCovers);
    QList<CoveredText> covered;
    for (const QWidget* widget : selfAndBelow(scope)) {
        const QRect text = textInk(window, widget);
        if (text.isEmpty())
            continue;
        for (const auto& cover : search.over(widget, text))
            covered << CoveredText{widgetCheckName(widget), shownTextOf(widget), widgetCheckName(cover.first),
                                   cover.second};
    }
    // The texts of item views' cells (a table of values): a cell is covered where a cover paints over it.
    for (const QAbstractItemView* view : scope->findChildren<QAbstractItemView*>()) {
        const QWidget* viewport = view->viewport();
        if (!shownWith(viewport, window) || !view->model())
            continue;
        const QRect seen = visibleArea(window, viewport);
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                const QString text = index.data().toString();
                const QRect cell = view->visualRect(index).translated(viewport->mapTo(window, QPoint(0, 0))) & seen;
                if (text.trimmed().isEmpty() || cell.isEmpty())
                    continue;
                for (const auto& cover : search.over(viewport, cell))
                    if (!viewport->isAncestorOf(cover.first))
                        covered << CoveredText{widgetCheckName(view), text, widgetCheckName(cover.first),
                                               cover.second};
            }
    }
    return covered;
}

QString FaintText::describe() const
{
    return QString("%1: \"%2\" in %3 on %4, contrast %5")
        .arg(name, text, rgbText(ink), rgbText(background))
        .arg(contrast, 0, 'f', 2);
}

QList<FaintText> faintTexts(const QImage& picture, const QWidget* window, const QWidget* scope)
{
    QList<FaintText> faint;
    for (const QWidget* widget : selfAndBelow(scope)) {
        const QRect text = textInk(window, widget) & picture.rect();
        if (text.isEmpty() || shownTextOf(widget).trimmed().isEmpty())
            continue;
        // The background: the commonest colour of the line and a ring around it, inside the widget.
        const QRect around = text.adjusted(-2, -2, 2, 2) & visibleArea(window, widget) & picture.rect();
        QHash<QRgb, int> counts;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                ++counts[picture.pixel(x, y) | 0xff000000u];
        QRgb background = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        if (most * 5 < around.width() * around.height() * 2)
            continue;
        // The ink: the pixel of the line that stands out most from the background.
        QColor ink = QColor::fromRgb(background);
        double best = 1.0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) {
                const QColor colour = QColor::fromRgb(picture.pixel(x, y));
                const double contrast = luminanceContrast(colour, QColor::fromRgb(background));
                if (contrast > best) {
                    best = contrast;
                    ink = colour;
                }
            }
        if (best < readableTextContrast)
            faint << FaintText{widgetCheckName(widget), shownTextOf(widget), ink, QColor::fromRgb(background), best};
    }
    return faint;
}

void verifyTextsUncovered(const QWidget* window, const QWidget* scope)
{
    QStringList faults;
    for (const CoveredText& entry : coveredTexts(window, scope))
        faults << entry.describe();
    QVERIFY2(faults.isEmpty(), qPrintable("covered texts:\n" + faults.join('\n')));
}

QStringList notShownWhole(const QWidget* window, const QStringList& names, const QWidget* scope)
{
    QStringList faults;
    for (const QString& name : names) {
        const QWidget* widget = (scope ? scope : window)->findChild<QWidget*>(name);
        if (!widget) {
            faults << name + ": missing";
            continue;
        }
        if (!widget->isVisibleTo(window)) {
            faults << name + ": hidden";
            continue;
        }
        const QRect area = areaIn(window, widget);
        if (!window->rect().contains(area))
            faults << QString("%1: at %2,%3 %4x%5 outside the window")
                          .arg(name)
                          .arg(area.x())
                          .arg(area.y())
                          .arg(area.width())
                          .arg(area.height());
    }
    return faults;
}

namespace {
QDateTime screenClockTime()
{
    return QDateTime(QDate(2026, 3, 1), QTime(5, 30), Qt::UTC);
}
} // namespace

void fixScreenClock()
{
    setSystemUtcClock(&screenClockTime);
}
