#ifndef ECHOGRAMDRAWSETTINGS_H
#define ECHOGRAMDRAWSETTINGS_H

#include <QColor>
#include <QPen>
#include <QRgb>
#include <QTransform>
#include <QVector>

// What an echogram is drawn with: canvas height, shown depth, vertical offset, depth line and colours.
struct EchogramDrawSettings
{
    int canvasHeight = 0;
    float depthRangeInDefaultUnit = 0.0f;
    int pixelOffset = 0;
    int depthLineWidth = 0;
    int adjacentDepthDistLimit = 0;
    QColor inactiveColor;
    QColor depthLineColor;
    QVector<QRgb> colorTable;

    // Rows of a column of `samples` samples spanning `range` that the shown depth covers:
    // trunc(depth range / range x samples), clamped to 0 ... samples; 0 when the range is 0 or less or
    // the result is not finite (nothing of the column is drawn).
    int coveredRows(float range, int samples) const;
    // Height in pixels of a whole column that spans less than the shown depth:
    // trunc(samples x range / depth range), clamped to 0 ... samples.
    int wholeColumnHeight(float range, int samples) const;
    // The depth line's pen for a painter with `transform`: its width in logical pixels, scaled with the
    // picture, but never thinner than one pixel of the image.
    QPen depthLinePen(const QTransform& transform) const;
};

// How a logical echogram (a column per buffer column, a row per canvas row) lies on an image of the shown size:
// logical column u covers the pixel columns left(u) ... left(u + 1) - 1 and logical row v begins at pixel row
// top(v), so that neighbouring columns and bands meet without gap or overlap and a move by whole columns is a
// move by whole pixels.
struct EchogramCanvasGrid
{
    int columns = 1;
    int rows = 1;
    int width = 1;
    int height = 1;

    int left(qint64 u) const;
    int top(qint64 v) const;
    // Logical coordinates, moved right by `shift` columns, to pixels.
    QTransform transform(int shift) const;
};

// trunc(value) when it is finite and within +-1e6, else the nearest of those limits (NaN gives the lower).
int truncatedPixel(double value);

#endif // ECHOGRAMDRAWSETTINGS_H
