/*
 * Paints a selectable tile from one of two pixmaps and reports a mouse release as clicked()
 * without touching the selection. setSelected() and changeSelected() store the flag and schedule
 * the repaint that picks the other image.
 */
#include "widgets/DisplayButton.h"

#include <QPainter>

#include "widgets/CustomLayout.h"

DisplayButton::DisplayButton(QWidget* parent, QSize size)
    : QWidget(parent)
{
    resize(size);
    setBaseSize(size);
}

void DisplayButton::setSelected(bool selected)
{
    this->selected = selected;
    update();
}

void DisplayButton::changeSelected()
{
    selected = !selected;
    update();
}

void DisplayButton::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    emit clicked();
}

void DisplayButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(rect(), QPixmap(selected ? ":/Resources/display_selected.png"
                                                : ":/Resources/display_not_selected.png"));

    QFont font = painter.font();
    // The scale factor is read at each paint and the product is cut to whole pixels: at a factor
    // of 1.5, 23 becomes 34.
    font.setPixelSize(int(fontSize * CustomLayout::getScaleFactor()));
    painter.setFont(font);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine));
    painter.drawText(rect(), Qt::AlignCenter, displayName);

    painter.setPen(QPen(QColor(200, 200, 200), 4, Qt::SolidLine));
    painter.drawRect(rect());
}
