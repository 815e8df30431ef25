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
    // The most private memory (privateKb: not the pages of the program's file and libraries, which it shares)
    // that what a process leaves behind to write its last lines, once it has ended, may hold: the program's own
    // file holds about 1.7 MB. Under the address sanitizer its runtime and the relocations of the instrumented
    // library take about 55 MB; a copy of the process would hold what the process holds besides.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr qint64 leftBehindLimitKb = 80 * 1024;
#else
    static constexpr qint64 leftBehindLimitKb = 4 * 1024;
#endif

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

    // Fills what room the pipe has left, but for roomBytes, with lines of `line` (64 bytes with its line feed,
    // so that they fill the pipe exactly): the next write of whoever else writes that does not fit will wait.
    int fill(char line, int roomBytes = 0)
    {
        const int writer = ::open(QFile::encodeName(path()).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0)
            return 0;
        const QByteArray filler = QByteArray(63, line) + '\n';
        int lines = 0;
        while ((roomBytes == 0 || (lines + 1) * filler.size() <= pipeBytes - roomBytes)
               && ::write(writer, filler.constData(), std::size_t(filler.size())) == filler.size())
            ++lines;
        ::close(writer);
        return lines;
    }

    // The processes other than this one that hold the pipe open (those that write to it), by their numbers,
    // each with its private memory in kB, measured now.
    QMap<QString, qint64> writers() const
    {
        return holders(QFile::encodeName(QFileInfo(path()).canonicalFilePath()));
    }

    // The processes other than this one with a descriptor that links to `target` (as /proc shows it: a path,
    // or "socket:[<inode>]"), each with its private memory in kB, measured now.
    static QMap<QString, qint64> holders(const QByteArray& target)
    {
        const QString self = QString::number(QCoreApplication::applicationPid());
        QMap<QString, qint64> found;
        for (const QString& process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
            const QString descriptors = "/proc/" + process + "/fd";
            for (const QString& descriptor : QDir(descriptors).entryList(QDir::System | QDir::NoDotAndDotDot)) {
                char linked[4096];
                const QByteArray link = QFile::encodeName(descriptors + "/" + descriptor);
                const ssize_t length = ::readlink(link.constData(), linked, sizeof linked);
                if (process != self && QByteArray(linked, int(qMax<ssize_t>(length, 0))) == target) {
                    found.insert(process, privateKb(process));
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
                larger << QString("process %1: %2 kB private").arg(writer.key()).arg(writer.value());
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
    QByteArray readToTheEnd(int waitMs) { return readToTheEnd(reader, waitMs); }

    // Reads the descriptor until its end, or until the time is up.
    static QByteArray readToTheEnd(int reader, int waitMs)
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
