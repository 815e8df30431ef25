#ifndef ECHOGRAMCOLUMNSCALER_H
#define ECHOGRAMCOLUMNSCALER_H

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QVector>

// Writes one column of echo samples, stretched or shrunk to a height in pixels, straight into a 32-bit
// image: each pixel row takes its colour from the two samples nearest to its centre, mixed linearly
// (a smooth scaling, as a scaled drawing of the one-pixel column would give, without a painter's
// per-span cost). Rows and columns outside `clip` (image coordinates) are left alone.
class EchogramColumnScaler
{
public:
    EchogramColumnScaler(const uchar* samples, int rows, const QVector<QRgb>& colours);

    // Columns x ... x + width - 1, pixel rows top ... top + height - 1.
    void draw(QImage& image, int x, int width, int top, int height, const QRect& clip) const;

    // Whether `image` can be written directly (32 bits per pixel, not shared with a copy).
    static bool canWrite(const QImage& image);

private:
    const uchar* samples;
    int rows;
    const QVector<QRgb>& colours;
};

#endif // ECHOGRAMCOLUMNSCALER_H
