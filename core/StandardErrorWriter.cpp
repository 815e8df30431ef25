#include "core/StandardErrorWriter.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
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
    // Every byte queued and not yet written; the chunk being written, if any, is its start.
    QByteArray pending;
    // The bytes at the start of `pending` that the writer thread is writing now, 0 while it writes none.
    int writing = 0;
    // Lines dropped since the last count was put into the queue.
    quint64 dropped = 0;
    bool ending = false;
    // The writer thread takes no further chunk while the ending hands the queue over.
    bool handingOver = false;
    // Counts the hand-overs: a chunk that was under way during one is no longer at the start of the queue.
    quint64 handOvers = 0;
};

// Made once and never destroyed: the writer thread uses it until the process has ended.
Queue& queue()
{
    static Queue* const shared = new Queue;
    return *shared;
}

std::once_flag started;

// With the queue locked: the count of the dropped lines goes into the queue once there is room for it.
void putDroppedCount(Queue& q, int limit)
{
    if (q.dropped == 0)
        return;
    const QByteArray line = StandardErrorWriter::droppedLine(q.dropped);
    if (q.pending.size() + line.size() > limit)
        return;
    q.pending += line;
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
        q.changed.wait(lock, [&q] { return !q.pending.isEmpty() && !q.handingOver; });
        const int size = int(StandardErrorChunks::chunkSize(q.pending.constData(), std::size_t(q.pending.size())));
        std::memcpy(chunk, q.pending.constData(), std::size_t(size));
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
                q.pending.remove(0, int(part));
                q.writing -= int(part);
            }
        };
        StandardErrorChunks::writeAll(STDERR_FILENO, chunk, std::size_t(size), wrote);
        lock.lock();
        q.writing = 0;
        // Bytes that standard error refuses for good are dropped with it.
        if (handOvers == q.handOvers)
            q.pending.remove(0, size - written);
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
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.pending += ThreadStart::notStartedLine(name, reason, QStringLiteral("its lines are kept until the ending"));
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
    return "Standard error not read: " + QByteArray::number(count) + " lines dropped\n";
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
    std::lock_guard<std::mutex> lock(q.mutex);
    const int limit = limitOf(q);
    // The lines after a gap wait until its count is in the queue; the ending's go right after it.
    if (q.dropped > 0 && q.ending)
        putDroppedCount(q, limit);
    if (q.dropped > 0 || q.pending.size() + lines.size() > limit) {
        ++q.dropped;
        return;
    }
    q.pending += lines;
    q.changed.notify_all();
}

void StandardErrorWriter::startEnding()
{
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.ending = true;
}

bool StandardErrorWriter::flush(int waitMs)
{
    Queue& q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    return q.changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                              [&q] { return q.pending.isEmpty() && q.dropped == 0; });
}

void StandardErrorWriter::finish()
{
    Queue& q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    const auto written = [&q] { return q.pending.isEmpty() && q.dropped == 0; };
    if (q.changed.wait_for(lock, std::chrono::milliseconds(exitWaitMs), written))
        return;
    // Standard error is not taking the lines in time. With the writer stopped, the chunk under way either
    // comes back or stays blocked: then nothing of it was written, and it is handed over with the rest.
    q.handingOver = true;
    q.changed.wait_for(lock, std::chrono::milliseconds(writeReturnWaitMs), [&q] { return q.writing == 0; });
    QByteArray rest = q.pending;
    if (q.dropped > 0)
        rest += droppedLine(q.dropped);
    const QByteArray cause = StandardErrorHandOver::handOver(rest);
    if (!cause.isEmpty())
        StandardErrorFallback::writeCounted(q.pending, q.dropped, cause);
    // Handed over, written or counted: the writer thread is left nothing.
    q.pending.clear();
    q.dropped = 0;
    ++q.handOvers;
    q.handingOver = false;
    q.changed.notify_all();
}
