#include "core/StandardErrorWriter.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <cerrno>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// A pipe takes a write of at most this many bytes whole or not at all: a write cut short by the end of the
// process leaves no part of its chunk behind.
constexpr int chunkBytes = PIPE_BUF;
// How long the ending waits, once it has stopped the writer, for a write that is under way to come back.
constexpr int writeReturnWaitMs = 100;

struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    // Every byte queued and not yet written; the chunk being written, if any, is its start.
    QByteArray pending;
    // The bytes at the start of `pending` that the writer is writing now, 0 while it writes none.
    int writing = 0;
    // Lines dropped since the last count was put into the queue.
    quint64 dropped = 0;
    bool ending = false;
    // The writer takes no further chunk while the ending hands the queue over.
    bool handingOver = false;
    // Counts the hand-overs: a chunk that was under way during one is no longer at the start of the queue.
    quint64 handOvers = 0;
};

// Made once and never destroyed: the writer uses it until the process has ended.
Queue& queue()
{
    static Queue* const shared = new Queue;
    return *shared;
}

std::once_flag started;

// Writes everything, however long standard error takes; false when it refuses the bytes for good (a pipe
// whose reader has gone). Only calls that a child process of a threaded program may make.
bool writeAll(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t count = ::write(STDERR_FILENO, data, size);
        if (count > 0) {
            data += count;
            size -= std::size_t(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Standard error may have been opened non-blocking by whoever handed it over.
            pollfd ready = {STDERR_FILENO, POLLOUT, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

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
    char chunk[chunkBytes];
    std::unique_lock<std::mutex> lock(q.mutex);
    for (;;) {
        q.changed.wait(lock, [&q] { return !q.pending.isEmpty() && !q.handingOver; });
        const int size = qMin(q.pending.size(), chunkBytes);
        std::memcpy(chunk, q.pending.constData(), std::size_t(size));
        q.writing = size;
        const quint64 handOvers = q.handOvers;
        lock.unlock();
        // Bytes that standard error refuses for good are dropped with it.
        writeAll(chunk, std::size_t(size));
        lock.lock();
        q.writing = 0;
        if (handOvers == q.handOvers)
            q.pending.remove(0, size);
        putDroppedCount(q, limitOf(q));
        q.changed.notify_all();
    }
}

void finishAtExit()
{
    StandardErrorWriter::finish();
}

// The child that writes what the ending handed over: it holds nothing of the program but standard error, and
// its ending signals do what they do by default.
[[noreturn]] void writeHandedOver(const QByteArray& rest, int highestDescriptor)
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
        sigaction(number, &byDefault, nullptr);
    // Sockets and files of the program would otherwise stay open as long as the child lives.
    if (::close_range(0, STDERR_FILENO - 1, 0) != 0 || ::close_range(STDERR_FILENO + 1, ~0U, 0) != 0) {
        for (int descriptor = 0; descriptor <= highestDescriptor; ++descriptor) {
            if (descriptor != STDERR_FILENO)
                ::close(descriptor);
        }
    }
    writeAll(rest.constData(), std::size_t(rest.size()));
    ::_exit(0);
}

int highestOpenDescriptor()
{
    rlimit descriptors = {};
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_cur == RLIM_INFINITY)
        return 65535;
    return int(qMin<rlim_t>(descriptors.rlim_cur, 1 << 20)) - 1;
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
        std::thread(writeQueue).detach();
        std::atexit(finishAtExit);
    });
}

QByteArray StandardErrorWriter::droppedLine(quint64 count)
{
    return "Standard error not read: " + QByteArray::number(count) + " lines dropped\n";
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
    const int highestDescriptor = highestOpenDescriptor();
    const pid_t child = ::fork();
    if (child == 0)
        writeHandedOver(rest, highestDescriptor);
    if (child > 0) {
        q.pending.clear();
        q.dropped = 0;
        ++q.handOvers;
    }
    q.handingOver = false;
    q.changed.notify_all();
}
