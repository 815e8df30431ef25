#ifndef UNREADPIPE_H
#define UNREADPIPE_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe for a child's standard error, held open for reading and read only when the test says so: a
// console or log collector that stopped reading. It holds one page, the least the system gives.
class UnreadPipe
{
public:
    static constexpr int pipeBytes = 4096;

    UnreadPipe()
    {
        if (!folder.isValid() || ::mkfifo(QFile::encodeName(path()).constData(), 0600) != 0)
            return;
        reader = ::open(QFile::encodeName(path()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader >= 0 && ::fcntl(reader, F_SETPIPE_SZ, pipeBytes) < 0) {
            ::close(reader);
            reader = -1;
        }
    }
    ~UnreadPipe()
    {
        if (reader >= 0)
            ::close(reader);
    }
    UnreadPipe(const UnreadPipe&) = delete;
    UnreadPipe& operator=(const UnreadPipe&) = delete;

    bool isOpen() const { return reader >= 0; }
    // For QProcess::setStandardErrorFile.
    QString path() const { return folder.filePath("standard-error"); }

    // Reads until every writer has closed the pipe, or until the time is up.
    QByteArray readToTheEnd(int waitMs)
    {
        QByteArray text;
        QElapsedTimer waited;
        waited.start();
        char buffer[4096];
        while (waited.elapsed() < waitMs) {
            pollfd ready = {reader, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0)
                continue;
            const ssize_t count = ::read(reader, buffer, sizeof buffer);
            if (count == 0)
                break;
            if (count > 0)
                text.append(buffer, int(count));
        }
        return text;
    }

private:
    QTemporaryDir folder;
    int reader = -1;
};

#endif // UNREADPIPE_H
