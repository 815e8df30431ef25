#ifndef UNREADPIPE_H
#define UNREADPIPE_H

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ResidentMemory.h"

// A named pipe for a child's standard error, held open for reading and read only when the test says so: a
// console or log collector that stopped reading. It holds one page, the least the system gives.
class UnreadPipe
{
public:
    static constexpr int pipeBytes = 4096;
    // The most that what a process leaves behind to write its last lines, once it has ended, may hold.
    static constexpr qint64 leftBehindLimitKb = 8 * 1024;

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

    // The processes other than this one that hold the pipe open (those that write to it), by their numbers,
    // each with its resident memory in kB, measured now.
    QMap<QString, qint64> writers() const
    {
        const QByteArray pipe = QFile::encodeName(QFileInfo(path()).canonicalFilePath());
        const QString self = QString::number(QCoreApplication::applicationPid());
        QMap<QString, qint64> found;
        for (const QString& process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
            const QString descriptors = "/proc/" + process + "/fd";
            for (const QString& descriptor : QDir(descriptors).entryList(QDir::System | QDir::NoDotAndDotDot)) {
                char target[4096];
                const QByteArray link = QFile::encodeName(descriptors + "/" + descriptor);
                const ssize_t length = ::readlink(link.constData(), target, sizeof target);
                if (process != self && QByteArray(target, int(qMax<ssize_t>(length, 0))) == pipe) {
                    found.insert(process, residentKb(process));
                    break;
                }
            }
        }
        return found;
    }

    // Those of the writers that hold more than limitKb, as "process <number>: <kB> kB" each; empty when none does.
    static QString largerThan(const QMap<QString, qint64>& writers, qint64 limitKb)
    {
        QStringList larger;
        for (auto writer = writers.begin(); writer != writers.end(); ++writer) {
            if (writer.value() > limitKb)
                larger << QString("process %1: %2 kB").arg(writer.key()).arg(writer.value());
        }
        return larger.join(", ");
    }

    // True once the process has ended: it is gone, or a zombie its parent has not yet collected.
    static bool hasEnded(const QString& process)
    {
        QFile status("/proc/" + process + "/stat");
        return !status.open(QIODevice::ReadOnly) || status.readAll().contains(") Z ");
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
