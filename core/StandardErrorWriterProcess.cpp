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
    if (::dup2(STDOUT_FILENO, STDERR_FILENO) < 0)
        ::_exit(1);
    // The lines given so far, those of later endings included, are read as they come; the writer ends once it
    // has written all it was given.
    char buffer[2 * StandardErrorChunks::chunkBytes];
    std::size_t held = 0;
    quint64 read = 0;
    quint64 written = 0;
    for (;;) {
        while (held < sizeof buffer) {
            const quint64 given = StandardErrorHandOver::linesGiven(STDIN_FILENO);
            if (read >= given)
                break;
            const std::size_t wanted = std::size_t(qMin<quint64>(sizeof buffer - held, given - read));
            const ssize_t count =
                ::pread(STDIN_FILENO, buffer + held, wanted, off_t(StandardErrorHandOver::linesOffset + read));
            if (count > 0) {
                held += std::size_t(count);
                read += quint64(count);
            } else if (count == 0 || errno != EINTR) {
                StandardErrorHandOver::takeNoMore(STDIN_FILENO);
                ::_exit(1);
            }
        }
        if (held == 0) {
            if (StandardErrorHandOver::endIfAllWritten(STDIN_FILENO, written))
                ::_exit(0);
            continue;
        }
        const std::size_t size = StandardErrorChunks::chunkSize(buffer, held);
        if (!StandardErrorChunks::writeAll(STDOUT_FILENO, buffer, size)) {
            StandardErrorHandOver::takeNoMore(STDIN_FILENO);
            ::_exit(1);
        }
        written += size;
        std::memmove(buffer, buffer + size, held - size);
        held -= size;
        StandardErrorHandOver::wroteLines(STDIN_FILENO, written);
    }
}
