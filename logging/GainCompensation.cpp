/*
 * Computes the range-dependent gain of echo samples and applies it to sample arrays or takes it
 * out again. The curve, the single value and the two array functions share Gain for the factor and
 * saturated for the conversion to integers, so a change in either alters them all. The curve and
 * the array functions treat the first metre apart from the formula, because with a positive k the
 * spreading term falls to 0 at range 0.
 */
#include "logging/GainCompensation.h"

#include <cmath>

namespace {

const float absorptionTable[8] = {60.0f, 16.0f, 10.92f, 62.16f, 35.0f, 8.8f, 7.53f, 4.99f};
const quint32 noSampleValue = 0xFFFFFFFFu;
const quint16 noOutputValue = 65535;

// Gain at range r for the spreading exponent k/10 and the absorption coefficient (exponent of ten per m).
struct Gain
{
    // With k = 20 and index 0 the exponent is 2 and alpha is 60 / 1000 / 10 = 0.006. At 10 m the
    // gain is then 10^2 * 10^0.06, about 114.8.
    Gain(float k, int frequencyIndex)
        : exponent(k / 10.0f)
        , alpha(absorptionOfFrequency(frequencyIndex) / 1000.0f / 10.0f)
    {
    }

    float at(float r) const
    {
        const float spreading = float(std::pow(double(r), double(exponent)));
        const float absorption = float(std::pow(10.0, double(r) * double(alpha)));
        return absorption * spreading;
    }

    float exponent;
    float alpha;
};

// The integer part of v within 0 ... maximum; NaN and negative values give 0.
template <typename Result>
Result saturated(double v, Result maximum)
{
    // Written as a negation because comparisons with NaN are false, so NaN ends here too.
    if (!(v >= 0.0))
        return 0;
    // Limited before the cast, since converting a floating-point value that does not fit the
    // integer type is undefined.
    if (v >= double(maximum))
        return maximum;
    return Result(v);
}

// Range of sample i at `step` metres per sample.
float rangeOfSample(int i, float step)
{
    return float(i) * step;
}

} // namespace

float absorptionOfFrequency(int frequencyIndex)
{
    // A coefficient of 0 makes the absorption term 10^0 = 1, so an index outside the table leaves
    // only the spreading.
    if (frequencyIndex < 0 || frequencyIndex >= int(sizeof(absorptionTable) / sizeof(absorptionTable[0])))
        return 0.0f;
    return absorptionTable[frequencyIndex];
}

QVector<quint16> calculateTvgCurve(int sampleCount, float range, float level, float a, float b, float c, float k,
                                   int frequencyIndex)
{
    if (sampleCount <= 0)
        return {};
    QVector<quint16> curve(sampleCount, 0);
    if (!std::isfinite(range) || range <= 0.0f)
        return curve;
    const float step = range / float(sampleCount);
    const double samplesPerMetre = 1.0 / double(step);
    // The first metre covers every sample: there is no sample to take its value from.
    if (!(samplesPerMetre < double(sampleCount)))
        return curve;
    // For 200 samples over 100 m the step is 0.5 m and this is 2, the sample at 1 m. The lower
    // limit of 1 keeps sample 0, whose range is 0, out of the formula when a step is longer than a
    // metre.
    const int firstBeyondMetre = qMax(1, int(samplesPerMetre));

    // The level is in decibels of amplitude: 40 gives a factor of 100.
    float numerator = float(std::pow(10.0, double(level) / 20.0) * double(a));
    numerator = numerator * (b * c);
    const Gain gain(k, frequencyIndex);
    for (int i = firstBeyondMetre; i < sampleCount; ++i)
        curve[i] = saturated<quint16>(double(numerator / gain.at(rangeOfSample(i, step))), 65535);
    for (int i = 0; i < firstBeyondMetre; ++i)
        curve[i] = curve[firstBeyondMetre];
    return curve;
}

int calculateTvgValue(quint32 sampleValue, float range, float k, int frequencyIndex, float gainFactor)
{
    // The argument order matters: std::max returns its first argument when the comparison is
    // false, so a NaN range also becomes 1 m.
    const float r = std::max(1.0f, range);
    const float divisor = Gain(k, frequencyIndex).at(r) / gainFactor;
    // With a gain of 114.8 at 10 m and a gain factor of 1, a sample of 1000 gives 8.71 and so 8.
    return saturated<int>(double(sampleValue) / double(divisor), 2147483647);
}

void applyTvg(QVector<quint32>& samples, int resolutionCm, float k, int frequencyIndex, float gainFactor)
{
    if (resolutionCm <= 0)
        return;
    // At 5 cm per sample this is 20, and sample 20, at 1 m, is the first to use its range.
    const int firstMetre = 100 / resolutionCm;
    const float step = float(resolutionCm / 100.0);
    const Gain gain(k, frequencyIndex);
    for (int i = 0; i < samples.size(); ++i) {
        if (samples.at(i) == noSampleValue)
            continue;
        const double value = double(samples.at(i));
        const double result = i < firstMetre ? value / double(gainFactor)
                                             : value * double(gain.at(rangeOfSample(i, step)) / gainFactor);
        // The limit is one below the mark for no value, so a strong sample cannot turn into one
        // that is skipped later.
        samples[i] = saturated<quint32>(result, noSampleValue - 1);
    }
}

void removeTvg(const QVector<quint32>& samples, QVector<quint16>& output, int resolutionCm, float k,
               int frequencyIndex, float gainFactor)
{
    // Output entries beyond the last sample keep their old content.
    const int count = qMin(samples.size(), output.size());
    if (resolutionCm <= 0) {
        for (int i = 0; i < count; ++i)
            output[i] = noOutputValue;
        return;
    }
    const int firstMetre = 100 / resolutionCm;
    const float step = float(resolutionCm / 100.0);
    const Gain gain(k, frequencyIndex);
    for (int i = 0; i < count; ++i) {
        if (samples.at(i) == noSampleValue) {
            output[i] = noOutputValue;
            continue;
        }
        const double value = double(samples.at(i));
        // Reverses applyTvg when called with the same settings: with a gain factor of 2, a
        // first-metre sample of 800 became 400 there and returns as 800. Fractions cut off by
        // applyTvg do not come back.
        const double result = i < firstMetre ? value * double(gainFactor)
                                             : value / double(gain.at(rangeOfSample(i, step)) / gainFactor);
        output[i] = saturated<quint16>(result, noOutputValue - 1);
    }
}
