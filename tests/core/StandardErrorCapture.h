#ifndef STANDARDERRORCAPTURE_H
#define STANDARDERRORCAPTURE_H

#include <QByteArray>

#include <fcntl.h>
#include <unistd.h>

// What is written to the file descriptor of standard error while it lives.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        if (pipe2(ends, O_NONBLOCK) != 0)
            return;
        saved = ::dup(STDERR_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
    }
    ~StandardErrorCapture()
    {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        ::close(ends[0]);
        ::close(ends[1]);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    QByteArray text()
    {
        char buffer[512];
        ssize_t count = 0;
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0)
            captured.append(buffer, int(count));
        return captured;
    }

private:
    int ends[2] = {-1, -1};
    int saved = -1;
    QByteArray captured;
};

#endif // STANDARDERRORCAPTURE_H
