#include "core/StandardErrorHandOver.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/StandardErrorChunks.h"
#include "core/StandardErrorWriter.h"

extern char** environ;

namespace {
// The writer: the file this process runs, through the kernel's own link to it, which an update that replaces or
// removes the file at its path leaves pointing to the running one. That file knows
// StandardErrorWriter::handOverArgument, whatever the update put at the path.
const char* const ownProgram = "/proc/self/exe";
std::atomic<const char*> writerProgram{nullptr};
// The file in memory begins with a claim, the bytes of lines given to the writer (closedToMore once it takes
// no more) and those it has written; then the lines.
enum Claim : quint32 { unclaimed, takenByTheWriter, keptByTheEnding };
struct FileStart {
    quint32 claim;
    // This layout's mark: a writer of another version (one that ran before an update) is left alone.
    quint32 layout;
    quint64 given;
    quint64 written;
};
static_assert(sizeof(FileStart) == std::size_t(StandardErrorHandOver::linesOffset), "the lines begin after its start");
constexpr quint64 closedToMore = quint64(1) << 63;
// With a zero byte, which the lines of a file of another layout do not hold there.
constexpr quint32 thisLayout = 0x0145d200;
// The writer writes this byte to its standard error, a pipe to the ending, once it has claimed the lines; what
// the system wrote there before it (the dynamic loader's complaint) names the cause when the writer ends without
// it.
constexpr char writerRuns = '\x06';

FileStart* mapStart(int lines)
{
    void* const start = ::mmap(nullptr, sizeof(FileStart), PROT_READ | PROT_WRITE, MAP_SHARED, lines, 0);
    return start == MAP_FAILED ? nullptr : static_cast<FileStart*>(start);
}

// Takes the claim at the start of the file in memory for `by`; true if it was unclaimed.
bool claim(int lines, Claim by)
{
    FileStart* const start = mapStart(lines);
    if (!start)
        return false;
    quint32 expected = unclaimed;
    const bool taken =
        __atomic_compare_exchange_n(&start->claim, &expected, quint32(by), false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    ::munmap(start, sizeof(FileStart));
    return taken;
}

// The writer's own mapping of the start of its file, made once: a writer has one file.
FileStart* writersStart(int lines)
{
    static FileStart* const start = mapStart(lines);
    return start;
}

bool writeAllAt(int file, const char* data, std::size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t count = ::pwrite(file, data, size, at);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        data += count;
        size -= std::size_t(count);
        at += count;
    }
    return true;
}

// Adds the lines after those of the writer whose file is open as `file`, unless it has ended or is ending; true
// once they are its, or counted there. Allocates nothing: the ending may have run out of memory.
bool addTo(int file, const QByteArray& lines)
{
    struct stat status = {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < off_t(sizeof(FileStart)))
        return false;
    FileStart* const start = mapStart(file);
    if (!start)
        return false;
    bool added = false;
    // One ending at a time adds to a writer (two units in different working folders may share standard error).
    // A writer still loading takes them as well when it has loaded.
    if (start->layout == thisLayout && __atomic_load_n(&start->claim, __ATOMIC_SEQ_CST) != keptByTheEnding
        && ::flock(file, LOCK_EX | LOCK_NB) == 0) {
        quint64 given = __atomic_load_n(&start->given, __ATOMIC_SEQ_CST);
        const quint64 unwritten = given - qMin(given, __atomic_load_n(&start->written, __ATOMIC_SEQ_CST));
        const char* data = lines.constData();
        std::size_t size = std::size_t(lines.size());
        char count[StandardErrorWriter::droppedLineBytes];
        if (unwritten + size > quint64(StandardErrorHandOver::unwrittenBytesLimit)) {
            size = std::size_t(StandardErrorWriter::droppedLine(count, quint64(lines.count('\n'))));
            data = count;
            // Past the room for the counts even the count is lost.
            if (unwritten + size
                > quint64(StandardErrorHandOver::unwrittenBytesLimit + StandardErrorHandOver::countsRoomBytes))
                size = 0;
        }
        if ((given & closedToMore) == 0 && writeAllAt(file, data, size, off_t(sizeof(FileStart) + given)))
            added = __atomic_compare_exchange_n(&start->given, &given, given + size, false, __ATOMIC_SEQ_CST,
                                                __ATOMIC_SEQ_CST);
        ::flock(file, LOCK_UN);
    }
    ::munmap(start, sizeof(FileStart));
    return added;
}

// Whether the process is a writer of an ending's lines: its first argument says so.
bool isWriter(const char* process)
{
    char path[320];
    std::snprintf(path, sizeof path, "/proc/%s/cmdline", process);
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    char arguments[512] = {};
    const ssize_t count = ::read(file, arguments, sizeof arguments - 1);
    ::close(file);
    const void* const firstEnd = count > 0 ? std::memchr(arguments, '\0', std::size_t(count)) : nullptr;
    return firstEnd && std::strcmp(static_cast<const char*>(firstEnd) + 1, StandardErrorWriter::handOverArgument) == 0;
}

// The lines go to a writer of an earlier ending that writes to this standard error and takes more; true once
// they are its.
bool addToEarlierWriter(const QByteArray& lines)
{
    struct stat target = {};
    if (::fstat(STDERR_FILENO, &target) != 0)
        return false;
    DIR* const processes = ::opendir("/proc");
    if (!processes)
        return false;
    char self[24];
    std::snprintf(self, sizeof self, "%d", int(::getpid()));
    bool added = false;
    while (const dirent* entry = ::readdir(processes)) {
        const char* const process = entry->d_name;
        if (process[0] < '1' || process[0] > '9' || std::strcmp(process, self) == 0)
            continue;
        char path[320];
        std::snprintf(path, sizeof path, "/proc/%s/fd/1", process);
        struct stat output = {};
        if (::stat(path, &output) != 0 || output.st_dev != target.st_dev || output.st_ino != target.st_ino
            || !isWriter(process))
            continue;
        std::snprintf(path, sizeof path, "/proc/%s/fd/0", process);
        const int file = ::open(path, O_RDWR | O_CLOEXEC);
        if (file < 0)
            continue;
        added = addTo(file, lines);
        ::close(file);
        if (added)
            break;
    }
    ::closedir(processes);
    return added;
}

QByteArray systemError(const char* call, int error)
{
    return QByteArray(call) + ": " + QByteArray(std::strerror(error));
}

// Starts the writer with the lines on its standard input, standard error as its standard output and the write
// end of `runs` as its standard error. Empty once started, otherwise the cause. Its ending signals do what they
// do by default; SIGXFSZ stays ignored.
QByteArray startWriter(int lines, int runs)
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
    pid_t writer = 0;
    const int error = ::posix_spawn(&writer, program, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? QByteArray() : systemError(program, error);
}

// Waits at most writerStartWaitMs for the started writer's word on `runs`, or for its end. Empty when it said
// it has the lines or is still loading; the cause when it ended without claiming them, which the ending then
// keeps.
QByteArray awaitWriter(int lines, int runs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(StandardErrorHandOver::writerStartWaitMs);
    QByteArray said;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready = {runs, POLLIN, 0};
        const int polled = left > 0 ? ::poll(&ready, 1, int(left)) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        // Still loading: the lines are left to it.
        if (polled <= 0)
            return QByteArray();
        char text[256];
        const ssize_t count = ::read(runs, text, sizeof text);
        if (count < 0 && errno == EINTR)
            continue;
        if (count > 0 && std::memchr(text, writerRuns, std::size_t(count)))
            return QByteArray();
        if (count <= 0)
            break;
        if (said.size() < 1024)
            said.append(text, int(count));
    }
    // No later ending adds lines to a writer that has ended; a writer that claimed the lines and ended before its
    // word has them.
    if (FileStart* const start = mapStart(lines)) {
        __atomic_fetch_or(&start->given, closedToMore, __ATOMIC_SEQ_CST);
        ::munmap(start, sizeof(FileStart));
    }
    if (!claim(lines, keptByTheEnding))
        return QByteArray();
    const QByteArray complaint = said.simplified();
    return "the writer ended at its start" + (complaint.isEmpty() ? QByteArray() : ": " + complaint);
}
} // namespace

