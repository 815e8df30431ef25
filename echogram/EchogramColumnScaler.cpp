/*
 * Scales a column of one-byte samples to a height in pixels and writes it into the image memory as
 * solid runs, one colour per pixel row. The rectangle is cut to the clip and the image once; each
 * remaining row then maps its centre to a fixed-point sample position. The samples and the colour
 * table are not copied, so both must outlive the object.
 */
#include "echogram/EchogramColumnScaler.h"

#include <algorithm>

EchogramColumnScaler::EchogramColumnScaler(const uchar* columnSamples, int sampleRows,
                                           const QVector<QRgb>& colourTable)
    : samples(columnSamples), rows(sampleRows), colours(colourTable)
{
}

bool EchogramColumnScaler::canWrite(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

namespace {
// Mixes two colours channel by channel; weight 0 ... 256 is the share of `b`.
inline QRgb mix(QRgb a, QRgb b, uint weight)
{
    // The masks leave a free byte above each channel, so one multiplication serves two channels
    // without a carry between them: 255 x 256 still fits in 16 bits.
    const uint keep = 256 - weight;
    const uint redBlue = (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
    const uint alphaGreen = (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
    return redBlue | alphaGreen;
}
}

void EchogramColumnScaler::draw(QImage& image, int x, int width, int top, int height, const QRect& clip) const
{
    if (rows <= 0 || height <= 0 || width <= 0 || !canWrite(image))
        return;
    const QRect area = clip.intersected(image.rect()).intersected(QRect(x, top, width, height));
    if (area.isEmpty())
        return;
    auto colour = [this](int i) { return colours.value(samples[i], 0xff000000u); };
    const int stride = image.bytesPerLine() / int(sizeof(QRgb));
    QRgb* base = reinterpret_cast<QRgb*>(image.bits());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Centre of pixel row j = y - top in sample coordinates, in 1/65536: (j + 0.5) x rows / height - 0.5.
        const qint64 j = y - top;
        // For 4 samples on 8 pixel rows, j = 0 gives -16384 and takes sample 0 alone; j = 1 gives
        // 16384, a quarter of the way from sample 0 to 1, so weight 64.
        const qint64 position = ((2 * j + 1) * rows * 65536) / (2 * qint64(height)) - 32768;
        QRgb value;
        if (position <= 0) {
            value = colour(0);
        } else {
            const int first = int(position >> 16);
            // Stops at the last sample, since mixing would read the one after it.
            if (first >= rows - 1) {
                value = colour(rows - 1);
            } else {
                const uint weight = uint((position >> 8) & 0xff);
                value = weight == 0 ? colour(first) : mix(colour(first), colour(first + 1), weight);
            }
        }
        QRgb* line = base + qint64(y) * stride;
        std::fill(line + area.left(), line + area.right() + 1, value);
    }
}
