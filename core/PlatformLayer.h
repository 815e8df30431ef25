#ifndef PLATFORMLAYER_H
#define PLATFORMLAYER_H

#include <QString>
#include <functional>

class CommandRunner;
class GpioEdgeWaiter;

// The one way the program reaches the board: every board path ("/sys/...", "/etc/...", "/dev/...",
// "/media/...", "/opt/...") is resolved below a root folder, programs are started through one command
// runner, and the process ends through one exit. The root is "/" and the runner and the exit are the real
// ones unless replaced (tests point them at a temporary folder and recorders).
class PlatformLayer
{
public:
    using ProcessExit = std::function<void(int status)>;

    static QString rootFolder();
    static void setRootFolder(const QString& folder);
    // The board path below the root folder: "/etc/mtab" with the root "/tmp/x" is "/tmp/x/etc/mtab".
    static QString path(const QString& boardPath);
    // The folder under which a unit without the board's storage keeps its logs, raw data and stored setups:
    // the folder the environment variable ECHO_LOGS_FOLDER names when it is set and not empty (the test runner
    // names each test's temporary folder), the program's own folder otherwise.
    static QString logsFolder();

    // Not owned; null restores the runner that starts real programs.
    static CommandRunner* commandRunner();
    static void setCommandRunner(CommandRunner* runner);

    // Ends the process at once with the status (no further events, no destructors), once the lines queued
    // for standard error are written or handed over (StandardErrorWriter::finish). A replaced exit may return;
    // callers then return too.
    static void exitProcess(int status);
    // An empty function restores the real exit.
    static void setProcessExit(const ProcessExit& exit);

    // The GPIO line that drives the buzzer: "152", the board's first line, unless set.
    static QString buzzerLineNumber();
    static void setBuzzerLineNumber(const QString& number);

    // What waits for edges on the GPIO value files. Not owned; null restores the one that polls them.
    static GpioEdgeWaiter* edgeWaiter();
    static void setEdgeWaiter(GpioEdgeWaiter* waiter);
};

#endif // PLATFORMLAYER_H
