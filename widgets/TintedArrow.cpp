#include "widgets/TintedArrow.h"

#include <QHash>
#include <QImage>

namespace {
// The alpha channel of an image, as 8-bit levels; an image is decoded once. Tinting runs in the GUI thread only.
QImage alphaLevels(const QString& resource)
{
    static QHash<QString, QImage> decoded;
    auto found = decoded.constFind(resource);
    if (found != decoded.constEnd())
        return *found;
    const QImage source = QImage(resource).convertToFormat(QImage::Format_ARGB32);
    QImage alpha(source.size(), QImage::Format_Indexed8);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = alpha.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = uchar(qAlpha(in[x]));
    }
    decoded.insert(resource, alpha);
    return alpha;
}
} // namespace

QPixmap tintedArrow(const QString& resource, const QColor& color)
{
    QImage alpha = alphaLevels(resource);
    QVector<QRgb> table;
    table.reserve(256);
    // Entry i is the colour with the grey level of qRgb(i, i, i) as alpha: (11 i + 16 i + 5 i) / 32 = i.
    for (int level = 0; level < 256; ++level) {
        QColor tinted(color);
        tinted.setAlpha(level);
        table.append(tinted.rgba());
    }
    alpha.setColorTable(table);
    return QPixmap::fromImage(alpha);
}
