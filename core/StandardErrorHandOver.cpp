#include "core/StandardErrorHandOver.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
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
// The file in memory begins with a claim, then the lines.
enum Claim : quint32 { unclaimed, takenByTheWriter, keptByTheEnding };
constexpr std::size_t claimBytes = sizeof(quint32);
static_assert(claimBytes == std::size_t(StandardErrorHandOver::linesOffset), "the lines begin after the claim");
// The writer writes this byte to its standard error, a pipe to the ending, once it has claimed the lines; what
// the system wrote there before it (the dynamic loader's complaint) names the cause when the writer ends without
// it.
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
    // A writer that claimed the lines and ended before its word has them.
    if (!claim(lines, keptByTheEnding))
        return QByteArray();
    const QByteArray complaint = said.simplified();
    return "the writer ended at its start" + (complaint.isEmpty() ? QByteArray() : ": " + complaint);
}
} // namespace

QByteArray StandardErrorHandOver::handOver(const QByteArray& lines)
{
    const int file = ::memfd_create("standard error", MFD_CLOEXEC);
    if (file < 0)
        return systemError("memfd_create", errno);
    QByteArray cause;
    const char claimed[claimBytes] = {};
    if (!StandardErrorChunks::writeAll(file, claimed, claimBytes)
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

void StandardErrorHandOver::setWriterProgram(const char* file)
{
    writerProgram = file;
}
