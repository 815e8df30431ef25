#include "core/StandardErrorWriter.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ThreadStart.h"

extern char** environ;

namespace {
// A pipe takes a write of at most this many bytes whole or not at all: a write cut short by the end of the
// process leaves no part of its chunk behind, and the chunks of another process writing to the same pipe (the
// writer of what an ending handed over, the new instance after a restart) come between lines, not inside one.
constexpr int chunkBytes = PIPE_BUF;
// The program that writes what the ending hands over: a line a write, each whole as a chunk is, in the order
// they came, from its standard input (a file in memory that holds them) to its standard output (standard
// error). Started without a copy of this process (posix_spawn), it holds the lines and little else.
const char* const handOverProgram = "/usr/bin/awk";
const char* const handOverScript = "{ print; fflush() }";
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

// Writes everything, however long the descriptor takes; false when it refuses the bytes for good (a pipe
// whose reader has gone).
bool writeAll(int descriptor, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t count = ::write(descriptor, data, size);
        if (count > 0) {
            data += count;
            size -= std::size_t(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Standard error may have been opened non-blocking by whoever handed it over.
            pollfd ready = {descriptor, POLLOUT, 0};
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
        int size = qMin(q.pending.size(), chunkBytes);
        // A chunk ends with a line where it can.
        if (size < q.pending.size()) {
            const int lineEnd = q.pending.lastIndexOf('\n', size - 1);
            if (lineEnd >= 0)
                size = lineEnd + 1;
        }
        std::memcpy(chunk, q.pending.constData(), std::size_t(size));
        q.writing = size;
        const quint64 handOvers = q.handOvers;
        lock.unlock();
        // Bytes that standard error refuses for good are dropped with it.
        writeAll(STDERR_FILENO, chunk, std::size_t(size));
        lock.lock();
        q.writing = 0;
        if (handOvers == q.handOvers)
            q.pending.remove(0, size);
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

// Standard error as the hand-over's writer is to write to it: a pipe or terminal that whoever handed it over
// opened non-blocking is opened anew, blocking, as the writer would otherwise give up on a full pipe. -1 when
// standard error itself serves.
int blockingStandardError()
{
    const int flags = ::fcntl(STDERR_FILENO, F_GETFL);
    struct stat status = {};
    if (flags < 0 || !(flags & O_NONBLOCK) || ::fstat(STDERR_FILENO, &status) != 0
        || !(S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)))
        return -1;
    // Opened non-blocking, a pipe that nobody reads any more refuses at once instead of waiting for a reader.
    const int reopened = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (reopened >= 0)
        ::fcntl(reopened, F_SETFL, ::fcntl(reopened, F_GETFL) & ~O_NONBLOCK);
    return reopened;
}

// Starts the writer of the bytes (handOverProgram) with them in a file in memory; true once it runs. It
// writes them when standard error takes them and ends; its ending signals do what they do by default.
bool handOver(const QByteArray& rest)
{
    const int lines = ::memfd_create("standard error", MFD_CLOEXEC);
    if (lines < 0)
        return false;
    bool started = writeAll(lines, rest.constData(), std::size_t(rest.size())) && ::lseek(lines, 0, SEEK_SET) == 0;
    if (started) {
        const int output = blockingStandardError();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, lines, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output >= 0 ? output : STDERR_FILENO, STDOUT_FILENO);
        // Sockets and files of the program would otherwise stay open as long as the writer lives.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t byDefault;
        sigemptyset(&byDefault);
        for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
            sigaddset(&byDefault, number);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &byDefault);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        char* const arguments[] = {const_cast<char*>(handOverProgram), const_cast<char*>(handOverScript), nullptr};
        pid_t writer = 0;
        started = ::posix_spawn(&writer, handOverProgram, &actions, &attributes, arguments, environ) == 0;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (output >= 0)
            ::close(output);
    }
    ::close(lines);
    return started;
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
    // Without a writer the lines stay queued for as long as the process lives.
    if (handOver(rest)) {
        q.pending.clear();
        q.dropped = 0;
        ++q.handOvers;
    }
    q.handingOver = false;
    q.changed.notify_all();
}
