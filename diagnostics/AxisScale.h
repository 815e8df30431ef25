#ifndef AXISSCALE_H
#define AXISSCALE_H

// A readable axis for a data range: a tick step of 1, 2 or 5 times a power of ten, the limits rounded
// outward to whole steps, and the decimals that the tick labels need. Values are held in single precision.
// A span that is not a positive finite number gives step 1, the limits as they are and 0 decimals; a tick
// count below 2 counts as 2.
class AxisScale
{
public:
    AxisScale() = default;

    void setLimits(float minimum, float maximum);
    void setMaxTickCount(int count);
    void recompute();

    // The nice number for the value: with nearest the closest of 1, 2, 5, 10 times its power of ten,
    // otherwise the smallest of them not below it.
    static float roundToNiceNumber(float value, bool nearest);

    float tickStep() const { return step; }
    float axisMin() const { return lower; }
    float axisMax() const { return upper; }
    float axisSpan() const { return span; }
    int decimals() const;

private:
    float minValue = 0.0f;
    float maxValue = 0.0f;
    int maxTickCount = 10;
    float step = 1.0f;
    float span = 0.0f;
    float lower = 0.0f;
    float upper = 0.0f;
};

#endif // AXISSCALE_H
