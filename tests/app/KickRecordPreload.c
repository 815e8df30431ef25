// Preloaded into the program by scripts/stall.sh: each watchdog kick the program's main thread sends is
// appended, as its monotonic time in milliseconds, to the file named by ECHO_KICK_RECORD, so that the longest
// stretch without a kick can be read after the run. Kicks of other threads are passed on unrecorded.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*KickSignal)(void* timer, void* thread);

// WatchdogTimer::timeoutFromThread(QThread*), the signal each kick timer emits in its own thread.
void _ZN13WatchdogTimer17timeoutFromThreadEP7QThread(void* timer, void* thread)
{
    static KickSignal original;
    static int record = -2;
    if (!original)
        original = (KickSignal)dlsym(RTLD_NEXT, "_ZN13WatchdogTimer17timeoutFromThreadEP7QThread");
    if (gettid() == getpid()) {
        if (record == -2) {
            const char* name = getenv("ECHO_KICK_RECORD");
            record = name ? open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
        }
        if (record >= 0) {
            struct timespec now;
            clock_gettime(CLOCK_MONOTONIC, &now);
            char line[32];
            const int length = snprintf(line, sizeof(line), "%lld\n",
                                        (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000);
            if (write(record, line, (size_t)length) != length) {
                close(record);
                record = -1;
            }
        }
    }
    if (original)
        original(timer, thread);
}
