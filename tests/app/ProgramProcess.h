#ifndef PROGRAMPROCESS_H
#define PROGRAMPROCESS_H

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

// A program started by a test that ends with the test: the kernel kills it when the test process dies, also
// when the test is aborted (a function's timeout) or killed and its clean-up never runs. The test runner of the
// multicast tests ends whatever is left in its namespace besides (tests/run_in_netns.sh).
class ProgramProcess : public QProcess
{
protected:
    // In the child, between fork and exec.
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test died before the line above: its child was handed to another parent already.
        if (::getppid() != parentId)
            ::_exit(127);
    }

private:
    const pid_t parentId = ::getpid();
};

// The program under resource limits, as a service manager or a shell (`ulimit`) may start it: each limit, soft and
// hard alike, set in the child before the program runs.
class ProgramUnderLimits : public ProgramProcess
{
public:
    explicit ProgramUnderLimits(std::vector<std::pair<int, rlim_t>> limits)
        : limits(std::move(limits))
    {
    }

protected:
    void setupChildProcess() override
    {
        ProgramProcess::setupChildProcess();
        for (const auto& limit : limits) {
            const rlimit value = {limit.second, limit.second};
            ::setrlimit(limit.first, &value);
        }
    }

private:
    const std::vector<std::pair<int, rlim_t>> limits;
};

#endif // PROGRAMPROCESS_H
