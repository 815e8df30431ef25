/*
 * Answers each question about the board from a replaceable setting or, where none is set, from the
 * real object. The settings live in globals and function-local statics, so they are shared by the
 * whole process and a setter affects all later calls. Only the edge waiter's pointer is atomic.
 */
#include "core/PlatformLayer.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "core/CommandRunner.h"
#include "core/GpioInterrupt.h"
#include "core/StandardErrorWriter.h"

namespace {
QString& root()
{
    static QString folder = QStringLiteral("/");
    return folder;
}

CommandRunner* replacedRunner = nullptr;
QAtomicPointer<GpioEdgeWaiter> replacedWaiter;

PlatformLayer::ProcessExit& replacedExit()
{
    static PlatformLayer::ProcessExit exit;
    return exit;
}

QString& buzzerLine()
{
    static QString number = QStringLiteral("152");
    return number;
}
}

QString PlatformLayer::rootFolder()
{
    return root();
}

void PlatformLayer::setRootFolder(const QString& folder)
{
    root() = folder.isEmpty() ? QStringLiteral("/") : folder;
}

QString PlatformLayer::path(const QString& boardPath)
{
    // With the root "/" the join of "/etc/mtab" gives "//etc/mtab", which cleanPath reduces to
    // "/etc/mtab".
    const QString joined = QDir::cleanPath(root() + QLatin1Char('/') + boardPath);
    // cleanPath drops a trailing "/", which folder paths of the board keep.
    return boardPath.endsWith(QLatin1Char('/')) && !joined.endsWith(QLatin1Char('/')) ? joined + QLatin1Char('/')
                                                                                       : joined;
}

QString PlatformLayer::logsFolder()
{
    const QString named = qEnvironmentVariable("ECHO_LOGS_FOLDER");
    return named.isEmpty() ? QCoreApplication::applicationDirPath() : named;
}

CommandRunner* PlatformLayer::commandRunner()
{
    static CommandRunner realRunner;
    return replacedRunner ? replacedRunner : &realRunner;
}

void PlatformLayer::setCommandRunner(CommandRunner* runner)
{
    replacedRunner = runner;
}

void PlatformLayer::exitProcess(int status)
{
    if (replacedExit()) {
        // A replaced exit takes over everything: neither the queued lines nor standard output are
        // flushed here.
        replacedExit()(status);
        return;
    }
    // Must come before _Exit, which runs no destructors and no atexit handlers.
    StandardErrorWriter::finish();
    // A thread blocked in a write to standard output holds its lock: the exit does not wait for it.
    if (::ftrylockfile(stdout) == 0) {
        // _Exit need not flush stdio buffers, so buffered output would be lost without this.
        std::fflush(stdout);
        ::funlockfile(stdout);
    }
    std::_Exit(status);
}

void PlatformLayer::setProcessExit(const ProcessExit& exit)
{
    replacedExit() = exit;
}

QString PlatformLayer::buzzerLineNumber()
{
    return buzzerLine();
}

void PlatformLayer::setBuzzerLineNumber(const QString& number)
{
    buzzerLine() = number;
}

GpioEdgeWaiter* PlatformLayer::edgeWaiter()
{
    static GpioEdgeWaiter realWaiter;
    // The acquire pairs with the release in setEdgeWaiter(): a thread that sees a new pointer also
    // sees what was written to the object before it was set.
    GpioEdgeWaiter* waiter = replacedWaiter.loadAcquire();
    return waiter ? waiter : &realWaiter;
}

void PlatformLayer::setEdgeWaiter(GpioEdgeWaiter* waiter)
{
    replacedWaiter.storeRelease(waiter);
}
