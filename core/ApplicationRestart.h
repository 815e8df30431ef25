#ifndef APPLICATIONRESTART_H
#define APPLICATIONRESTART_H

#include <QString>

// The human-readable name of the network interface the program works on; empty until start-up sets it.
QString& globalNetworkInterfaceName();

// Starts a new instance of the program on the interface, with a loading notice, and ends this one:
//   "<program>" spec-net-interface "<interface>" load-msg "Restarting application with new system type..."
// Ends with status 0, or with status 1 when the new instance could not be started.
void restartApplicationWithNewSystemType(const QString& interfaceName);

// 2 when the first word of the system-type settings file holds "EmlVp1SelectedSystemType=2" (any case),
// otherwise 1.
int readSelectedSystemType();

#endif // APPLICATIONRESTART_H