QByteArray StandardErrorHandOver::handOver(const QByteArray& lines)
{
    if (addToEarlierWriter(lines))
        return QByteArray();
    const int file = ::memfd_create("standard error", MFD_CLOEXEC);
    if (file < 0)
        return systemError("memfd_create", errno);
    QByteArray cause;
    const FileStart start = {unclaimed, thisLayout, quint64(lines.size()), 0};
    if (!StandardErrorChunks::writeAll(file, reinterpret_cast<const char*>(&start), sizeof start)
        || !StandardErrorChunks::writeAll(file, lines.constData(), std::size_t(lines.size()))
        || ::lseek(file, 0, SEEK_SET) != 0)
        cause = systemError("the lines' file in memory", errno);
    int runs[2] = {-1, -1};
    if (cause.isEmpty() && ::pipe2(runs, O_CLOEXEC) != 0)
        cause = systemError("pipe2", errno);
    if (cause.isEmpty())
        cause = startWriter(file, runs[1]);
    if (runs[1] >= 0)
        ::close(runs[1]);
    if (cause.isEmpty())
        cause = awaitWriter(file, runs[0]);
    if (runs[0] >= 0)
        ::close(runs[0]);
    ::close(file);
    return cause;
}

bool StandardErrorHandOver::takeOver(int lines, int word)
{
    if (!claim(lines, takenByTheWriter))
        return false;
    // Without the ending to read it the word fails with EPIPE instead of ending the writer.
    struct sigaction ignored = {};
    ignored.sa_handler = SIG_IGN;
    struct sigaction former = {};
    ::sigaction(SIGPIPE, &ignored, &former);
    StandardErrorChunks::writeAll(word, &writerRuns, 1);
    ::sigaction(SIGPIPE, &former, nullptr);
    return true;
}

