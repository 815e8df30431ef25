#ifndef STANDARDERRORHANDOVER_H
#define STANDARDERRORHANDOVER_H

#include <QByteArray>

// The hand-over of an ending's last lines to a process that writes them after the ending has gone, both its
// sides. The ending puts the lines into a file in memory that begins with a claim, starts the writer on it
// (StandardErrorWriterProcess: this program's own running file, "/proc/self/exe", started by posix_spawn with
// StandardErrorWriter::handOverArgument first) and waits at most writerStartWaitMs for the writer's word that it
// has claimed them, or for its end. A writer that was started is never ended: however long it takes to load, it
// claims the lines and writes them. The ending keeps the lines only when no writer could be started, or when the
// writer was seen to end without claiming them within the wait (a writer whose dynamic loader refuses it says
// why on its standard error, which is the ending's pipe until the word): whichever takes the claim first, the
// writer or the ending, has the lines, so that they are never written twice.
class StandardErrorHandOver
{
public:
    // How long the ending waits for the writer's word or its end, a part of the exit's wait for standard error
    // (StandardErrorWriter::longestFinishMs), which a restart makes where the main thread's watchdog counts and
    // while the new instance waits for the working folder's lock. A writer that fails to load takes a fraction of
    // it on an idle machine; one that is still loading when it runs out keeps the lines all the same.
    static constexpr int writerStartWaitMs = 400;

    // The ending's side: starts the writer for the lines. Empty once it has them, or may still claim them as it
    // loads; otherwise the cause why the ending keeps them: what failed and the system's reason, or
    //   the writer ended at its start[: <what it said>]
    static QByteArray handOver(const QByteArray& lines);

    // Where the lines begin in the file in memory, after the claim.
    static constexpr int linesOffset = 4;

    // The writer's side, on the file in memory (`lines`) and the ending's pipe (`word`): claims the lines and
    // says so; false when the ending has kept them. A pipe whose reader has gone (the ending stopped waiting and
    // ended) takes no word, and the lines are the writer's all the same.
    static bool takeOver(int lines, int word);

    // The file started as the writer instead of this program's own: a test's missing file or one that ends
    // without a word. Not copied: it must outlive the process. Null restores the program's own.
    static void setWriterProgram(const char* file);
};

#endif // STANDARDERRORHANDOVER_H
