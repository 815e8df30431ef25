#include "core/CrashEnding.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/AlternateSignalStack.h"
#include "core/StandardErrorWriter.h"

namespace {
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The action each signal had before the handler, kept at install() and read only afterwards.
struct sigaction actionsBefore[NSIG];
// The signal of the ending under way and its thread; 0 while there is none.
std::atomic<int> endingSignal{0};
std::atomic<pid_t> endingThread{0};

pid_t callingThreadId()
{
    return pid_t(::syscall(SYS_gettid));
}

const char* crashSignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "?";
    }
}

// A line put together without allocating; what does not fit is left out.
class CrashLineText
{
public:
    void add(const char* text)
    {
        while (*text && size < int(sizeof bytes))
            bytes[size++] = *text++;
    }
    void addNumber(int number)
    {
        char digits[12];
        int count = 0;
        do {
            digits[count++] = char('0' + number % 10);
            number /= 10;
        } while (number > 0 && count < int(sizeof digits));
        while (count > 0 && size < int(sizeof bytes))
            bytes[size++] = digits[--count];
    }
    char bytes[160];
    int size = 0;
};

void writeCrashLine(int signal)
{
    CrashLineText line;
    line.add("Crashed on signal ");
    line.addNumber(signal);
    line.add(" (");
    line.add(crashSignalName(signal));
    line.add(") on ");
    if (callingThreadId() == ::getpid()) {
        line.add("the main thread");
    } else {
        char name[17] = {};
        ::prctl(PR_GET_NAME, name, 0, 0, 0);
        line.add("thread \"");
        line.add(name);
        line.add("\"");
    }
    line.add("; the program ends by that signal\n");
    // A standard error that takes nothing (a reader that stalls) holds the line back, not the ending. A line
    // this short goes into a pipe whole once the pipe takes anything.
    pollfd output = {STDERR_FILENO, POLLOUT, 0};
    if (::poll(&output, 1, CrashEnding::lineWaitMs) == 1 && (output.revents & POLLOUT)) {
        const ssize_t written = ::write(STDERR_FILENO, line.bytes, size_t(line.size));
        static_cast<void>(written);
    }
}

// Puts the action back that the signal had before and has it taken: a fault that the kernel raised repeats
// where it happened once the handler returns, with what the kernel said of it; a signal sent is sent again and
// taken when the handler returns.
void endBySignal(int signal, const siginfo_t* info)
{
    ::sigaction(signal, &actionsBefore[signal], nullptr);
    if (info == nullptr || info->si_code <= 0)
        ::raise(signal);
}

// The hand-over ran out of time: the crash's signal ends the process now, from whichever thread the alarm took.
void onHandOverLimit(int)
{
    const int signal = endingSignal.load();
    ::sigaction(signal, &actionsBefore[signal], nullptr);
    sigset_t crash;
    sigemptyset(&crash);
    sigaddset(&crash, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &crash, nullptr);
    ::raise(signal);
}

void handOverQueuedLines()
{
    struct sigaction limit = {};
    limit.sa_handler = onHandOverLimit;
    sigemptyset(&limit.sa_mask);
    ::sigaction(SIGALRM, &limit, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    ::pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    ::alarm(CrashEnding::handOverLimitSeconds);
    try {
        StandardErrorWriter::finish();
    } catch (...) {
        // Out of memory for the hand-over: the lines are lost, the ending goes on.
    }
    ::alarm(0);
}

void onCrash(int signal, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    int none = 0;
    if (!endingSignal.compare_exchange_strong(none, signal)) {
        if (endingThread.load() == callingThreadId()) {
            // The ending itself failed.
            endBySignal(signal, info);
            errno = savedErrno;
            return;
        }
        // Another thread is ending the process already.
        for (;;)
            ::pause();
    }
    endingThread.store(callingThreadId());
    writeCrashLine(signal);
    handOverQueuedLines();
    endBySignal(signal, info);
    errno = savedErrno;
}
} // namespace

void CrashEnding::install()
{
    AlternateSignalStack::installForGood();
    struct sigaction action = {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : crashSignals) {
        struct sigaction before = {};
        if (::sigaction(signal, &action, &before) != 0)
            continue;
        const bool ours = (before.sa_flags & SA_SIGINFO) && before.sa_sigaction == onCrash;
        if (!ours)
            actionsBefore[signal] = before;
    }
}
