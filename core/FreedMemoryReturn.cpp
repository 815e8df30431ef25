/*
 * Hands the limits to glibc's mallopt and the clean-up to malloc_trim, which both return 1 for
 * success; without that allocator each function is compiled to return false.
 */
#include "core/FreedMemoryReturn.h"

// Any header of the C library says which library it is.
#include <cstdlib>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define ECHO_C_LIBRARY_ALLOCATOR 1
#endif

bool FreedMemoryReturn::mapLargeBlocks()
{
#if defined(ECHO_C_LIBRARY_ALLOCATOR)
    return mallopt(M_MMAP_THRESHOLD, mappedBytes) == 1;
#else
    return false;
#endif
}

bool FreedMemoryReturn::trim()
{
#if defined(ECHO_C_LIBRARY_ALLOCATOR)
    // A pad of 0 keeps no spare room at the heap's top.
    return malloc_trim(0) == 1;
#else
    return false;
#endif
}

bool FreedMemoryReturn::boundArenas()
{
#if defined(ECHO_C_LIBRARY_ALLOCATOR)
    return mallopt(M_ARENA_MAX, arenas) == 1;
#else
    return false;
#endif
}
