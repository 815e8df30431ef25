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
// written straight to standard error. A second thread that runs out meanwhile waits for the first's ending; the
// ending's own thread that runs out again ends the process at once with that line. The ending never waits for a
// lock its own thread holds: the queue for standard error allocates nothing under its lock, and an ending on a
// thread that holds it writes the queued lines straight away (StandardErrorWriter::finish). An ending that still
// does not end within endingLimitSeconds is ended by the kernel's SIGALRM. An exception of another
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
