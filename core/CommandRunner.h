#ifndef COMMANDRUNNER_H
#define COMMANDRUNNER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

class QProcess;

// Starts programs of the board. A program and its arguments are passed as they are: no shell ever reads
// them, so no text can turn into a further command.
class CommandRunner
{
public:
    virtual ~CommandRunner();

    // Starts the program in the background, in a session of its own, as QProcess::startDetached does but with
    // SIGPIPE at its default action; false when it could not be started. A program without "/" is looked
    // for in PATH.
    virtual bool startDetached(const QString& program, const QStringList& arguments);
    // Runs the program and waits at most timeoutMsecs for it; its exit code, or -1 when it could not be
    // started, crashed or did not end in time (it is then killed).
    virtual int run(const QString& program, const QStringList& arguments, int timeoutMsecs);
    // Starts the program in read-write mode as the given process, whose finished() reports its end and whose
    // errorOccurred(QProcess::FailedToStart) a failed start; the caller connects both before the call.
    virtual void start(QProcess* process, const QString& program, const QStringList& arguments);
    // Runs the program like run() and returns what it wrote to its standard output; empty when it could
    // not be started, crashed or did not end in time.
    virtual QByteArray readOutput(const QString& program, const QStringList& arguments, int timeoutMsecs);
};

#endif // COMMANDRUNNER_H
