#ifndef OUTOFMEMORY_H
#define OUTOFMEMORY_H

#include <QByteArray>

// Ends the program when an allocation fails for good, instead of an abort that loses the lines still queued
// for standard error. Two ways lead here: the C++ allocation (operator new) calls the handler installed here
// when the allocator has nothing left; Qt's containers throw std::bad_alloc, which nothing catches, and the
// process's std::terminate comes here with it. Either way on the thread whose allocation failed, with one line
//   Out of memory on <where>; the program ends with code <exitCode>
// where <where> is "the main thread" or "thread "<name>"" (the name the thread was given, as far as the C
// library keeps it: 15 characters). Then the queued lines are handed over as at any ending
// (PlatformLayer::exitProcess) and the process ends with exitCode: nothing held back is written and no
// destructor runs, as both would allocate.
//
// What the ending may still do: reserveBytes of address space, mapped at install() and never touched, are given
// back first, for the line, the hand-over and its writer's start. A line that cannot be queued even then is
// written straight to standard error. A second thread that runs out meanwhile waits for the first's ending. An
// ending that does not end within endingLimitSeconds (its thread ran out inside an append to the queue for
// standard error, whose lock the ending takes again) is ended by the kernel's SIGALRM. An exception of another
// type takes the terminate handler that was there before (the C++ library's: its line, then SIGABRT).
class OutOfMemory
{
public:
    static constexpr int exitCode = 4;
    static constexpr int reserveBytes = 1024 * 1024;
    static constexpr unsigned endingLimitSeconds = 30;

    // Keeps the reserve and installs both handlers; once, early in the program, before its threads.
    static void install();
    // The line above for the calling thread, with its line feed.
    static QByteArray line();
};

#endif // OUTOFMEMORY_H
