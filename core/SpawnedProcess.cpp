#include "core/SpawnedProcess.h"

#include "core/ProgramCommandLine.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the child needs between vfork and exec, all made before: the child shares the unit's memory and may
// only make system calls. It makes them directly, not through the C library's wrappers, which a sanitizer's
// runtime may replace by functions that keep state of their own.
struct ChildSetup {
    const char* file = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    int input = -1;
    int output = -1;
    int report = -1;
    bool limitFileSize = false;
    struct rlimit fileSize = {};
    const sigset_t* mask = nullptr;
};

// The kernel's own layout of a signal's action.
struct KernelSigaction {
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    unsigned long mask;
};

void putOnDescriptor(int from, int to)
{
    if (from == to)
        syscall(SYS_fcntl, to, F_SETFD, 0);
    else
        syscall(SYS_dup3, from, to, 0);
}

[[noreturn]] void runChild(const ChildSetup& setup)
{
    // A handler of the unit's would run on the unit's memory: each goes back to the default, as exec would
    // take it there anyway. An ignored signal stays ignored, but for SIGPIPE, as QProcess starts programs.
    for (int signal = 1; signal < 65; ++signal) {
        if (signal == SIGKILL || signal == SIGSTOP)
            continue;
        KernelSigaction current = {};
        if (syscall(SYS_rt_sigaction, signal, nullptr, &current, sizeof current.mask) != 0)
            continue;
        if (current.handler == SIG_DFL || (current.handler == SIG_IGN && signal != SIGPIPE))
            continue;
        KernelSigaction byDefault = {};
        byDefault.handler = SIG_DFL;
        syscall(SYS_rt_sigaction, signal, &byDefault, nullptr, sizeof byDefault.mask);
    }
    if (setup.limitFileSize)
        syscall(SYS_prlimit64, 0, RLIMIT_FSIZE, &setup.fileSize, nullptr);
    putOnDescriptor(setup.input, STDIN_FILENO);
    putOnDescriptor(setup.output, STDOUT_FILENO);
    putOnDescriptor(setup.output, STDERR_FILENO);
    syscall(SYS_rt_sigprocmask, SIG_SETMASK, setup.mask, nullptr, sizeof(unsigned long));
    syscall(SYS_execve, setup.file, setup.argv, setup.envp);
    const int error = errno;
    syscall(SYS_write, setup.report, &error, sizeof error);
    syscall(SYS_exit, 127);
    __builtin_unreachable();
}

void closeDescriptor(int& descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

} // namespace

SpawnedProcess::SpawnedProcess(QObject* parent)
    : QObject(parent)
{
    // The signals' arguments pass queued connections and signal spies, as QProcess's do.
    qRegisterMetaType<QProcess::ExitStatus>();
    qRegisterMetaType<QProcess::ProcessError>();
}

SpawnedProcess::~SpawnedProcess()
{
    if (child > 0) {
        ::kill(child, SIGKILL);
        siginfo_t info = {};
        while (::waitid(P_PID, id_t(child), &info, WEXITED) == -1 && errno == EINTR) {
        }
    }
    closeRun();
}

QProcess::ProcessState SpawnedProcess::state() const
{
    return child > 0 ? QProcess::Running : QProcess::NotRunning;
}

