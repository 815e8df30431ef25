#include "core/StandardErrorWriter.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <unistd.h>

#include "core/StandardErrorChunks.h"
#include "core/StandardErrorFallback.h"
#include "core/StandardErrorWriterProcess.h"
#include "core/ThreadStart.h"

namespace {
struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    // Every byte queued and not yet written, in room made once: nothing done under the lock allocates, so no
    // allocation can fail while it is held. The chunk being written, if any, is its start; the room beyond the
    // limit and the ending's reserve holds the count of dropped lines that the ending adds.
    char pending[StandardErrorWriter::pendingBytesLimit + StandardErrorWriter::endingReserveBytes
                 + StandardErrorWriter::droppedLineBytes];
    int size = 0;
    // The bytes at the start of `pending` that the writer thread is writing now, 0 while it writes none.
    int writing = 0;
    // Lines dropped since the last count was put into the queue.
    quint64 dropped = 0;
    bool ending = false;
    // The writer thread takes no further chunk while the ending hands the queue over.
    bool handingOver = false;
    // Counts the hand-overs: a chunk that was under way during one is no longer at the start of the queue.
    quint64 handOvers = 0;

    void append(const char* data, int count)
    {
        std::memcpy(pending + size, data, std::size_t(count));
        size += count;
    }
    void removeFirst(int count)
    {
        count = std::min(count, size);
        std::memmove(pending, pending + count, std::size_t(size - count));
        size -= count;
    }
    QByteArray queued() const { return QByteArray::fromRawData(pending, size); }
};

// Made once and never destroyed: the writer thread uses it until the process has ended.
Queue& queue()
{
    static Queue* const shared = new Queue;
    return *shared;
}

std::once_flag started;

// The queue's locks this thread holds: a thread that runs out of memory while it holds one (its ending comes
// on the same thread) must not wait for it.
thread_local int locksHeldHere = 0;

// The queue's lock, taken unless this thread holds it already; then what it guards is this thread's anyway,
// and nothing else changes it meanwhile.
class QueueLock
{
public:
    explicit QueueLock(Queue& q)
        : lock(q.mutex, std::defer_lock)
    {
        if (locksHeldHere == 0)
            lock.lock();
        ++locksHeldHere;
    }
    ~QueueLock() { --locksHeldHere; }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;
    // Whether this thread held the lock already when it came here.
    bool nested() const { return !lock.owns_lock(); }
    std::unique_lock<std::mutex> lock;
};

// With the queue locked: the count of the dropped lines goes into the queue once there is room for it.
void putDroppedCount(Queue& q, int limit)
{
    if (q.dropped == 0)
        return;
    char line[StandardErrorWriter::droppedLineBytes];
    const int size = StandardErrorWriter::droppedLine(line, q.dropped);
    if (q.size + size > limit)
        return;
    q.append(line, size);
    q.dropped = 0;
}

int limitOf(const Queue& q)
{
    return StandardErrorWriter::pendingBytesLimit + (q.ending ? StandardErrorWriter::endingReserveBytes : 0);
}

void writeQueue()
{
    pthread_setname_np(pthread_self(), "stderr writer");
    Queue& q = queue();
    char chunk[StandardErrorChunks::chunkBytes];
    std::unique_lock<std::mutex> lock(q.mutex);
    for (;;) {
        q.changed.wait(lock, [&q] { return q.size > 0 && !q.handingOver; });
        const int size = int(StandardErrorChunks::chunkSize(q.pending, std::size_t(q.size)));
        std::memcpy(chunk, q.pending, std::size_t(size));
        q.writing = size;
        const quint64 handOvers = q.handOvers;
        lock.unlock();
        // A descriptor that takes a part at a time (a socket) may wait with the rest: what it took leaves the
        // queue at once, so that a hand-over meanwhile gives the rest only.
        int written = 0;
        const auto wrote = [&q, &written, handOvers](std::size_t part) {
            std::lock_guard<std::mutex> recording(q.mutex);
            written += int(part);
            if (handOvers == q.handOvers) {
                q.removeFirst(int(part));
                q.writing -= int(part);
            }
        };
        StandardErrorChunks::writeAll(STDERR_FILENO, chunk, std::size_t(size), wrote);
        lock.lock();
        q.writing = 0;
        // Bytes that standard error refuses for good are dropped with it.
        if (handOvers == q.handOvers)
            q.removeFirst(size - written);
        putDroppedCount(q, limitOf(q));
        q.changed.notify_all();
    }
}

