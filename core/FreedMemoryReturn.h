#ifndef FREEDMEMORYRETURN_H
#define FREEDMEMORYRETURN_H

// Gives the memory the program has freed back to the system, where the C library's allocator would keep it
// resident and the unit's memory would grow over a voyage while the memory in use stays the same.
// - mapLargeBlocks(): a block of mappedBytes or more is mapped from the system on its own and unmapped when it
//   is freed. Left to itself, the C library raises that threshold to the largest mapped block freed so far (and
//   the heap's trim threshold to twice that): after the first echogram image of about a megabyte is freed,
//   every later image, PDF buffer and history file read is cut from the heap, and the holes they leave stay
//   resident. A fixed threshold ends that adjustment. Called once, before the application starts its threads.
// - trim(): gives back the free pages inside the heaps of every thread: small blocks freed between longer-lived
//   ones (the texts of a stored or restored setup, of a fetched history file, of the sentences) leave whole free
//   pages that the allocator otherwise keeps. The program calls it every trimIntervalMs.
// - boundArenas(): every thread that allocates would get a heap of its own (an arena), up to eight per processor,
//   each reserving 64 MB of address space for the few megabytes it holds: the unit's address space would be
//   ten times what it uses, and a limit on it (a service manager's) would be met long before its memory is.
//   Its threads share arenas arenas instead, the main heap one of them. Called once, before the program's
//   threads allocate.
// Where the allocator is not the C library's (a sanitizer's), all three do nothing and return false.
class FreedMemoryReturn
{
public:
    static constexpr int mappedBytes = 128 * 1024;
    static constexpr int trimIntervalMs = 60 * 1000;
    static constexpr int arenas = 2;

    // True when the allocator took the threshold.
    static bool mapLargeBlocks();
    // True when pages were given back.
    static bool trim();
    // True when the allocator took the bound.
    static bool boundArenas();
};

#endif // FREEDMEMORYRETURN_H
