/*
 * Turns a data range into axis limits and a tick step; both setters store their input and
 * recompute at once. With 10 ticks, 0.3 to 9.7 has the span 9.4, rounded up to 10; 10 / 9 rounds
 * to step 1, and the limits become 0 and 10.
 */
#include "diagnostics/AxisScale.h"

#include <algorithm>
#include <cmath>

void AxisScale::setLimits(float minimum, float maximum)
{
    minValue = minimum;
    maxValue = maximum;
    recompute();
}

void AxisScale::setMaxTickCount(int count)
{
    maxTickCount = count;
    recompute();
}

// The value must be positive, as its logarithm is taken. 234 splits into 2.34 and 100: nearest
// gives 200, otherwise 500.
float AxisScale::roundToNiceNumber(float value, bool nearest)
{
    const float exponent = static_cast<float>(std::floor(std::log10(double(value))));
    const double power = std::pow(10.0, double(exponent));
    const float fraction = static_cast<float>(double(value) / power);
    float nice;
    if (nearest)
        nice = fraction < 1.5f ? 1.0f : fraction < 3.0f ? 2.0f : fraction < 7.0f ? 5.0f : 10.0f;
    else
        nice = fraction <= 1.0f ? 1.0f : fraction <= 2.0f ? 2.0f : fraction <= 5.0f ? 5.0f : 10.0f;
    return static_cast<float>(double(nice) * power);
}

void AxisScale::recompute()
{
    const int ticks = std::max(maxTickCount, 2);
    const float dataSpan = maxValue - minValue;
    // The difference is tested too, because two finite limits can overflow when subtracted.
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || !std::isfinite(dataSpan) || dataSpan <= 0.0f) {
        span = std::isfinite(dataSpan) ? dataSpan : 0.0f;
        step = 1.0f;
        lower = std::isfinite(minValue) ? minValue : 0.0f;
        upper = std::isfinite(maxValue) ? maxValue : 0.0f;
        return;
    }
    span = roundToNiceNumber(dataSpan, false);
    step = roundToNiceNumber(span / float(ticks - 1), true);
    lower = std::floor(minValue / step) * step;
    upper = std::ceil(maxValue / step) * step;
    // Rounding can overflow or underflow at extreme ranges; the unrounded limits then stand.
    if (!std::isfinite(span) || !std::isfinite(step) || step <= 0.0f || !std::isfinite(lower) || !std::isfinite(upper)) {
        span = dataSpan;
        step = 1.0f;
        lower = minValue;
        upper = maxValue;
    }
}

int AxisScale::decimals() const
{
    const float l = static_cast<float>(std::log10(double(step)));
    // The negated comparison also catches NaN.
    if (!(l < 0.0f))
        return 0;
    // Step 0.05 has the logarithm -1.3, whose floor -2 gives 2 decimals.
    return int(-std::floor(l));
}
