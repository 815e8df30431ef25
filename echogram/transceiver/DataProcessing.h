#ifndef DATAPROCESSING_H
#define DATAPROCESSING_H

#include <QtGlobal>

// Analysis of the samples of one ping, on arrays the caller owns. Samples are signed 8-bit values unless a
// routine says otherwise; the caller keeps every index inside its arrays.
// Nothing in the control unit calls these routines or creates the class.
class DataProcessing
{
public:
    virtual ~DataProcessing() = default;

    // A one-dimensional Kalman-type smoothing whose state is re-quantised to a sample at every step.
    static void lowPassFilter(const qint8* in, int n, qint8* out);
    // The start of the 10-sample window with the largest rise from its first sample (0 when n < 11 or
    // nothing rises; the first window wins on ties).
    static int largestRiseIndex(const qint8* samples, int n);
    static int largestRiseIndexScaled(const qint8* samples, int n);
    // sums[b] = the sum of the unsigned bytes of block b; 0 when block_length < 1.
    static void blockSums(const quint8* data, int blocks, int block_length, quint32* sums);
    // The first index whose value exceeds 0 and every earlier one; 0 when none does.
    static int maxValueIndex(const qint32* values, int n);
    static int maxSampleIndex(const qint8* samples, int n);
    // The indexes of the strongest sample (above 0) and of the weakest (below 255); an index whose condition
    // never holds is left as it was. Returns n, or 0 when n < 1.
    static int minMaxSampleIndexes(const qint8* samples, int n, int* min_index, int* max_index);
    // The upper edge of the bottom echo: from the strong sample at end towards lower indexes, the first
    // sample below 30 % of the span of samples[end - window .. end - 1] under its strongest one.
    static int findBottomEdge(const qint8* samples, int end, int window);
    // findBottomEdge from the strongest sample of block number block, over a window of two blocks.
    static int findBottom(const qint8* samples, int block, int block_length);
};

#endif // DATAPROCESSING_H
