#include "core/CommandRunner.h"

#include "core/ProgramCommandLine.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

CommandRunner::~CommandRunner() = default;

bool CommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    // QProcess::startDetached passes the program's ignored SIGPIPE on to the new process; this start puts
    // the default action back, as QProcess::start does, and is otherwise the same: a new session, and a
    // grandchild that nobody waits for.
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    const QByteArray file = QFile::encodeName(path);
    const ProgramCommandLine commandLine(program, arguments);
    // The grandchild writes errno here when it cannot run the program; a start closes it without a word.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only what a forked copy of a threaded program may call until exec.
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            struct sigaction byDefault = {};
            byDefault.sa_handler = SIG_DFL;
            sigemptyset(&byDefault.sa_mask);
            ::sigaction(SIGPIPE, &byDefault, nullptr);
            ::execv(file.constData(), commandLine.argv());
        }
        const int error = errno;
        if (grandchild != 0 && grandchild != -1)
            ::_exit(0);
        const ssize_t written = ::write(report[1], &error, sizeof error);
        static_cast<void>(written);
        ::_exit(127);
    }
    ::close(report[1]);
    if (child == -1) {
        ::close(report[0]);
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    int error = 0;
    ssize_t count = 0;
    do
        count = ::read(report[0], &error, sizeof error);
    while (count == -1 && errno == EINTR);
    ::close(report[0]);
    return count == 0;
}

namespace {

// Runs the program to its end; false when it could not be started, crashed or did not end in time.
bool runToEnd(QProcess& process, const QString& program, const QStringList& arguments, int timeoutMsecs)
{
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMsecs))
        return false;
    if (!process.waitForFinished(timeoutMsecs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit;
}

} // namespace

int CommandRunner::run(const QString& program, const QStringList& arguments, int timeoutMsecs)
{
    QProcess process;
    return runToEnd(process, program, arguments, timeoutMsecs) ? process.exitCode() : -1;
}

QByteArray CommandRunner::readOutput(const QString& program, const QStringList& arguments, int timeoutMsecs)
{
    QProcess process;
    return runToEnd(process, program, arguments, timeoutMsecs) ? process.readAllStandardOutput() : QByteArray();
}

void CommandRunner::start(QProcess* process, const QString& program, const QStringList& arguments)
{
    process->start(program, arguments, QIODevice::ReadWrite);
}