// Without its thread the lines are kept in the queue, the line that says so first, until the ending hands them
// over.
void startWriterThread()
{
    const QString name = QStringLiteral("stderr writer");
    QString reason = QString::fromLocal8Bit(std::strerror(EAGAIN));
    if (!ThreadStart::refusedForTests(name)) {
        try {
            std::thread(writeQueue).detach();
            return;
        } catch (const std::system_error& error) {
            reason = QString::fromStdString(error.code().message());
        }
    }
    const QByteArray line =
        ThreadStart::notStartedLine(name, reason, QStringLiteral("its lines are kept until the ending"));
    Queue& q = queue();
    QueueLock locked(q);
    if (q.size + line.size() <= StandardErrorWriter::pendingBytesLimit)
        q.append(line.constData(), line.size());
}

void finishAtExit()
{
    StandardErrorWriter::finish();
}

} // namespace

void StandardErrorWriter::install()
{
    start();
    qInstallMessageHandler(messageHandler);
}

void StandardErrorWriter::start()
{
    std::call_once(started, [] {
        queue();
        startWriterThread();
        std::atexit(finishAtExit);
    });
}

QByteArray StandardErrorWriter::droppedLine(quint64 count)
{
    char line[droppedLineBytes];
    return QByteArray(line, droppedLine(line, count));
}

int StandardErrorWriter::droppedLine(char* line, quint64 count)
{
    return std::snprintf(line, droppedLineBytes, "Standard error not read: %llu lines dropped\n",
                         static_cast<unsigned long long>(count));
}

void StandardErrorWriter::writeHandedOverIfAsked(int argc, char** argv)
{
    StandardErrorWriterProcess::runIfAsked(argc, argv);
}

void StandardErrorWriter::messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString formatted = qFormatLogMessage(type, context, message);
    // Qt's own handler writes nothing when the message pattern leaves nothing.
    if (formatted.isNull())
        return;
    if (type == QtFatalMsg)
        startEnding();
    write(formatted.toLocal8Bit() + '\n');
    if (type == QtFatalMsg)
        finish();
}

void StandardErrorWriter::write(const QByteArray& lines)
{
    start();
    Queue& q = queue();
    QueueLock locked(q);
    const int limit = limitOf(q);
    // The lines after a gap wait until its count is in the queue; the ending's go right after it.
    if (q.dropped > 0 && q.ending)
        putDroppedCount(q, limit);
    if (q.dropped > 0 || q.size + lines.size() > limit) {
        ++q.dropped;
        return;
    }
    q.append(lines.constData(), lines.size());
    q.changed.notify_all();
}

void StandardErrorWriter::startEnding()
{
    Queue& q = queue();
    QueueLock locked(q);
    q.ending = true;
}

bool StandardErrorWriter::flush(int waitMs)
{
    Queue& q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    return q.changed.wait_for(lock, std::chrono::milliseconds(waitMs), [&q] { return q.size == 0 && q.dropped == 0; });
}

void StandardErrorWriter::finish()
{
    Queue& q = queue();
    QueueLock locked(q);
    // This thread holds the queue already: it ran out of memory, or met a fatal message, in the middle of
    // queueing. The lines are written now, as far as standard error takes them, and the others counted.
    if (locked.nested()) {
        StandardErrorFallback::writeCounted(q.queued(), q.dropped, "its thread held the queue");
        q.size = 0;
        q.dropped = 0;
        return;
    }
    const auto written = [&q] { return q.size == 0 && q.dropped == 0; };
    if (q.changed.wait_for(locked.lock, std::chrono::milliseconds(exitWaitMs), written))
        return;
    // Standard error is not taking the lines in time. With the writer stopped, the chunk under way either
    // comes back or stays blocked: then nothing of it was written, and it is handed over with the rest.
    q.handingOver = true;
    q.changed.wait_for(locked.lock, std::chrono::milliseconds(writeReturnWaitMs), [&q] { return q.writing == 0; });
    // The count goes into the room kept for it after the lines, where the writer thread takes nothing now.
    int size = q.size;
    if (q.dropped > 0)
        size += droppedLine(q.pending + q.size, q.dropped);
    const QByteArray cause = StandardErrorHandOver::handOver(QByteArray::fromRawData(q.pending, size));
    if (!cause.isEmpty())
        StandardErrorFallback::writeCounted(q.queued(), q.dropped, cause);
    // Handed over, written or counted: the writer thread is left nothing.
    q.size = 0;
    q.dropped = 0;
    ++q.handOvers;
    q.handingOver = false;
    q.changed.notify_all();
}
