#include "core/AlternateSignalStack.h"

#include <csignal>

#include <sys/mman.h>

namespace {
// The stack a thread was given and the one it had before.
thread_local void* threadStack = nullptr;
thread_local stack_t stackBefore = {};

// The mapping made and set, or null when the thread has one large enough already or none could be made; the
// stack it replaces goes to `before` when that is given.
void* install(stack_t* before)
{
    stack_t current = {};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)
        && current.ss_size >= size_t(AlternateSignalStack::bytes))
        return nullptr;
    void* const memory = ::mmap(nullptr, size_t(AlternateSignalStack::bytes), PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    stack_t ours = {};
    ours.ss_sp = memory;
    ours.ss_size = size_t(AlternateSignalStack::bytes);
    if (::sigaltstack(&ours, before) != 0) {
        ::munmap(memory, size_t(AlternateSignalStack::bytes));
        return nullptr;
    }
    return memory;
}
} // namespace

void AlternateSignalStack::installForGood()
{
    install(nullptr);
}

void AlternateSignalStack::addThreadStack()
{
    if (!threadStack)
        threadStack = install(&stackBefore);
}

void AlternateSignalStack::removeThreadStack()
{
    if (!threadStack)
        return;
    if (::sigaltstack(&stackBefore, nullptr) != 0) {
        stack_t none = {};
        none.ss_flags = SS_DISABLE;
        ::sigaltstack(&none, nullptr);
    }
    ::munmap(threadStack, size_t(AlternateSignalStack::bytes));
    threadStack = nullptr;
}
