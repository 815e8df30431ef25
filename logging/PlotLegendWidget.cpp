/*
 * Draws a legend from a map of names to colours. addEntry and removeEntry change the map and ask
 * for a repaint, which Qt runs later from the event loop; paintEvent then lays out all rows afresh
 * from the map, the scale factor and the current widget size.
 */
#include "logging/PlotLegendWidget.h"

#include <QPainter>

#include "widgets/CustomLayout.h"
#include "widgets/TextFitting.h"

namespace {
const QColor swatchBacking(210, 210, 210);
}

PlotLegendWidget::PlotLegendWidget(QWidget* parent) : QWidget(parent) {}

void PlotLegendWidget::addEntry(const QString& name, const QColor& colour)
{
    // Inserting a name that is already there replaces its colour, so a name has one row at most.
    entries.insert(name, colour);
    update();
}

void PlotLegendWidget::removeEntry(const QString& name)
{
    entries.remove(name);
    update();
}

void PlotLegendWidget::paintEvent(QPaintEvent*)
{
    const double s = CustomLayout::getScaleFactor();
    // At scale 1 and text size 15 a mark is 30 pixels square, and rows start at 10, 40, 70.
    const int markSize = int(2 * textPixelSize * s);
    const int textSize = int(textPixelSize * s);
    const int outline = int(s * 4.0);

    QPainter painter(this);
    painter.fillRect(rect(), QColor(80, 80, 80, 220));
    painter.setPen(QPen(QColor(160, 160, 160), outline));
    painter.drawRect(rect());

    QFont markFont = painter.font();
    markFont.setWeight(75);
    // Qt needs a pixel size above zero, which a very small scale would not give.
    markFont.setPixelSize(qMax(1, markSize));
    QFont nameFont = painter.font();
    nameFont.setWeight(50);
    nameFont.setPixelSize(qMax(1, textSize));

    const int nameFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
    int yo = 0;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const int y = int(yo + marginY * s);
        // The curve's colours are dark: the dash lies on a light patch so that it shows on the dark box.
        const QRect mark(int(marginX * s), y, markSize, markSize);
        // A 30-pixel mark gets a patch 20 wide and 10 high.
        painter.fillRect(mark.adjusted(markSize / 6, markSize / 3, -markSize / 6, -markSize / 3), swatchBacking);
        painter.setFont(markFont);
        painter.setPen(entry.value());
        painter.drawText(mark, Qt::AlignCenter, QStringLiteral("- "));
        // The name keeps clear of the outline, set smaller where it would run under it.
        const QRect name(int(marginX * s + markSize), y, int(width() - markSize - marginX * s), markSize);
        // The name's rectangle ends at the right edge of the widget, so the outline comes off: 200
        // wide at scale 1 gives 160, of which 156 are for text.
        const QSize room(name.width() - outline, name.height());
        painter.setFont(TextFitting::fittingFont(nameFont, entry.key(), room, nameFlags, false));
        painter.setPen(Qt::white);
        painter.drawText(name, nameFlags, entry.key());
        yo += markSize;
    }
}
