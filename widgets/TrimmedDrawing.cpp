/*
 * Finds the bounding box of the drawn pixels by scanning each row from both ends, then copies that
 * box out.
 */
#include "widgets/TrimmedDrawing.h"

#include <QRect>

namespace TrimmedDrawing {

QImage trimmed(const QImage& image, QPoint* offset)
{
    *offset = QPoint(0, 0);
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    if (image.isNull() || image.devicePixelRatio() != 1.0
        || (!premultiplied && image.format() != QImage::Format_ARGB32))
        return image;
    // A premultiplied clear pixel is all zero; a clear one of another kind has alpha zero.
    const QRgb mask = premultiplied ? 0xffffffffu : 0xff000000u;
    // Start values that the first drawn row replaces; top stays -1 if no row draws anything.
    int left = image.width();
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && (line[first] & mask) == 0)
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        // Needs no bounds check, as the pixel at first is drawn and stops the scan.
        while ((line[last] & mask) == 0)
            --last;
        left = qMin(left, first);
        right = qMax(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
        return QImage();
    // Both corners are inclusive: left 2 and right 5 give a width of 4, so right and bottom need
    // no extra one.
    const QRect drawn(QPoint(left, top), QPoint(right, bottom));
    if (drawn == image.rect())
        return image;
    *offset = drawn.topLeft();
    return image.copy(drawn);
}

} // namespace TrimmedDrawing
