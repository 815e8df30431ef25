#include "core/StandardErrorWriterProcess.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "core/StandardErrorChunks.h"
#include "core/StandardErrorHandOver.h"
#include "core/StandardErrorWriter.h"

void StandardErrorWriterProcess::runIfAsked(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], StandardErrorWriter::handOverArgument) != 0)
        return;
    // The ending that stopped waiting keeps the lines.
    if (!StandardErrorHandOver::takeOver(STDIN_FILENO, STDERR_FILENO))
        ::_exit(0);
    // Standard error is the ending's pipe until the word is given, then the same as standard output: nothing
    // written afterwards reaches that pipe.
    if (::dup2(STDOUT_FILENO, STDERR_FILENO) < 0 || ::lseek(STDIN_FILENO, StandardErrorHandOver::linesOffset, SEEK_SET) < 0)
        ::_exit(1);
    char buffer[2 * StandardErrorChunks::chunkBytes];
    std::size_t held = 0;
    bool end = false;
    while (!end || held > 0) {
        while (!end && held < sizeof buffer) {
            const ssize_t count = ::read(STDIN_FILENO, buffer + held, sizeof buffer - held);
            if (count > 0)
                held += std::size_t(count);
            else if (count == 0)
                end = true;
            else if (errno != EINTR)
                ::_exit(1);
        }
        const std::size_t size = StandardErrorChunks::chunkSize(buffer, held);
        if (!StandardErrorChunks::writeAll(STDOUT_FILENO, buffer, size))
            ::_exit(1);
        std::memmove(buffer, buffer + size, held - size);
        held -= size;
    }
    ::_exit(0);
}
