/*
 * Stores pings in a ring of sample columns, with a record and a depth for each slot, and hands
 * them to readers as contiguous blocks. A ping's text is parsed into a reading, then addColumn
 * advances the head, takes the slot if needed and writes samples, record and depth together.
 * Reading methods take no lock themselves, so a reader on another thread brackets its calls with
 * lock or tryLock and unlock. An open run iteration outlasts the lock: until it ends or is reset,
 * addColumn drops pings.
 */
#include "echogram/EchosounderDataBuffer.h"

#include <cstring>

namespace {
const float neverWrittenDepth = -1000.0f;
const float noValidDepth = -100.0f;
const unsigned char noEchoData = 0xFF;
// A mark's note in a ping's text, which is not one of its fields.
const QLatin1String setMark(",Set_Mark");
} // namespace

EchosounderDataBuffer::EchosounderDataBuffer(int buffer_size, int samples_per_column)
    : bufferSize(buffer_size)
    , samplesPerColumn(samples_per_column)
    , sampleBytes(size_t(qMax(0, buffer_size)) * size_t(qMax(0, samples_per_column)))
    , newestSlot(buffer_size - 1)
{
    // Neither the samples nor the records are made here: the slots are taken later (takeSlots), so that
    // making the buffers costs the start-up nothing of their bound.
    depths.reserve(bufferSize);
    // Depths are filled for every slot at once, so depth lookups work before any slot is taken.
    for (int i = 0; i < bufferSize; ++i)
        depths.append(neverWrittenDepth);
}

EchosounderDataBuffer::~EchosounderDataBuffer() = default;

int EchosounderDataBuffer::wrapIndex(int i) const
{
    // The remainder keeps the sign of i: with 5 slots, -1 gives -1 and becomes 4.
    const int r = i % bufferSize;
    return r < 0 ? r + bufferSize : r;
}

void EchosounderDataBuffer::takeSlots(int count) const
{
    const int start = takenSlots();
    const int end = qMin(bufferSize, start + count);
    if (end <= start)
        return;
    // Reserving the full bound once means later growth never moves the records.
    if (columnInfo.capacity() == 0)
        columnInfo.reserve(size_t(bufferSize));
    if (samplesPerColumn > 0) {
        // Records start .. end - 1 below bufferSize - 1 are the slots bufferSize - 2 - start down to
        // bufferSize - 1 - end, one block; the last record is the last slot's.
        const int blockEnd = qMin(end, bufferSize - 1);
        // With 5 slots, taking records 1 and 2 clears slots 2 and 1, a block starting at column 5
        // - 1 - 3 = 1.
        if (blockEnd > start)
            std::memset(columnAt(bufferSize - 1 - blockEnd), noEchoData,
                        size_t(blockEnd - start) * size_t(samplesPerColumn));
        if (end == bufferSize)
            std::memset(columnAt(bufferSize - 1), noEchoData, size_t(samplesPerColumn));
    }
    // The record count is what marks slots as taken, so it grows last.
    columnInfo.resize(size_t(end));
}

bool EchosounderDataBuffer::takeBoundStep(int columns)
{
    if (!mutex.tryLock())
        return false;
    takeSlots(columns);
    const bool whole = takenSlots() >= bufferSize;
    mutex.unlock();
    return whole;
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

ESPingRecord::Reading EchosounderDataBuffer::readInfo(QString info)
{
    info.remove(setMark);
    return ESPingRecord::read(info);
}

void EchosounderDataBuffer::addColumn(const unsigned char* samples, QString& info)
{
    info.remove(setMark);
    addColumn(samples, ESPingRecord::read(info));
}

void EchosounderDataBuffer::addColumn(const unsigned char* samples, const ESPingRecord::Reading& info)
{
    // Raised before blocking, so that a reader holding the lock can see the writer and give way.
    writerWaiting.exchange(true);
    QMutexLocker locker(&mutex);
    writerWaiting.exchange(false);
    if (runActive)
        return;

    headIndex = wrapIndex(headIndex + 1);
    const int slot = bufferSize - 1 - headIndex;
    newestSlot = slot;
    // The slot, and those a set head passed over, are taken before the ping writes: a slot taken later would
    // lose its ping.
    const int index = recordIndex(slot);
    // With 10 slots and the head set to 3, the next ping has head 4, slot 5 and index 3, so four
    // slots are taken.
    if (index >= takenSlots())
        takeSlots(index + 1 - takenSlots());
    if (samplesPerColumn != 0)
        std::memcpy(columnAt(slot), samples, size_t(samplesPerColumn));

    ESPingRecord& record = columnInfo[size_t(index)];
    record.take(info);
    depths[slot] = record.isValid(ESPingRecord::DepthBlwTransducer) ? float(record.depthBlwTransducer) : noValidDepth;
}

const ESPingRecord& EchosounderDataBuffer::getRecord(int slot) const
{
    // One shared default record answers for untaken slots, so a lookup takes no memory.
    static const ESPingRecord neverTaken;
    const int index = recordIndex(slot);
    return index < takenSlots() ? columnInfo[size_t(index)] : neverTaken;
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
        // With max_columns 0 the end equals the start, which is met again only after a full
        // circle.
        runEnd = wrapIndex(runPosition + max_columns);
    }
    const int runRange = rangeOfSlot(runPosition);
    takeWholeBound();
    *data = columnAt(runPosition);
    *range = float(runRange);
    *count = 1;
    for (;;) {
        runPosition = wrapIndex(runPosition + 1);
        // Slot 0 always starts a new run, because a block cannot continue past the end of the
        // sample memory. With 5 slots of equal range and the newest in slot 3, the first run is
        // slots 3 and 4.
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
    // The run may have broken off exactly at the end position, which also closes the iteration.
    if (runPosition == runEnd) {
        runActive = false;
        return false;
    }
    return true;
}
