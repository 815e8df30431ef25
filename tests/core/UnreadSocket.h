#ifndef UNREADSOCKET_H
#define UNREADSOCKET_H

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "UnreadPipe.h"

// A connected Unix stream socket for a child's standard error, non-blocking on the child's side and read only
// when the test says so: a log collector's socket that stopped reading. Its buffers are small: the child's side
// takes one whole chunk of a pipe's size, then only a part of the next. The child's end is handed to the child (SocketChild) and closed here once it has started, so that the
// reading end sees the end once the child and whatever it left behind have closed theirs.
class UnreadSocket
{
public:
    UnreadSocket()
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        const int least = 1;
        const int sendBytes = 4096;
        ::setsockopt(ends[0], SOL_SOCKET, SO_RCVBUF, &least, sizeof least);
        ::setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &sendBytes, sizeof sendBytes);
        ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        // As whoever started the child may have made it.
        ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
        struct stat status = {};
        if (::fstat(ends[1], &status) == 0)
            name = "socket:[" + QByteArray::number(qulonglong(status.st_ino)) + "]";
    }
    ~UnreadSocket()
    {
        for (const int end : ends) {
            if (end >= 0)
                ::close(end);
        }
    }
    UnreadSocket(const UnreadSocket&) = delete;
    UnreadSocket& operator=(const UnreadSocket&) = delete;

    bool isOpen() const { return ends[0] >= 0 && !name.isEmpty(); }
    // The child's end, for SocketChild.
    int childEnd() const { return ends[1]; }

    // Fills what room the socket has with lines of `line` (64 bytes with its line feed); the count of lines.
    int fill(char line)
    {
        const QByteArray filler = QByteArray(63, line) + '\n';
        int lines = 0;
        while (::send(ends[1], filler.constData(), std::size_t(filler.size()), MSG_DONTWAIT) == filler.size())
            ++lines;
        return lines;
    }

    // Once the child has started: only the child, and what it leaves behind, hold its end.
    void closeChildEnd()
    {
        ::close(ends[1]);
        ends[1] = -1;
    }

    // The processes other than this one that hold the child's end (those that write to it), with their private
    // memory in kB, measured now.
    QMap<QString, qint64> writers() const { return UnreadPipe::holders(name); }

    // Reads until every writer has closed the child's end, or until the time is up.
    QByteArray readToTheEnd(int waitMs) { return UnreadPipe::readToTheEnd(ends[0], waitMs); }

private:
    int ends[2] = {-1, -1};
    QByteArray name;
};

// A child whose standard error is the child's end of an UnreadSocket.
template <class Process>
class SocketChild : public Process
{
public:
    explicit SocketChild(const UnreadSocket& socket)
        : descriptor(socket.childEnd())
    {
    }

protected:
    // In the child, between fork and exec.
    void setupChildProcess() override
    {
        Process::setupChildProcess();
        ::dup2(descriptor, STDERR_FILENO);
    }

private:
    const int descriptor;
};

#endif // UNREADSOCKET_H
