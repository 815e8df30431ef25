/*
 * Turns depths, ranges and logical grid positions into whole pixel rows and columns. Values that
 * are not finite or too large are caught before the conversion to int, which would be undefined
 * for them. The grid rounds every edge by the same floor, so neighbouring bands share their edge.
 */
#include "echogram/EchogramDrawSettings.h"

#include <QBrush>

#include <algorithm>
#include <cmath>

namespace {
const double pixelLimit = 1.0e6;

int clampedRows(double value, int samples)
{
    if (!std::isfinite(value) || value <= 0.0)
        return 0;
    if (value >= samples)
        return samples;
    return int(value);
}
} // namespace

int truncatedPixel(double value)
{
    if (std::isnan(value) || value <= -pixelLimit)
        return int(-pixelLimit);
    if (value >= pixelLimit)
        return int(pixelLimit);
    return int(value);
}

namespace {
// floor(a x b / c) for c > 0.
int floorScaled(qint64 a, int b, int c)
{
    const qint64 n = a * b;
    // Division truncates towards zero, so negative values are rounded by hand: -3 / 2 gives -((3 +
    // 1) / 2) = -2, not -1. Shifts left of the canvas need this.
    return int(n >= 0 ? n / c : -((-n + c - 1) / c));
}
} // namespace

int EchogramCanvasGrid::left(qint64 u) const
{
    return floorScaled(u, width, columns);
}

int EchogramCanvasGrid::top(qint64 v) const
{
    return floorScaled(v, height, rows);
}

QTransform EchogramCanvasGrid::transform(int shift) const
{
    const double kx = double(width) / double(columns);
    const double ky = double(height) / double(rows);
    return QTransform(kx, 0.0, 0.0, ky, shift * kx, 0.0);
}

int EchogramDrawSettings::coveredRows(float range, int samples) const
{
    // Written as a negation so that NaN is turned away too.
    if (!(range > 0.0f) || !std::isfinite(range))
        return 0;
    return clampedRows(double(depthRangeInDefaultUnit / range * float(samples)), samples);
}

int EchogramDrawSettings::wholeColumnHeight(float range, int samples) const
{
    if (!(depthRangeInDefaultUnit > 0.0f))
        return 0;
    return clampedRows(double(float(samples) * range / depthRangeInDefaultUnit), samples);
}

QPen EchogramDrawSettings::depthLinePen(const QTransform& transform) const
{
    QPen pen(QBrush(depthLineColor, Qt::SolidPattern), depthLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A line drawn thinner than a pixel would come out as a faint partial cover of its pixels.
    if (depthLineWidth * std::min(std::fabs(transform.m11()), std::fabs(transform.m22())) < 1.0) {
        // A cosmetic pen ignores the transform, so its width of 1 stays one pixel however small
        // the scale.
        pen.setCosmetic(true);
        pen.setWidth(1);
    }
    return pen;
}
