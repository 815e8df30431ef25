#include "widgets/TintedArrow.h"

#include <QImage>

QPixmap tintedArrow(const QString& resource, const QColor& color)
{
    const QImage source = QImage(resource).convertToFormat(QImage::Format_ARGB32);
    QImage alpha(source.size(), QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int level = 0; level < 256; ++level)
        table.append(qRgb(level, level, level));
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = alpha.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = uchar(qAlpha(in[x]));
    }
    for (QRgb& entry : table) {
        const int grey = (11 * qRed(entry) + 16 * qGreen(entry) + 5 * qBlue(entry)) / 32;
        QColor tinted(color);
        tinted.setAlpha(grey);
        entry = tinted.rgba();
    }
    alpha.setColorTable(table);
    return QPixmap::fromImage(alpha);
}
