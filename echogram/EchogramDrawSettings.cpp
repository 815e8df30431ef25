#include "echogram/EchogramDrawSettings.h"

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

int EchogramDrawSettings::coveredRows(float range, int samples) const
{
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