void SpawnedProcess::start(const QString& program, const QStringList& arguments)
{
    if (child > 0) {
        qWarning("SpawnedProcess::start: the program is already running");
        return;
    }
    output.clear();
    error.clear();

    const ProgramCommandLine commandLine(program, arguments);

    int outputPipe[2] = {-1, -1};
    int reportPipe[2] = {-1, -1};
    int input = -1;
    const auto closeAll = [&] {
        closeDescriptor(outputPipe[0]);
        closeDescriptor(outputPipe[1]);
        closeDescriptor(reportPipe[0]);
        closeDescriptor(reportPipe[1]);
        closeDescriptor(input);
    };
    if (::pipe2(outputPipe, O_CLOEXEC) != 0 || ::pipe2(reportPipe, O_CLOEXEC) != 0) {
        const int reason = errno;
        closeAll();
        failToStart(reason);
        return;
    }
    input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // A program started with its standard descriptors closed hands their numbers out: the child's own descriptors
    // go above them, so that putting one on 0, 1 or 2 overwrites none of the others.
    const auto aboveStandard = [](int& descriptor) {
        if (descriptor < 0 || descriptor > STDERR_FILENO)
            return descriptor >= 0;
        const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(descriptor);
        descriptor = moved;
        return moved >= 0;
    };
    if (input < 0 || !aboveStandard(input) || !aboveStandard(outputPipe[1]) || !aboveStandard(reportPipe[1])) {
        const int reason = errno;
        closeAll();
        failToStart(reason);
        return;
    }

    ChildSetup setup;
    setup.file = commandLine.program();
    setup.argv = commandLine.argv();
    setup.envp = environ;
    setup.input = input;
    setup.output = outputPipe[1];
    setup.report = reportPipe[1];
    if (fileSizeLimit >= 0) {
        setup.limitFileSize = true;
        setup.fileSize.rlim_cur = rlim_t(fileSizeLimit);
        setup.fileSize.rlim_max = rlim_t(fileSizeLimit);
    }
    // No signal reaches the child before it has put the default actions back.
    sigset_t all;
    sigset_t saved;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &saved);
    setup.mask = &saved;
    const pid_t started = ::vfork();
    if (started == 0)
        runChild(setup);
    const int forkError = errno;
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);

    closeDescriptor(outputPipe[1]);
    closeDescriptor(reportPipe[1]);
    closeDescriptor(input);
    if (started < 0) {
        closeAll();
        failToStart(forkError);
        return;
    }
    // The child has run its program or ended by now: the report's pipe holds the reason it could not, or
    // nothing, closed by the exec.
    int execError = 0;
    ssize_t count = 0;
    do
        count = ::read(reportPipe[0], &execError, sizeof execError);
    while (count == -1 && errno == EINTR);
    closeDescriptor(reportPipe[0]);
    int runFd = -1;
    if (count == ssize_t(sizeof execError)) {
        siginfo_t info = {};
        while (::waitid(P_PID, id_t(started), &info, WEXITED) == -1 && errno == EINTR) {
        }
    } else {
        runFd = int(syscall(SYS_pidfd_open, started, 0));
        if (runFd < 0) {
            execError = errno;
            ::kill(started, SIGKILL);
            siginfo_t info = {};
            while (::waitid(P_PID, id_t(started), &info, WEXITED) == -1 && errno == EINTR) {
            }
        }
    }
    if (runFd < 0) {
        closeAll();
        failToStart(execError);
        return;
    }

    child = started;
    exitFd = runFd;
    ::fcntl(exitFd, F_SETFD, FD_CLOEXEC);
    outputFd = outputPipe[0];
    ::fcntl(outputFd, F_SETFL, ::fcntl(outputFd, F_GETFL) | O_NONBLOCK);
    outputNotifier = new QSocketNotifier(outputFd, QSocketNotifier::Read, this);
    connect(outputNotifier, &QSocketNotifier::activated, this, &SpawnedProcess::readOutput);
    exitNotifier = new QSocketNotifier(exitFd, QSocketNotifier::Read, this);
    connect(exitNotifier, &QSocketNotifier::activated, this, &SpawnedProcess::reapIfEnded);
}

void SpawnedProcess::failToStart(int errorNumber)
{
    error = QString::fromLocal8Bit(std::strerror(errorNumber));
    emit errorOccurred(QProcess::FailedToStart);
}

void SpawnedProcess::readOutput()
{
    if (outputFd < 0)
        return;
    char chunk[4096];
    for (;;) {
        const ssize_t count = ::read(outputFd, chunk, sizeof chunk);
        if (count > 0) {
            output.append(chunk, int(count));
            continue;
        }
        if (count == -1 && errno == EINTR)
            continue;
        if (count == 0) {
            // Everything is read: the notifier may be the caller, and goes once control has returned.
            outputNotifier->setEnabled(false);
            outputNotifier->deleteLater();
            outputNotifier = nullptr;
            closeDescriptor(outputFd);
        }
        return;
    }
}

QByteArray SpawnedProcess::readAll()
{
    readOutput();
    QByteArray taken;
    taken.swap(output);
    return taken;
}

bool SpawnedProcess::reapIfEnded()
{
    if (child <= 0)
        return false;
    siginfo_t info = {};
    int result = 0;
    do
        result = ::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG);
    while (result == -1 && errno == EINTR);
    if (result == -1 || info.si_pid == 0)
        return false;
    readOutput();
    closeRun();
    const bool exited = info.si_code == CLD_EXITED;
    emit finished(info.si_status, exited ? QProcess::NormalExit : QProcess::CrashExit);
    return true;
}

void SpawnedProcess::kill()
{
    if (child > 0)
        ::kill(child, SIGKILL);
}

bool SpawnedProcess::waitForReadyRead(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    while (output.isEmpty() && outputFd >= 0) {
        pollfd watched = {outputFd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, int(deadline.remainingTime()));
        if (ready == -1 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        readOutput();
    }
    return !output.isEmpty();
}

bool SpawnedProcess::waitForFinished(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    while (child > 0) {
        pollfd watched[2] = {{exitFd, POLLIN, 0}, {outputFd, POLLIN, 0}};
        const int ready = ::poll(watched, outputFd >= 0 ? 2 : 1, int(deadline.remainingTime()));
        if (ready == -1 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        if (watched[1].revents)
            readOutput();
        if (watched[0].revents && reapIfEnded())
            return true;
    }
    return false;
}

void SpawnedProcess::closeRun()
{
    // The exit's notifier may be the caller: both go once control has returned.
    for (QSocketNotifier* notifier : {outputNotifier, exitNotifier}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    outputNotifier = nullptr;
    exitNotifier = nullptr;
    closeDescriptor(outputFd);
    closeDescriptor(exitFd);
    child = -1;
}
