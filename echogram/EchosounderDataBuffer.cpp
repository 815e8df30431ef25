#include "echogram/EchosounderDataBuffer.h"

#include <cstring>

namespace {
const float neverWrittenDepth = -1000.0f;
const float noValidDepth = -100.0f;
const unsigned char noEchoData = 0xFF;
} // namespace

EchosounderDataBuffer::EchosounderDataBuffer(int buffer_size, int samples_per_column)
    : bufferSize(buffer_size)
    , samplesPerColumn(samples_per_column)
    , rawData(new unsigned char[size_t(buffer_size) * size_t(samples_per_column)])
    , columnInfo(size_t(qMax(0, buffer_size)))
{
    // Every slot is written here, so that the buffer holds all its memory from the start: a ping only
    // overwrites, and the unit's memory does not grow while the buffers fill over a day.
    std::memset(rawData.get(), noEchoData, size_t(qMax(0, buffer_size)) * size_t(qMax(0, samples_per_column)));
    newestColumn = columnAt(bufferSize - 1);
    depths.reserve(bufferSize);
    for (int i = 0; i < bufferSize; ++i)
        depths.append(neverWrittenDepth);
}

EchosounderDataBuffer::~EchosounderDataBuffer() = default;

int EchosounderDataBuffer::wrapIndex(int i) const
{
    const int r = i % bufferSize;
    return r < 0 ? r + bufferSize : r;
}

bool EchosounderDataBuffer::tryLock(int timeout)
{
    return mutex.tryLock(timeout);
}

void EchosounderDataBuffer::lock()
{
    mutex.lock();
}

void EchosounderDataBuffer::unlock()
{
    mutex.unlock();
}

void EchosounderDataBuffer::addColumn(const unsigned char* samples, QString& info)
{
    writerWaiting.exchange(true);
    QMutexLocker locker(&mutex);
    writerWaiting.exchange(false);
    if (runActive)
        return;

    headIndex = wrapIndex(headIndex + 1);
    const int slot = bufferSize - 1 - headIndex;
    newestColumn = columnAt(slot);
    if (samplesPerColumn != 0)
        std::memcpy(newestColumn, samples, size_t(samplesPerColumn));

    info.remove(QStringLiteral(",Set_Mark"));
    ESPingRecord& record = columnInfo[size_t(recordIndex(slot))];
    record.parse(info);
    depths[slot] = record.isValid(ESPingRecord::DepthBlwTransducer) ? float(record.depthBlwTransducer) : noValidDepth;
}

const ESPingRecord& EchosounderDataBuffer::getRecord(int slot) const
{
    return columnInfo[size_t(recordIndex(slot))];
}

int EchosounderDataBuffer::rangeOfSlot(int slot) const
{
    return getRecord(slot).bufferRange;
}

double EchosounderDataBuffer::getNewestRange() const
{
    return rangeOfSlot(bufferSize - 1 - headIndex);
}

float EchosounderDataBuffer::getNewestDepth() const
{
    return depths.at(bufferSize - 1 - headIndex);
}

float EchosounderDataBuffer::getDepthAt(int offset) const
{
    return depths.at(bufferSize - 1 - wrapIndex(headIndex + offset));
}

void EchosounderDataBuffer::getLastThreeDepths(float& older, float& previous, float& newest) const
{
    older = getDepthAt(-2);
    previous = getDepthAt(-1);
    newest = getDepthAt(0);
}

bool EchosounderDataBuffer::getNextRun(unsigned char** data, int* count, float* range, int max_columns, int max_run)
{
    if (!runActive) {
        runActive = true;
        runPosition = bufferSize - 1 - headIndex;
        runEnd = wrapIndex(runPosition + max_columns);
    }
    const int runRange = rangeOfSlot(runPosition);
    *data = columnAt(runPosition);
    *range = float(runRange);
    *count = 1;
    for (;;) {
        runPosition = wrapIndex(runPosition + 1);
        if (rangeOfSlot(runPosition) != runRange || runPosition == 0)
            break;
        if (runPosition == runEnd) {
            runActive = false;
            return false;
        }
        if (max_columns >= 1 && *count >= max_run)
            break;
        ++*count;
    }
    if (runPosition == runEnd) {
        runActive = false;
        return false;
    }
    return true;
}
