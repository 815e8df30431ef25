#ifndef KILLOTHERINSTANCES_H
#define KILLOTHERINSTANCES_H

// Ends every other running copy of this program: asks "pidof" for the processes named like the application
// and kills each listed process id other than this process's own, through the platform layer's command
// runner. Only whole numbers from the listing are used, each as one argument of "kill"; no text of the
// listing ever becomes part of a command line. Not called by the program as it is configured.
void killOtherInstances();

#endif // KILLOTHERINSTANCES_H