quint64 StandardErrorHandOver::linesGiven(int lines)
{
    const FileStart* const start = writersStart(lines);
    return start ? __atomic_load_n(&start->given, __ATOMIC_SEQ_CST) & ~closedToMore : 0;
}

void StandardErrorHandOver::wroteLines(int lines, quint64 written)
{
    FileStart* const start = writersStart(lines);
    if (!start)
        return;
    __atomic_store_n(&start->written, written, __ATOMIC_SEQ_CST);
    // The pages written go back; the first holds the start of the file.
    const off_t page = off_t(::sysconf(_SC_PAGESIZE));
    static off_t givenBack = page;
    const off_t writtenPages = (off_t(sizeof(FileStart) + written) / page) * page;
    if (writtenPages > givenBack
        && ::fallocate(lines, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, givenBack, writtenPages - givenBack) == 0)
        givenBack = writtenPages;
}

bool StandardErrorHandOver::endIfAllWritten(int lines, quint64 written)
{
    FileStart* const start = writersStart(lines);
    if (!start)
        return true;
    quint64 expected = written;
    // Closed to more already (by the ending that started it) with all of it written: done as well.
    return __atomic_compare_exchange_n(&start->given, &expected, written | closedToMore, false, __ATOMIC_SEQ_CST,
                                       __ATOMIC_SEQ_CST)
           || expected == (written | closedToMore);
}

void StandardErrorHandOver::takeNoMore(int lines)
{
    if (FileStart* const start = writersStart(lines))
        __atomic_fetch_or(&start->given, closedToMore, __ATOMIC_SEQ_CST);
}

void StandardErrorHandOver::setWriterProgram(const char* file)
{
    writerProgram = file;
}
