#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

#include <csignal>
#include <sys/resource.h>

// A full disk without root: while the object lives, a write that would take a file of this process past
// `bytes` fails with EFBIG ("File too large"), as a write fails on a full file system; the open before it
// succeeds. SIGXFSZ, which would end the process at such a write, is ignored meanwhile. The limit and the
// signal's handling are restored when the object goes: keep it to the few lines that save a file, since
// the test's own output, written to a file, would be cut as well.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {bytes, saved.rlim_max};
        active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isActive() const { return active; }

private:
    struct rlimit saved = {};
    void (*previousHandler)(int) = nullptr;
    bool active = false;
};

#endif // FILESIZELIMIT_H
