/*
 * Finds the bottom echo in a ping's samples, next to separate routines for smoothing, rises and
 * block sums. findBottom takes the strongest sample of a block and passes it to findBottomEdge,
 * which derives a threshold from the window before that sample and walks down to the edge. No
 * state is kept between calls.
 */
#include "echogram/transceiver/DataProcessing.h"

#include <cmath>

namespace {

const double processNoise = double(0.042f);
const double measurementNoise = double(9.1f);
const int riseWindow = 9;

template <typename T>
int firstLargestAboveZero(const T* values, int n)
{
    int index = 0;
    qint64 best = 0;
    for (int i = 0; i < n; ++i) {
        if (values[i] > best) {
            best = values[i];
            index = i;
        }
    }
    return index;
}

} // namespace

void DataProcessing::lowPassFilter(const qint8* in, int n, qint8* out)
{
    if (n < 1)
        return;
    double x = in[0];
    double p = 0.0;
    for (int i = 0; i < n; ++i) {
        p += processNoise;
        // The gain starts near 0.0046 (0.042 / 9.142) and rises towards a steady value as p builds
        // up, so the earliest samples move the output least.
        const double k = double(float(p / (measurementNoise + p)));
        x += (in[i] - x) * k;
        // Cuts towards zero: at the starting gain, an input of 9 after 10 gives 9.995 and so 9,
        // while 11 gives 10.005 and stays 10.
        const qint16 y = qint16(std::trunc(x));
        out[i] = qint8(quint8(y & 0xFF));
        x = out[i];
        p *= 1.0 - k;
    }
}

int DataProcessing::largestRiseIndex(const qint8* samples, int n)
{
    int index = 0;
    int best = 0;
    for (int i = 0; i + riseWindow + 1 < n; ++i) {
        for (int j = i + 1; j <= i + riseWindow; ++j) {
            const int rise = samples[j] - samples[i];
            if (rise > best) {
                best = rise;
                index = i;
            }
        }
    }
    return index;
}

int DataProcessing::largestRiseIndexScaled(const qint8* samples, int n)
{
    return largestRiseIndex(samples, n) * 25;
}

void DataProcessing::blockSums(const quint8* data, int blocks, int block_length, quint32* sums)
{
    for (int b = 0; b < blocks; ++b) {
        quint32 sum = 0;
        for (int i = 0; i < block_length; ++i)
            sum += data[b * block_length + i];
        sums[b] = sum;
    }
}

int DataProcessing::maxValueIndex(const qint32* values, int n)
{
    return firstLargestAboveZero(values, n);
}

int DataProcessing::maxSampleIndex(const qint8* samples, int n)
{
    return firstLargestAboveZero(samples, n);
}

int DataProcessing::minMaxSampleIndexes(const qint8* samples, int n, int* min_index, int* max_index)
{
    if (n < 1)
        return 0;
    int maximum = 0;
    // Above every qint8, so the first sample always sets min_index. max_index has no such
    // guarantee, which is why findBottomEdge presets both indexes.
    int minimum = 255;
    for (int i = 0; i < n; ++i) {
        if (samples[i] > maximum) {
            maximum = samples[i];
            *max_index = i;
        }
        if (samples[i] < minimum) {
            minimum = samples[i];
            *min_index = i;
        }
    }
    return n;
}

int DataProcessing::findBottomEdge(const qint8* samples, int end, int window)
{
    const int start = end - window;
    if (window < 1)
        return start;
    int topIndex = 0;
    int lowIndex = 0;
    minMaxSampleIndexes(samples + start, window, &lowIndex, &topIndex);
    const int top = samples[start + topIndex];
    const int low = samples[start + lowIndex];
    // In whole numbers: top 50 and low 11 span 39, 39 * 30 / 100 gives 11, and the threshold is
    // 39.
    const int threshold = top - ((top - low) * 30) / 100;
    if (samples[end] < threshold)
        return end;
    for (int i = end - 1; i > start; --i) {
        if (samples[i] < threshold)
            return i;
    }
    return start;
}

int DataProcessing::findBottom(const qint8* samples, int block, int block_length)
{
    const int base = block * block_length;
    const int m = maxSampleIndex(samples + base, block_length);
    // The window reaches back two blocks from the peak, so only a block number of 2 or more is
    // sure to keep it inside the array.
    return findBottomEdge(samples, base + m, 2 * block_length);
}
