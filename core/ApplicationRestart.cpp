#include "core/ApplicationRestart.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include "core/CommandRunner.h"
#include "core/MainThreadWatchdog.h"
#include "core/PlatformLayer.h"
#include "core/ProgramEnding.h"
#include "core/RegularFile.h"
#include "core/StandardErrorWriter.h"
#include "core/TerminationSignals.h"
#include "core/WorkingFolderLock.h"

namespace {
const QString loadingText = QStringLiteral("Restarting application with new system type...");

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// An argument as the logged command line shows it.
QString shown(const QString& argument)
{
    return argument.isEmpty() || argument.contains(QLatin1Char(' ')) ? quoted(argument) : argument;
}
}

QString& globalNetworkInterfaceName()
{
    static QString name;
    return name;
}

WindowOptions& globalWindowOptions()
{
    static WindowOptions options;
    return options;
}

QStringList& globalQtOptions()
{
    static QStringList options;
    return options;
}

void restartApplicationWithNewSystemType(const QString& interfaceName)
{
    // The main thread's kicks stop here.
    QElapsedTimer watched;
    watched.start();
    const QString program = QCoreApplication::applicationFilePath();
    // The command line is only written to the log; the program gets its arguments one by one, so an
    // interface name holding quotes or blanks stays one argument.
    // A unit started full screen comes back full screen, and on the display it was started on (a board's
    // "-platform linuxfb" or "-platform eglfs").
    QStringList startOptions;
    if (globalWindowOptions().maximize)
        startOptions << QStringLiteral("maximize-window");
    if (globalWindowOptions().frameless)
        startOptions << QStringLiteral("frameless-window");
    startOptions += globalQtOptions();
    QString commandLine = quoted(program) + QStringLiteral(" spec-net-interface ") + quoted(interfaceName)
        + QStringLiteral(" load-msg ") + quoted(loadingText);
    for (const QString& option : qAsConst(startOptions))
        commandLine += QLatin1Char(' ') + shown(option);
    qDebug().noquote() << "Restart command: " + commandLine;
    // The process ends below without its destructors: what is held back is written, and a stored setup or
    // a file on its way is given its time, before the new instance reads the files.
    static_assert(ProgramEnding::printWaitMs + RestartWaits::heldBackWritesMs + RestartWaits::leastPoolWaitMs
                          + RestartWaits::roomMs
                      <= MainThreadWatchdog::longestWaitMs,
                  "the restart waits inside the event loop: the main thread's watchdog would end it");
    ProgramEnding::writeHeldBack();
    const qint64 left = MainThreadWatchdog::longestWaitMs - RestartWaits::roomMs - watched.elapsed();
    ProgramEnding::waitForPool(int(qBound(qint64(0), left, qint64(ProgramEnding::poolWaitMs))));
    // The unit was told to end while it waited: it ends instead of starting again.
    if (const int signalNumber = TerminationSignals::arrived()) {
        qDebug().noquote() << QStringLiteral("Restart dropped: ending on signal %1").arg(signalNumber);
        // Further signals were only counted: the process goes without its exit handlers, which would say so.
        TerminationSignals::writeIgnoredCount();
        PlatformLayer::exitProcess(0);
        return;
    }
    const QStringList arguments = QStringList{QStringLiteral("spec-net-interface"), interfaceName,
                                              QStringLiteral("load-msg"), loadingText}
        + startOptions;
    // The exit's wait for standard error comes after the new instance has started, still watched, and the new
    // instance waits for the working folder's lock while this process is in it.
    static_assert(StandardErrorWriter::longestFinishMs <= RestartWaits::standardErrorShareMs
                      && RestartWaits::standardErrorShareMs < RestartWaits::roomMs,
                  "the exit's wait for standard error would take the room of the restart's other steps");
    static_assert(StandardErrorWriter::longestFinishMs < WorkingFolderLock::waitMs,
                  "the new instance would give up waiting for the working folder before this one has ended");
    if (!PlatformLayer::commandRunner()->startDetached(program, arguments)) {
        qDebug().noquote() << "Restart failed: " + commandLine;
        PlatformLayer::exitProcess(1);
        return;
    }
    PlatformLayer::exitProcess(0);
}

int readSelectedSystemType()
{
    RegularFile file(QStringLiteral("Setup_Files/") + QStringLiteral("EML_VP1_FULL_SYS_TYPE/")
               + QStringLiteral("CU_DisplaySysTypeSetup") + QStringLiteral(".txt"));
    if (file.open(QIODevice::ReadOnly) != RegularFile::Opening::Opened)
        return 1;
    QTextStream stream(&file.device());
    QString word;
    stream >> word;
    return word.contains(QStringLiteral("EmlVp1SelectedSystemType=2"), Qt::CaseInsensitive) ? 2 : 1;
}
