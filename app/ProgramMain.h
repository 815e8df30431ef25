#ifndef PROGRAMMAIN_H
#define PROGRAMMAIN_H

#include <functional>
#include <memory>

class CentralBaseClass;

// What a start returns when another instance runs in its working folder.
constexpr int secondInstanceExitCode = 1;

// The program from its start to its end: keeps large blocks outside the heap and gives the free pages of the heaps
// back every minute (FreedMemoryReturn), creates the application and the central object, reads the command line
// (which chooses the network interface and builds the system, or shows the chooser), writes "Main total: " with the
// milliseconds since the start and runs the event loop; then destroys the central object, waits (at most
// ProgramEnding::poolWaitMs) for the work on the global thread pool while the signal handling and the debug-line
// filter are still in place, and destroys the application. SIGTERM, SIGINT and SIGHUP end the event loop as a quit
// does (TerminationSignals), and further ones are ignored until the process has ended; SIGPIPE and SIGXFSZ are ignored, so a
// write to a pipe without reader, or beyond the file-size limit, fails instead of ending the program. Qt's own options that the application takes
// from the command line are recorded for a restart (globalQtOptions). Every line goes to standard error through
// StandardErrorWriter, installed first, which writes what is queued as the process exits. Returns the event loop's
// exit code; a character string thrown on the way (also from a slot while the loop runs) is written to the debug
// stream and gives 0, once what is held back is written (ProgramEnding::writeHeldBack) as on a quit. Work left on
// the pool after the wait ends the process at once with that code.
// Before the application is created the working folder is locked (WorkingFolderLock), waiting at most
// WorkingFolderLock::waitMs for an instance that holds it; when it still holds it, one line names that instance
// and runProgram returns secondInstanceExitCode, having opened no socket and written no file.
int runProgram(int argc, char** argv, const std::function<std::unique_ptr<CentralBaseClass>()>& createSystem);

// Opens "/dev/null" on each of the descriptors of standard input, output and error that the process was started
// without (a launcher or start script that closed them): the program's first act, before anything opens a
// descriptor that would otherwise take their place and receive what is written to standard output or error.
void openClosedStandardDescriptors();

#endif // PROGRAMMAIN_H
