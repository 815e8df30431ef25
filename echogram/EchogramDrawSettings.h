#ifndef ECHOGRAMDRAWSETTINGS_H
#define ECHOGRAMDRAWSETTINGS_H

#include <QColor>
#include <QRgb>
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
};

// trunc(value) when it is finite and within +-1e6, else the nearest of those limits (NaN gives the lower).
int truncatedPixel(double value);

#endif // ECHOGRAMDRAWSETTINGS_H
