#ifndef PLATFORMRECORDERS_H
#define PLATFORMRECORDERS_H

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

#include "core/CommandRunner.h"
#include "core/PlatformLayer.h"

// Stand-ins for the platform layer's command runner and process exit, and a log of the debug lines.

struct RecordedCommand
{
    bool detached;
    QString program;
    QStringList arguments;
};

class RecordingCommandRunner : public CommandRunner
{
public:
    RecordingCommandRunner() { PlatformLayer::setCommandRunner(this); }
    ~RecordingCommandRunner() override { PlatformLayer::setCommandRunner(nullptr); }

    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        commands.append({true, program, arguments});
        return startSucceeds;
    }
    int run(const QString& program, const QStringList& arguments, int) override
    {
        commands.append({false, program, arguments});
        return 0;
    }
    // Nothing is started: the test makes the process report its end or a failed start.
    void start(QProcess* process, const QString& program, const QStringList& arguments) override
    {
        started.append({false, program, arguments});
        processes.append(process);
    }

    QList<RecordedCommand> commands;
    QList<RecordedCommand> started;
    QList<QPointer<QProcess>> processes;

    // Recorded like run(); answers with the output set for the program (empty when none is set).
    QByteArray readOutput(const QString& program, const QStringList& arguments, int) override
    {
        commands.append({false, program, arguments});
        return outputs.value(program);
    }

    QMap<QString, QByteArray> outputs;
    bool startSucceeds = true;
};

// Records as above and calls back when the new instance is started.
class StartWatcher : public RecordingCommandRunner
{
public:
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        atStart();
        return RecordingCommandRunner::startDetached(program, arguments);
    }
    std::function<void()> atStart;
};

// Records the exit statuses instead of ending the process.
class ExitRecorder
{
public:
    ExitRecorder()
    {
        PlatformLayer::setProcessExit([this](int status) {
            QMutexLocker lock(&mutex);
            statuses.append(status);
        });
    }
    ~ExitRecorder() { PlatformLayer::setProcessExit({}); }

    QList<int> recorded()
    {
        QMutexLocker lock(&mutex);
        return statuses;
    }

private:
    QMutex mutex;
    QList<int> statuses;
};

// Every debug line written while it exists (messages still reach the test framework).
class DebugLog
{
public:
    DebugLog()
    {
        current = this;
        previous = qInstallMessageHandler(&DebugLog::handle);
    }
    ~DebugLog()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }

    QStringList lines()
    {
        QMutexLocker lock(&mutex);
        return recorded;
    }
    int count(const QString& line) { return lines().count(line); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (current) {
            QMutexLocker lock(&current->mutex);
            current->recorded.append(message);
        }
        if (current && current->previous)
            current->previous(type, context, message);
    }

    static inline DebugLog* current = nullptr;
    QtMessageHandler previous = nullptr;
    QMutex mutex;
    QStringList recorded;
};

#endif // PLATFORMRECORDERS_H
