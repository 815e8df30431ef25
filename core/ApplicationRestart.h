#ifndef APPLICATIONRESTART_H
#define APPLICATIONRESTART_H

#include <QString>
#include <QStringList>

// The human-readable name of the network interface the program works on; empty until start-up sets it.
QString& globalNetworkInterfaceName();

// The window options the running instance was started with ("maximize-window", "frameless-window"); the
// start-up records them once the interface is chosen.
struct WindowOptions
{
    bool maximize = false;
    bool frameless = false;
};
WindowOptions& globalWindowOptions();

// Qt's own options the running instance was started with, each followed by its value where it takes one, in
// their order (as "-platform", "linuxfb:fb=/dev/fb0", "-reverse"); the start-up records what the application
// took from the command line.
QStringList& globalQtOptions();

// Starts a new instance of the program on the interface, with a loading notice and the window options and
// Qt's own options this instance was started with, and ends this one:
//   "<program>" spec-net-interface "<interface>" load-msg "Restarting application with new system type..."
//   [maximize-window] [frameless-window] [Qt's options]
// (the logged line puts an empty argument, or one with a blank, in double quotes).
// Before the new instance starts, what is held back is written (ProgramEnding::writeHeldBack: among it the
// files of the running print jobs, waited for at most ProgramEnding::printWaitMs) and the work on the thread
// pool is given at most ProgramEnding::poolWaitMs to finish. A termination signal that came in the
// meantime (TerminationSignals) ends the program with status 0 instead, without a new instance, writing
// "Restart dropped: ending on signal <number>". Ends with status 0, or with status 1 when the new instance
// could not be started.
void restartApplicationWithNewSystemType(const QString& interfaceName);

// 2 when the first word of the system-type settings file holds "EmlVp1SelectedSystemType=2" (any case),
// otherwise 1.
int readSelectedSystemType();

#endif // APPLICATIONRESTART_H
