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

[[noreturn]] void endOutOfMemory()
{
    if (outOfMemoryEnding.test_and_set()) {
        // Another thread is ending the process already.
        for (;;)
            ::pause();
    }
    // An ending that cannot go on (its thread ran out while it held the lock of the queue for standard error,
    // which the ending takes again) is ended by the kernel after endingLimitSeconds.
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
        const char text[] = "Out of memory; the program ends with code 4\n";
        static_assert(OutOfMemory::exitCode == 4, "the line above names the exit code");
        const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
        static_cast<void>(written);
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
