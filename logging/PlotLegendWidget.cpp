#include "logging/PlotLegendWidget.h"

#include <QPainter>

#include "widgets/CustomLayout.h"

PlotLegendWidget::PlotLegendWidget(QWidget* parent) : QWidget(parent) {}

void PlotLegendWidget::addEntry(const QString& name, const QColor& colour)
{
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
    const int markSize = int(2 * textPixelSize * s);
    const int textSize = int(textPixelSize * s);

    QPainter painter(this);
    painter.fillRect(rect(), QColor(80, 80, 80, 220));
    painter.setPen(QPen(QColor(160, 160, 160), int(s * 4.0)));
    painter.drawRect(rect());

    QFont markFont = painter.font();
    markFont.setWeight(75);
    markFont.setPixelSize(qMax(1, markSize));
    QFont nameFont = painter.font();
    nameFont.setWeight(50);
    nameFont.setPixelSize(qMax(1, textSize));

    int yo = 0;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const int y = int(yo + marginY * s);
        painter.setFont(markFont);
        painter.setPen(entry.value());
        painter.drawText(QRect(int(marginX * s), y, markSize, markSize), Qt::AlignCenter, QStringLiteral("- "));
        painter.setFont(nameFont);
        painter.setPen(Qt::white);
        painter.drawText(QRect(int(marginX * s + markSize), y, int(width() - markSize - marginX * s), markSize),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, entry.key());
        yo += markSize;
    }
}
