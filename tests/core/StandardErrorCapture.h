#ifndef STANDARDERRORCAPTURE_H
#define STANDARDERRORCAPTURE_H

#include <QByteArray>
#include <QElapsedTimer>

#include <functional>

#include <fcntl.h>
#include <unistd.h>

#include "core/StandardErrorWriter.h"

// What is written to the file descriptor of standard error while it lives, the lines that StandardErrorWriter
// queued included: text() and the end of the capture wait for them to be written.
class StandardErrorCapture
{
public:
    // With stalledPipeBytes, the pipe holds that many bytes and a write to standard error waits while it is
    // full, as with a reader that has stopped reading, until text() reads.
    explicit StandardErrorCapture(int stalledPipeBytes = 0)
    {
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
        if (stalledPipeBytes > 0)
            ::fcntl(ends[0], F_SETPIPE_SZ, stalledPipeBytes);
        else
            ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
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

    // With a stalled pipe: fills it with lines of `line` (64 bytes with their line feed, which fill a page
    // exactly) until it takes no more, so that the writer's next chunk waits until text() reads. The count of
    // lines written.
    int fill(char line)
    {
        const int flags = ::fcntl(ends[1], F_GETFL);
        ::fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
        const QByteArray filler = QByteArray(63, line) + '\n';
        int lines = 0;
        while (::write(ends[1], filler.constData(), std::size_t(filler.size())) == filler.size())
            ++lines;
        ::fcntl(ends[1], F_SETFL, flags);
        return lines;
    }

    // Everything captured so far, once the queue is written and `done` holds (or 30 s have passed).
    QByteArray text(const std::function<bool()>& done = [] { return true; })
    {
        // The pipe is read while the queue is written, so that a queue longer than the pipe fits.
        QElapsedTimer waited;
        waited.start();
        bool written = false;
        do {
            written = StandardErrorWriter::flush(10) && done();
            readAvailable();
        } while (!written && waited.elapsed() < writtenWithinMs);
        return captured;
    }

private:
    static constexpr int writtenWithinMs = 30000;

    void readAvailable()
    {
        char buffer[4096];
        ssize_t count = 0;
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0)
            captured.append(buffer, int(count));
    }

    int ends[2] = {-1, -1};
    int saved = -1;
    QByteArray captured;
};

#endif // STANDARDERRORCAPTURE_H
