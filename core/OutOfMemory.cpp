#include "core/OutOfMemory.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/PlatformLayer.h"
#include "core/StandardErrorWriter.h"

namespace {
std::atomic<void*> outOfMemoryReserve{nullptr};
std::terminate_handler terminateBefore = nullptr;
std::atomic_flag outOfMemoryEnding = ATOMIC_FLAG_INIT;

// Whether this thread is the one ending the process.
thread_local bool endingHere = false;

// The line when nothing else can be done, written straight to standard error.
void writeLineStraight()
{
    const char text[] = "Out of memory; the program ends with code 4\n";
    static_assert(OutOfMemory::exitCode == 4, "the line above names the exit code");
    const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
    static_cast<void>(written);
}

[[noreturn]] void endOutOfMemory()
{
    if (outOfMemoryEnding.test_and_set()) {
        // The ending itself ran out: it ends at once.
        if (endingHere) {
            writeLineStraight();
            std::_Exit(OutOfMemory::exitCode);
        }
        // Another thread is ending the process already.
        for (;;)
            ::pause();
    }
    endingHere = true;
    // An ending that cannot go on is ended by the kernel after endingLimitSeconds. It takes no lock that its
    // own thread may hold: the queue for standard error allocates nothing under its lock, and an ending that
    // comes while this thread holds it writes the queued lines straight away instead of waiting for it.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGALRM, &byDefault, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    ::pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    ::alarm(OutOfMemory::endingLimitSeconds);
    std::free(outOfMemoryReserve.exchange(nullptr));
    StandardErrorWriter::startEnding();
    try {
        StandardErrorWriter::write(OutOfMemory::line());
    } catch (const std::bad_alloc&) {
        writeLineStraight();
    }
    PlatformLayer::exitProcess(OutOfMemory::exitCode);
    std::_Exit(OutOfMemory::exitCode);
}

void onTerminate()
{
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            endOutOfMemory();
        } catch (...) {
        }
    }
    if (terminateBefore)
        terminateBefore();
    std::abort();
}
} // namespace

void OutOfMemory::install()
{
    if (!outOfMemoryReserve.load())
        outOfMemoryReserve = std::malloc(reserveBytes);
    std::set_new_handler(endOutOfMemory);
    const std::terminate_handler before = std::set_terminate(onTerminate);
    if (before != onTerminate)
        terminateBefore = before;
}

QByteArray OutOfMemory::line()
{
    QByteArray where = "the main thread";
    if (::getpid() != pid_t(::syscall(SYS_gettid))) {
        char name[16] = {};
        ::pthread_getname_np(::pthread_self(), name, sizeof name);
        where = QByteArray("thread \"").append(name).append('"');
    }
    return QByteArray("Out of memory on ") + where + "; the program ends with code " + QByteArray::number(exitCode)
           + '\n';
}
