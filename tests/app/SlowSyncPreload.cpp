// Preloaded into a program under test: while the file named by ECHO_SLOW_SYNC_FLAG exists, every file sync
// (fsync, fdatasync) takes longer by the milliseconds the file holds (30 when it holds no number), as on slow
// or failing flash storage.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

namespace {
using SyncFunction = int (*)(int);

void delayWhileFlagged()
{
    const char* flag = getenv("ECHO_SLOW_SYNC_FLAG");
    const int fd = flag ? open(flag, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0)
        return;
    char text[16] = {};
    const ssize_t length = read(fd, text, sizeof(text) - 1);
    close(fd);
    long milliseconds = length > 0 ? strtol(text, nullptr, 10) : 0;
    if (milliseconds <= 0)
        milliseconds = 30;
    timespec delay{milliseconds / 1000, (milliseconds % 1000) * 1000 * 1000};
    while (nanosleep(&delay, &delay) != 0) {
    }
}

int realSync(const char* name, int fd)
{
    const auto real = reinterpret_cast<SyncFunction>(dlsym(RTLD_NEXT, name));
    return real ? real(fd) : -1;
}
} // namespace

extern "C" int fsync(int fd)
{
    delayWhileFlagged();
    return realSync("fsync", fd);
}

extern "C" int fdatasync(int fd)
{
    delayWhileFlagged();
    return realSync("fdatasync", fd);
}
