#ifndef ECHOSOUNDERDATABUFFER_H
#define ECHOSOUNDERDATABUFFER_H

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

#include "echogram/ESPingRecord.h"

// The most recent pings of one channel for one echogram time range: a ring of `bufferSize` columns of
// `samplesPerColumn` 8-bit samples (top first), with each ping's information record and its depth below
// the transducer. Logical position p lives in slot bufferSize - 1 - p; appending moves the head one
// position up (one slot down), so walking up from the newest slot visits the columns newest first.
// Depths: a real depth, -100.0 for a ping without a valid depth, -1000.0 for a slot never written.
// The buffer takes its memory after it is made (its sample block is allocated with the first slot taken), slot
// by slot in the order pings reach the slots: a taken slot holds samples 0xFF (no echo data) and a default
// record (range 0) until its first ping overwrites them. A ping takes its own slot and any it passed over;
// takeBoundStep takes the next slots in steps, so that the whole bound is held soon after the start and the
// memory then stays the same while the buffer fills over a day; the first reader of the samples takes whatever
// is left. Readers never see the difference: a slot not yet taken reads as one taken (samples 0xFF, the
// default record). A slot's record is a plain value that every ping's text is laid over, so that fields a later
// text leaves out keep the earlier ping's values.
// One writer (the GUI thread), readers on other threads; everything is guarded by the mutex.
class EchosounderDataBuffer
{
public:
    EchosounderDataBuffer(int buffer_size, int samples_per_column);
    ~EchosounderDataBuffer();
    EchosounderDataBuffer(const EchosounderDataBuffer&) = delete;
    EchosounderDataBuffer& operator=(const EchosounderDataBuffer&) = delete;

    // Appends one ping of samplesPerColumn samples (writer only; blocks on the lock). Removes every
    // ",Set_Mark" from `info` before reading it. Dropped while a reader's run iteration is open.
    void addColumn(const unsigned char* samples, QString& info);
    // The same with the text read before: one reading serves every buffer the ping reaches.
    void addColumn(const unsigned char* samples, const ESPingRecord::Reading& info);
    // A ping's information text read without any ",Set_Mark" in it.
    static ESPingRecord::Reading readInfo(QString info);

    // Takes the next at most `columns` slots not yet taken (never a written one) when the lock is free at once;
    // true once every slot is taken. Nothing is taken, and false returned, while another holds the lock.
    bool takeBoundStep(int columns);

    bool tryLock(int timeout);
    void lock();
    void unlock();
    // True from just before the writer waits for the lock until it holds it; readable without the lock.
    bool isWriterWaiting() const { return writerWaiting.load(); }

    int getBufferSize() const { return bufferSize; }
    int getSamplesPerColumn() const { return samplesPerColumn; }
    int getHeadIndex() const { return headIndex; }
    void setBufferSize(int value) { bufferSize = value; }
    void setSamplesPerColumn(int value) { samplesPerColumn = value; }
    void setHeadIndex(int value) { headIndex = value; }

    // The sample block as readers see it: a slot never written holds 0xFF (no echo data). Each takes every slot
    // not yet taken first.
    unsigned char* getRawData() const
    {
        takeWholeBound();
        return sampleBlock();
    }
    unsigned char* getNewestColumn() const
    {
        takeWholeBound();
        return columnAt(newestSlot);
    }
    unsigned char* getColumn(int slot) const
    {
        takeWholeBound();
        return columnAt(slot);
    }
    int wrapIndex(int i) const;

    double getNewestRange() const;
    float getNewestDepth() const;
    // Offset 0 is the newest column, -1 the one before it, 1 the oldest.
    float getDepthAt(int offset) const;
    void getLastThreeDepths(float& older, float& previous, float& newest) const;
    QList<float>& getDepths() { return depths; }
    // The information record of the slot's ping; the default record for a slot never written. Valid until the
    // next append.
    const ESPingRecord& getRecord(int slot) const;

    // One run of adjacent slots with equal range per call, newest first; true while further runs follow.
    // max_columns 0 covers every slot without a length limit; otherwise max_columns slots, each run at
    // most max_run long (a negative max_run makes one-column runs).
    bool getNextRun(unsigned char** data, int* count, float* range, int max_columns, int max_run);
    void resetRunIterator() { runActive = false; }

private:
    // The sample block, allocated at the first call: a buffer nothing reaches costs no more than its records.
    unsigned char* sampleBlock() const
    {
        if (!rawData)
            rawData.reset(new unsigned char[sampleBytes]);
        return rawData.get();
    }
    unsigned char* columnAt(int slot) const { return sampleBlock() + slot * samplesPerColumn; }
    int rangeOfSlot(int slot) const;
    // Records are kept in the order the slots get their first pings: slot bufferSize - 2 first, then down.
    // The slots taken are those of the records made.
    int recordIndex(int slot) const { return wrapIndex(bufferSize - 2 - slot); }
    int takenSlots() const { return int(columnInfo.size()); }
    // Takes the next `count` slots in the order of first pings: samples 0xFF and a default record each.
    void takeSlots(int count) const;
    void takeWholeBound() const
    {
        if (takenSlots() < bufferSize)
            takeSlots(bufferSize - takenSlots());
    }

    int bufferSize;
    int samplesPerColumn;
    int headIndex = 0;
    int runPosition = 0;
    int runEnd = 0;
    bool runActive = false;
    // The size of the sample block for the sizes the buffer was made with.
    size_t sampleBytes;
    mutable std::unique_ptr<unsigned char[]> rawData;
    int newestSlot;
    // One record per taken slot; room for all is made with the first slot taken.
    mutable std::vector<ESPingRecord> columnInfo;
    QList<float> depths;
    QMutex mutex;
    std::atomic<bool> writerWaiting{false};
};

// Travels by pointer through queued calls to the renderer threads.
Q_DECLARE_METATYPE(EchosounderDataBuffer*)

#endif // ECHOSOUNDERDATABUFFER_H
