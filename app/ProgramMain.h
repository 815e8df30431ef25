#ifndef PROGRAMMAIN_H
#define PROGRAMMAIN_H

#include <functional>
#include <memory>

class CentralBaseClass;

// The program from its start to its end: creates the application and the central object, reads the command
// line (which chooses the network interface and builds the system, or shows the chooser), writes
// "Main total: " with the milliseconds since the start and runs the event loop; then destroys the central
// object and the application. SIGTERM and SIGINT end the event loop as a quit does (TerminationSignals).
// Returns the event loop's exit code; a character string thrown on the way is written to the debug stream and
// gives 0.
int runProgram(int argc, char** argv, const std::function<std::unique_ptr<CentralBaseClass>()>& createSystem);

#endif // PROGRAMMAIN_H
