#include "core/StandardErrorWriter.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ThreadStart.h"

extern char** environ;

namespace {
// A pipe takes a write of at most this many bytes whole or not at all: a write cut short by the end of the
// process leaves no part of its chunk behind, and the chunks of another process writing to the same pipe (the
// writer of what an ending handed over, the new instance after a restart) come between lines, not inside one.
constexpr int chunkBytes = PIPE_BUF;
// The writer of what the ending hands over: the file this process runs, through the kernel's own link to it,
// which an update that replaces or removes the file at its path leaves pointing to the running one. That file
// knows handOverArgument, whatever the update put at the path.
const char* const ownProgram = "/proc/self/exe";
std::atomic<const char*> writerProgram{nullptr};
// The file in memory that the ending hands over begins with a claim, then the lines. Whichever takes it first
// from unclaimed, the writer (which then writes the lines) or the ending once it stops waiting (which then
// writes what it can itself), has them: a writer late to start never writes them a second time.
enum Claim : quint32 { unclaimed, takenByTheWriter, keptByTheEnding };
constexpr std::size_t claimBytes = sizeof(quint32);
// The writer writes this byte to its standard error, a pipe to the ending, once it has claimed the lines; what
// the system wrote there before it (the dynamic loader's complaint) names the cause when it never comes.
constexpr char writerRuns = '\x06';

// Takes the claim at the start of the file in memory for `by`; true if it was unclaimed.
bool claim(int lines, Claim by)
{
    void* const start = ::mmap(nullptr, claimBytes, PROT_READ | PROT_WRITE, MAP_SHARED, lines, 0);
    if (start == MAP_FAILED)
        return false;
    quint32 expected = unclaimed;
    const bool taken = __atomic_compare_exchange_n(static_cast<quint32*>(start), &expected, quint32(by), false,
                                                   __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    ::munmap(start, claimBytes);
    return taken;
}
// How long the ending waits, once it has stopped the writer thread, for a write that is under way to come back.
constexpr int writeReturnWaitMs = 100;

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

// Writes everything, however long the descriptor takes; false when it refuses the bytes for good (a pipe
// whose reader has gone). Each write that took bytes is told to `wrote`, if given.
bool writeAll(int descriptor, const char* data, std::size_t size,
              const std::function<void(std::size_t)>& wrote = nullptr)
{
    while (size > 0) {
        const ssize_t count = ::write(descriptor, data, size);
        if (count > 0) {
            data += count;
            size -= std::size_t(count);
            if (wrote)
                wrote(std::size_t(count));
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

// The start of `size` bytes that goes out in one write: at most a chunk, and when they do not all fit, up to
// the last line end within it where there is one.
std::size_t chunkSize(const char* data, std::size_t size)
{
    if (size <= std::size_t(chunkBytes))
        return size;
    const void* lineEnd = ::memrchr(data, '\n', std::size_t(chunkBytes));
    return lineEnd ? std::size_t(static_cast<const char*>(lineEnd) - data) + 1 : std::size_t(chunkBytes);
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
        const int size = int(chunkSize(q.pending.constData(), std::size_t(q.pending.size())));
        std::memcpy(chunk, q.pending.constData(), std::size_t(size));
        q.writing = size;
        const quint64 handOvers = q.handOvers;
        lock.unlock();
        // A descriptor that takes a part at a time (a socket) may wait with the rest: what it took leaves the
        // queue at once, so that a hand-over meanwhile gives the rest only.
        int written = 0;
        writeAll(STDERR_FILENO, chunk, std::size_t(size), [&q, &written, handOvers](std::size_t part) {
            std::lock_guard<std::mutex> recording(q.mutex);
            written += int(part);
            if (handOvers == q.handOvers) {
                q.pending.remove(0, int(part));
                q.writing -= int(part);
            }
        });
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

QByteArray systemError(const char* call, int error)
{
    return QByteArray(call) + ": " + QByteArray(std::strerror(error));
}

// Starts the writer with the lines on its standard input, standard error as its standard output and the
// write end of `runs` as its standard error; the writer's number goes to `writer`. Empty once started,
// otherwise the cause. Its ending signals do what they do by default; SIGXFSZ stays ignored.
QByteArray startWriter(int lines, int runs, pid_t* writer)
{
    const char* const program = writerProgram.load() ? writerProgram.load() : ownProgram;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, lines, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, runs, STDERR_FILENO);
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
    char* const arguments[] = {program_invocation_name, const_cast<char*>(StandardErrorWriter::handOverArgument),
                               nullptr};
    const int error = ::posix_spawn(writer, program, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? QByteArray() : systemError(program, error);
}

// Waits at most writerStartWaitMs for the started writer's word on `runs`, or for its end; then the lines are
// the writer's if it claimed them (empty), otherwise the ending keeps them (the cause). A writer that said
// nothing in time is ended.
QByteArray awaitWriter(int lines, int runs, pid_t writer)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(StandardErrorWriter::writerStartWaitMs);
    QByteArray said;
    QByteArray cause = "no word from the writer within " + QByteArray::number(StandardErrorWriter::writerStartWaitMs)
        + " ms";
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready = {runs, POLLIN, 0};
        const int polled = left > 0 ? ::poll(&ready, 1, int(left)) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char text[256];
        const ssize_t count = ::read(runs, text, sizeof text);
        if (count < 0 && errno == EINTR)
            continue;
        if (count > 0 && std::memchr(text, writerRuns, std::size_t(count)))
            break;
        if (count <= 0) {
            const QByteArray complaint = said.simplified();
            cause = "the writer ended at its start" + (complaint.isEmpty() ? QByteArray() : ": " + complaint);
            break;
        }
        if (said.size() < 1024)
            said.append(text, int(count));
    }
    if (!claim(lines, keptByTheEnding))
        return QByteArray();
    ::kill(writer, SIGKILL);
    return cause;
}

// Hands the bytes over to a writer (see startWriter); empty once it has them, otherwise the cause.
QByteArray handOver(const QByteArray& rest)
{
    const int lines = ::memfd_create("standard error", MFD_CLOEXEC);
    if (lines < 0)
        return systemError("memfd_create", errno);
    QByteArray cause;
    const char claimed[claimBytes] = {};
    if (!writeAll(lines, claimed, claimBytes) || !writeAll(lines, rest.constData(), std::size_t(rest.size()))
        || ::lseek(lines, 0, SEEK_SET) != 0)
        cause = systemError("the lines' file in memory", errno);
    int runs[2] = {-1, -1};
    if (cause.isEmpty() && ::pipe2(runs, O_CLOEXEC) != 0)
        cause = systemError("pipe2", errno);
    pid_t writer = 0;
    if (cause.isEmpty())
        cause = startWriter(lines, runs[1], &writer);
    if (runs[1] >= 0)
        ::close(runs[1]);
    if (cause.isEmpty())
        cause = awaitWriter(lines, runs[0], writer);
    if (runs[0] >= 0)
        ::close(runs[0]);
    ::close(lines);
    return cause;
}

// Standard error that the ending writes to without waiting: a pipe or terminal opened anew non-blocking, as a
// blocking one is shared with whoever else writes to it; a socket takes each write with MSG_DONTWAIT and a
// file never waits for a reader.
class StandardErrorNow
{
public:
    StandardErrorNow()
    {
        struct stat status = {};
        if (::fstat(STDERR_FILENO, &status) != 0)
            return;
        socket = S_ISSOCK(status.st_mode);
        descriptor = STDERR_FILENO;
        if (!S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode))
            return;
        // Opened non-blocking, a pipe that nobody reads any more refuses at once instead of waiting for a reader.
        reopened = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        descriptor = reopened;
        // Not to be opened anew (no descriptor left, no /proc): standard error itself, non-blocking for the
        // moment.
        const int flags = reopened < 0 && errno != ENXIO ? ::fcntl(STDERR_FILENO, F_GETFL) : -1;
        if (flags >= 0 && ::fcntl(STDERR_FILENO, F_SETFL, flags | O_NONBLOCK) == 0) {
            descriptor = STDERR_FILENO;
            restoredFlags = flags;
        }
        // What a pipe still takes; a chunk that a pipe takes is taken whole.
        int unread = 0;
        const int size = S_ISFIFO(status.st_mode) && descriptor >= 0 ? ::fcntl(descriptor, F_GETPIPE_SZ) : -1;
        if (size > 0 && ::ioctl(descriptor, FIONREAD, &unread) == 0)
            room = qint64(size) - unread;
    }
    ~StandardErrorNow()
    {
        if (reopened >= 0)
            ::close(reopened);
        if (restoredFlags >= 0)
            ::fcntl(STDERR_FILENO, F_SETFL, restoredFlags);
    }
    StandardErrorNow(const StandardErrorNow&) = delete;
    StandardErrorNow& operator=(const StandardErrorNow&) = delete;

    // What is known to leave room for `reserve` bytes after them goes out now, whole: true if it went.
    // `cut` tells whether a part went.
    bool write(const char* data, std::size_t size, qint64 reserve, bool* cut)
    {
        *cut = false;
        if (descriptor < 0 || (room >= 0 && qint64(size) + reserve > room))
            return false;
        ssize_t count = -1;
        do
            count = socket ? ::send(descriptor, data, size, MSG_DONTWAIT | MSG_NOSIGNAL)
                           : ::write(descriptor, data, size);
        while (count < 0 && errno == EINTR);
        if (count > 0 && room >= 0)
            room -= count;
        *cut = count > 0 && std::size_t(count) < size;
        return count >= 0 && std::size_t(count) == size;
    }

private:
    int descriptor = -1;
    int reopened = -1;
    int restoredFlags = -1;
    bool socket = false;
    // -1 where it is not known.
    qint64 room = -1;
};

// Without a writer: what standard error takes now of the lines, each whole and in their order, and after them
// the count of those it did not take and of those dropped before.
void writeWithoutWriter(const QByteArray& pending, quint64 dropped, const QByteArray& cause)
{
    StandardErrorNow standardError;
    const quint64 lineCount = quint64(pending.count('\n'));
    // Room for the count, however many it counts.
    const qint64 reserve = StandardErrorWriter::lostLine(cause, lineCount + dropped).size() + 1;
    quint64 written = 0;
    bool cut = false;
    for (int at = 0; at < pending.size() && !cut;) {
        const int lineEnd = pending.indexOf('\n', at);
        const int size = (lineEnd < 0 ? pending.size() : lineEnd + 1) - at;
        if (!standardError.write(pending.constData() + at, std::size_t(size), reserve, &cut))
            break;
        ++written;
        at += size;
    }
    // A line cut short ends before the count.
    const QByteArray last = QByteArray(cut ? "\n" : "") + StandardErrorWriter::lostLine(cause, lineCount - written + dropped);
    standardError.write(last.constData(), std::size_t(last.size()), 0, &cut);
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

QByteArray StandardErrorWriter::lostLine(const QByteArray& cause, quint64 count)
{
    return "No writer for the ending's last lines (" + cause + "): " + QByteArray::number(count) + " lines lost\n";
}

void StandardErrorWriter::setWriterProgram(const char* file)
{
    writerProgram = file;
}

void StandardErrorWriter::writeHandedOverIfAsked(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], handOverArgument) != 0)
        return;
    // The ending that stopped waiting keeps the lines.
    if (!claim(STDIN_FILENO, takenByTheWriter))
        ::_exit(0);
    // Standard error is the ending's pipe until the word is given, then the same as standard output: nothing
    // written afterwards reaches that pipe.
    if (!writeAll(STDERR_FILENO, &writerRuns, 1) || ::dup2(STDOUT_FILENO, STDERR_FILENO) < 0
        || ::lseek(STDIN_FILENO, off_t(claimBytes), SEEK_SET) < 0)
        ::_exit(1);
    // Chunks as the writer thread's: at most a chunk, ending with a line where they can.
    char buffer[2 * chunkBytes];
    std::size_t held = 0;
    bool end = false;
    while (!end || held > 0) {
        while (!end && held < sizeof buffer) {
            const ssize_t count = ::read(STDIN_FILENO, buffer + held, sizeof buffer - held);
            if (count > 0)
                held += std::size_t(count);
            else if (count == 0)
                end = true;
            else if (errno != EINTR)
                ::_exit(1);
        }
        const std::size_t size = chunkSize(buffer, held);
        if (!writeAll(STDOUT_FILENO, buffer, size))
            ::_exit(1);
        std::memmove(buffer, buffer + size, held - size);
        held -= size;
    }
    ::_exit(0);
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
    const QByteArray cause = handOver(rest);
    if (!cause.isEmpty())
        writeWithoutWriter(q.pending, q.dropped, cause);
    // Handed over, written or counted: the writer thread is left nothing.
    q.pending.clear();
    q.dropped = 0;
    ++q.handOvers;
    q.handingOver = false;
    q.changed.notify_all();
}
