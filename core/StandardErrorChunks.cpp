/*
 * Sizes the next write to end at a line feed where possible, and carries a write through partial
 * writes, interruptions and a full non-blocking descriptor.
 */
#include "core/StandardErrorChunks.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

std::size_t StandardErrorChunks::chunkSize(const char* data, std::size_t size)
{
    if (size <= std::size_t(chunkBytes))
        return size;
    // Searches backwards: if the last line feed within the chunk is at index 3999, the size is
    // 4000, line feed included.
    const void* lineEnd = ::memrchr(data, '\n', std::size_t(chunkBytes));
    return lineEnd ? std::size_t(static_cast<const char*>(lineEnd) - data) + 1 : std::size_t(chunkBytes);
}

bool StandardErrorChunks::writeAll(int descriptor, const char* data, std::size_t size,
                                   const std::function<void(std::size_t)>& wrote)
{
    while (size > 0) {
        const ssize_t count = ::write(descriptor, data, size);
        if (count > 0) {
            data += count;
            size -= std::size_t(count);
            if (wrote)
                wrote(std::size_t(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Standard error may have been opened non-blocking by whoever handed it over.
            pollfd ready = {descriptor, POLLOUT, 0};
            // Waits without a time limit; an interrupted wait just leads to another write attempt.
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
                return false;
            continue;
        }
        return false;
    }
    return true;
}
