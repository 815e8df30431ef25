#ifndef SPAWNEDPROCESS_H
#define SPAWNEDPROCESS_H

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// A program run as a child that shares the unit's memory until its exec, as posix_spawn starts one, where
// QProcess forks. A fork marks every written page of the unit copy-on-write, and the unit then takes a fault at
// its first write to each page for long after: its echogram rings are written a column at a time, over hours.
// The child gets /dev/null as its input and one pipe for its output and errors together, read as they come; no
// shell reads the program or its arguments, and the program is a path (no search in PATH). The states, exit
// statuses and errors are QProcess's, and are reported as QProcess reports them: a start that fails sets
// errorString() to the system's reason ("Too many open files", "Exec format error", ...) and emits
// errorOccurred(FailedToStart) before start() returns; a run's end emits finished() with the exit code, or with
// the signal's number and CrashExit for a run ended by a signal.
class SpawnedProcess : public QObject
{
    Q_OBJECT
public:
    explicit SpawnedProcess(QObject* parent = nullptr);
    // A run still going is killed and waited for.
    ~SpawnedProcess() override;

    // The largest file, in bytes, the program may write (its RLIMIT_FSIZE); none when negative, the default.
    void setFileSizeLimit(qint64 bytes) { fileSizeLimit = bytes; }
    void start(const QString& program, const QStringList& arguments);
    QProcess::ProcessState state() const;
    QString errorString() const { return error; }
    // What the program wrote since the last call.
    QByteArray readAll();
    // Ends the run with SIGKILL; finished() follows.
    void kill();
    // Waits at most msecs for output to read; true when there is some.
    bool waitForReadyRead(int msecs = 30000);
    // Waits at most msecs for the run's end; true when it ended here (finished() was emitted).
    bool waitForFinished(int msecs = 30000);

signals:
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void errorOccurred(QProcess::ProcessError error);

private:
    void failToStart(int errorNumber);
    void readOutput();
    // Takes the ended child's status, if it has ended; true when it had, and finished() was emitted.
    bool reapIfEnded();
    void closeRun();

    qint64 fileSizeLimit = -1;
    pid_t child = -1;
    int outputFd = -1;
    int exitFd = -1;
    QSocketNotifier* outputNotifier = nullptr;
    QSocketNotifier* exitNotifier = nullptr;
    QByteArray output;
    QString error;
};

#endif // SPAWNEDPROCESS_H
