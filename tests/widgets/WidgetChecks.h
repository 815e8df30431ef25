#ifndef WIDGETCHECKS_H
#define WIDGETCHECKS_H

#include <QImage>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

// Shared checks of the widget tests: offscreen renders.

// The widget drawn offscreen as it would appear on screen.
inline QImage renderImage(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget->render(&image);
    return image;
}

inline int countPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    }
    return count;
}

#endif // WIDGETCHECKS_H
