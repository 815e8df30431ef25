/*
 * Draws a 255-step colour strip from an indexed image one pixel high: a fixed ramp of indices
 * supplies the pixels and the colour vector the table, so a new palette only swaps the table and
 * repaints.
 */
#include "widgets/ColorBar.h"

#include <QImage>
#include <QPainter>

ColorBar::ColorBar(QWidget* parent)
    : QWidget(parent)
    , indices(new uchar[255])
{
    for (int i = 0; i < indexCount; ++i)
        indices[i] = static_cast<uchar>(i);
}

ColorBar::~ColorBar()
{
    delete[] indices;
}

void ColorBar::setColorsVector(QVector<QRgb> colors_vector)
{
    colors = colors_vector;
    update();
}

void ColorBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(80, 80, 80), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // The two-pixel pen is centred on the rectangle, so an inset of one keeps the frame inside the
    // widget.
    painter.drawRect(QRectF(1, 1, width() - 2, height() - 2));
    if (colors.isEmpty())
        return;

    // The image reads the widget's index buffer without copying it, so the buffer must outlive it.
    QImage strip(indices, indexCount, 1, indexCount, QImage::Format_Indexed8);
    if (colors.size() < indexCount) {
        // Pixels whose index has no table entry are drawn black.
        QVector<QRgb> padded = colors;
        padded.resize(indexCount);
        std::fill(padded.begin() + colors.size(), padded.end(), qRgb(0, 0, 0));
        strip.setColorTable(padded);
    } else {
        strip.setColorTable(colors);
    }
    painter.drawImage(QRectF(2, 2, width() - 4, height() - 4), strip, QRectF(0, 0, indexCount, 1));
}
