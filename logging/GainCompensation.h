#ifndef GAINCOMPENSATION_H
#define GAINCOMPENSATION_H

#include <QVector>
#include <QtGlobal>

// Time-varied gain of an echo sample at range r (metres): G(r) = r^(k/10) * 10^(alpha*r), with k the
// transducer's TVG setting and alpha the absorption of its frequency (dB/km / 1000 / 10).
// The frequency index is that of the transducer's SensorFrequency (0 = 200 kHz ... 7 = 24 kHz).

// Absorption in dB/km of a frequency index; 0 outside 0 to 7.
float absorptionOfFrequency(int frequencyIndex);

// `sampleCount` values of the level 10^(level/20) * a * b * c divided by the gain at each sample's range,
// limited to 0 ... 65535; the samples of the first metre take the value of the first sample beyond it.
// An empty curve for no samples; zeros when the range is not above one metre or not a number.
QVector<quint16> calculateTvgCurve(int sampleCount, float range, float level, float a, float b, float c, float k,
                                   int frequencyIndex);

// The sample value divided by (gain at the range, at least 1 m, / gain factor), limited to 0 ... 2147483647.
int calculateTvgValue(quint32 sampleValue, float range, float k, int frequencyIndex, float gainFactor);

// Applies the gain in place (first metre: divided by the gain factor only), limited to 0 ... 4294967294.
// Samples 4294967295 hold no value and stay as they are; so do all samples for a resolution <= 0 cm.
void applyTvg(QVector<quint32>& samples, int resolutionCm, float k, int frequencyIndex, float gainFactor);

// Removes the gain into the 16-bit output (first metre: multiplied by the gain factor only), limited to
// 0 ... 65534; 65535 for a sample without value and for every sample when the resolution is <= 0 cm.
// An output shorter than the samples is filled as far as it reaches.
void removeTvg(const QVector<quint32>& samples, QVector<quint16>& output, int resolutionCm, float k,
               int frequencyIndex, float gainFactor);

#endif // GAINCOMPENSATION_H
