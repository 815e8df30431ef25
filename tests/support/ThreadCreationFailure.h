#ifndef THREADCREATIONFAILURE_H
#define THREADCREATIONFAILURE_H

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

// Included by one file of a test program: the program's own pthread_create, which Qt's threads, the thread
// pool's and std::thread all go through, comes before the C library's (and the sanitizer's). Once failAfter(n)
// was called, n more threads are made and every creation after them fails with EAGAIN, as at the system's task
// limit, until stop().
namespace ThreadCreationFailure {
// Threads still made before the creations fail; negative while none fails.
inline std::atomic<int> madeBeforeFailure{-1};

inline void failAfter(int made)
{
    madeBeforeFailure.store(made);
}

inline void stop()
{
    madeBeforeFailure.store(-1);
}

// Clears the failure when the scope ends, also when a check in it fails.
struct Scope
{
    explicit Scope(int made) { failAfter(made); }
    ~Scope() { stop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};
} // namespace ThreadCreationFailure

extern "C" int pthread_create(pthread_t* __restrict thread, const pthread_attr_t* __restrict attributes,
                              void* (*routine)(void*), void* __restrict argument) noexcept
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    int left = ThreadCreationFailure::madeBeforeFailure.load();
    while (left >= 0) {
        if (left == 0)
            return EAGAIN;
        if (ThreadCreationFailure::madeBeforeFailure.compare_exchange_weak(left, left - 1))
            break;
    }
    return real(thread, attributes, routine, argument);
}

#endif // THREADCREATIONFAILURE_H
