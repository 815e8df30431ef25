#ifndef ALTERNATESIGNALSTACK_H
#define ALTERNATESIGNALSTACK_H

// An alternate stack on which a thread takes signals whose action asks for one (SA_ONSTACK), so that a handler
// still runs when the thread's own stack has overflowed. Mapped, not allocated, of `bytes`; a thread that has
// one at least that large already (set by whoever started it) keeps it.
class AlternateSignalStack
{
public:
    static constexpr int bytes = 256 * 1024;

    // For the rest of the process: the main thread's, never given back (a sanitizer that unmaps a thread's
    // alternate stack as the thread ends may unmap it).
    static void installForGood();
    // For a thread that ends before the process does: added as it starts, taken back before it ends, when the
    // one it had before (a sanitizer's, or none) comes back.
    static void addThreadStack();
    static void removeThreadStack();
};

#endif // ALTERNATESIGNALSTACK_H
