#include "core/CommandRunner.h"

#include <QProcess>

CommandRunner::~CommandRunner() = default;

bool CommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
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
