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
{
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
    const size_t index = size_t(recordIndex(slot));
    if (index >= columnInfo.size()) {
        if (columnInfo.capacity() == 0)
            columnInfo.reserve(size_t(bufferSize));
        // Slots passed over (the head was set, not advanced) count as written from now on: no echo data.
        if (!neverWrittenCleared && samplesPerColumn != 0) {
            for (size_t passed = columnInfo.size(); passed < index; ++passed)
                std::memset(columnAt(wrapIndex(bufferSize - 2 - int(passed))), noEchoData, size_t(samplesPerColumn));
        }
        columnInfo.resize(index + 1);
    }
    ESPingRecord& record = columnInfo[index];
    record.parse(info);
    depths[slot] = record.isValid(ESPingRecord::DepthBlwTransducer) ? float(record.depthBlwTransducer) : noValidDepth;
}

void EchosounderDataBuffer::clearNeverWrittenSlots() const
{
    neverWrittenCleared = true;
    const int written = int(columnInfo.size());
    if (written >= bufferSize || samplesPerColumn == 0)
        return;
    // In the order of first pings (slot bufferSize - 2 down to 0, then bufferSize - 1) the slots not yet
    // reached are slots 0 to bufferSize - 2 - written and the last slot.
    std::memset(columnAt(0), noEchoData, size_t(bufferSize - 1 - written) * size_t(samplesPerColumn));
    std::memset(columnAt(bufferSize - 1), noEchoData, size_t(samplesPerColumn));
}

const ESPingRecord& EchosounderDataBuffer::getRecord(int slot) const
{
    static const ESPingRecord neverWritten;
    const size_t index = size_t(recordIndex(slot));
    return index < columnInfo.size() ? columnInfo[index] : neverWritten;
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
    clearNeverWritten();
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
