#ifndef STANDARDERRORCHUNKS_H
#define STANDARDERRORCHUNKS_H

#include <climits>
#include <cstddef>
#include <functional>

// How lines go out to standard error, from the writer thread and from the writer an ending starts alike: in
// chunks that a pipe takes whole, each ending with a line where it can, written however long the descriptor
// takes.
class StandardErrorChunks
{
public:
    // A pipe takes a write of at most this many bytes whole or not at all: a write cut short by the end of the
    // process leaves no part of its chunk behind, and the chunks of another process writing to the same pipe
    // (the writer of what an ending handed over, the new instance after a restart) come between lines, not
    // inside one.
    static constexpr int chunkBytes = PIPE_BUF;

    // The start of `size` bytes that goes out in one write: at most a chunk, and when they do not all fit, up to
    // the last line end within it where there is one.
    static std::size_t chunkSize(const char* data, std::size_t size);

    // Writes everything, however long the descriptor takes, waiting on one opened non-blocking as well; false
    // when it refuses the bytes for good (a pipe whose reader has gone). Each write that took bytes is told to
    // `wrote`, if given.
    static bool writeAll(int descriptor, const char* data, std::size_t size,
                         const std::function<void(std::size_t)>& wrote = nullptr);
};

#endif // STANDARDERRORCHUNKS_H
