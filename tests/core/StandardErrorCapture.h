#ifndef STANDARDERRORCAPTURE_H
#define STANDARDERRORCAPTURE_H

#include <QByteArray>
#include <QElapsedTimer>

#include <fcntl.h>
#include <unistd.h>

#include "core/StandardErrorWriter.h"

// What is written to the file descriptor of standard error while it lives, the lines that StandardErrorWriter
// queued included: text() and the end of the capture wait for them to be written.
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
        text();
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        ::close(ends[0]);
        ::close(ends[1]);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    QByteArray text()
    {
        // The pipe is read while the queue is written, so that a queue longer than the pipe fits.
        QElapsedTimer waited;
        waited.start();
        bool written = false;
        do {
            written = StandardErrorWriter::flush(10);
            readAvailable();
        } while (!written && waited.elapsed() < writtenWithinMs);
        return captured;
    }

private:
    static constexpr int writtenWithinMs = 30000;

    void readAvailable()
    {
        char buffer[512];
        ssize_t count = 0;
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0)
            captured.append(buffer, int(count));
    }

    int ends[2] = {-1, -1};
    int saved = -1;
    QByteArray captured;
};

#endif // STANDARDERRORCAPTURE_H
