#ifndef UNREADPIPE_H
#define UNREADPIPE_H

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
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

    // Starts this test program again with the arguments, its standard error into the pipe. The child ends
    // without its destructors, so it is not checked for leaks.
    void startThisProgram(QProcess& child, const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        child.setProcessEnvironment(environment);
        child.setStandardErrorFile(path());
        child.start(QCoreApplication::applicationFilePath(), arguments);
    }

    // What the pipe holds now.
    QByteArray readAvailable()
    {
        QByteArray text;
        char buffer[4096];
        ssize_t count = 0;
        while ((count = ::read(reader, buffer, sizeof buffer)) > 0)
            text.append(buffer, int(count));
        return text;
    }

    // Fills what room the pipe has left with lines of `line` (64 bytes with its line feed, so that they
    // fill the pipe exactly): the next write of whoever else writes will wait.
    int fill(char line)
    {
        const int writer = ::open(QFile::encodeName(path()).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0)
            return 0;
        const QByteArray filler = QByteArray(63, line) + '\n';
        int lines = 0;
        while (::write(writer, filler.constData(), std::size_t(filler.size())) == filler.size())
            ++lines;
        ::close(writer);
        return lines;
    }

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
