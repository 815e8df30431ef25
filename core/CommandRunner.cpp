#include "core/CommandRunner.h"

#include <QProcess>

CommandRunner::~CommandRunner() = default;

bool CommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

int CommandRunner::run(const QString& program, const QStringList& arguments, int timeoutMsecs)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMsecs))
        return -1;
    if (!process.waitForFinished(timeoutMsecs)) {
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void CommandRunner::start(QProcess* process, const QString& program, const QStringList& arguments)
{
    process->start(program, arguments, QIODevice::ReadWrite);
}
