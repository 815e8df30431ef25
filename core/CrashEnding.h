#ifndef CRASHENDING_H
#define CRASHENDING_H

// Ends the program on a fault of its own, SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT, with one line first:
//   Crashed on signal <n> (<name>) on <where>; the program ends by that signal
// where <where> is "the main thread" or "thread "<name>"" (the name the kernel keeps of the thread: its first 15
// characters). The line is written straight to standard error by one write, once standard error takes it within
// lineWaitMs, ahead of the lines still queued; those are then handed over as at any ending
// (StandardErrorWriter::finish), within handOverLimitSeconds; and the process ends by the same signal, through
// the action that was there before the handler (the default, or a sanitizer's handler), so that the core dump
// and the exit status stay as they were: a fault repeats where it happened, a signal sent is sent again.
//
// The handler runs on an alternate stack (AlternateSignalStack) of the thread that installed it and of every
// thread started through ThreadStart, so that a stack overflowing there is caught too; on another thread (the
// global pool's, the standard-error writer's) it runs on that thread's stack, and a stack overflow there ends
// the process by SIGSEGV without the line.
//
// The hand-over is not safe in a signal handler: it takes the lock of the queue and allocates, both of which the
// fault may have left taken (a crash inside an allocation or an append to the queue). It is bounded instead: a
// hand-over still running after handOverLimitSeconds is cut short by the kernel's SIGALRM, whose handler ends
// the process by the crash's signal all the same. A second fault during the ending ends it at once by that
// fault's signal; a thread that faults while another is ending waits for that ending.
class CrashEnding
{
public:
    static constexpr int lineWaitMs = 100;
    static constexpr unsigned handOverLimitSeconds = 2;

    // Installs the handler for the five signals and the alternate stack of the calling thread
    // (AlternateSignalStack); once, early in the program, on its main thread.
    static void install();
};

#endif // CRASHENDING_H
