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
//
// A writer of an earlier ending that still waits for the same standard error (a unit restarted again and again
// while nobody reads it) takes the lines of a later ending too: they go to the end of its file, after its own, and
// no further writer is started. It ends once it has written all it was given, and from then on takes no more.
// It holds at most unwrittenBytesLimit bytes not yet written; the lines of an ending that do not fit are
// counted in one line instead (StandardErrorWriter::droppedLine), in the room kept for such counts.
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

    // The most bytes of lines that the writer of earlier endings holds unwritten: four endings' queues at the most
    // they keep (StandardErrorWriter::pendingBytesLimit and its reserve). Beyond it, the room kept for the
    // counts of the lines that did not fit.
    static constexpr int unwrittenBytesLimit = 1024 * 1024;
    static constexpr int countsRoomBytes = 64 * 1024;

    // Where the lines begin in the file in memory, after the claim and the counts of bytes given and written.
    static constexpr int linesOffset = 24;

    // The writer's side, on the file in memory (`lines`) and the ending's pipe (`word`): claims the lines and
    // says so; false when the ending has kept them. A pipe whose reader has gone (the ending stopped waiting and
    // ended) takes no word, and the lines are the writer's all the same.
    static bool takeOver(int lines, int word);
    // The writer's side: the bytes of lines it has been given so far, after linesOffset, its own ending's and
    // those that later endings added.
    static quint64 linesGiven(int lines);
    // The writer's side: it has written `written` bytes of them; their pages are given back.
    static void wroteLines(int lines, quint64 written);
    // The writer's side: true when `written` is all it was given; then no ending adds more, and the writer ends.
    static bool endIfAllWritten(int lines, quint64 written);
    // The writer's side, when standard error refuses the lines for good: no ending adds more.
    static void takeNoMore(int lines);

    // The file started as the writer instead of this program's own: a test's missing file or one that ends
    // without a word. Not copied: it must outlive the process. Null restores the program's own.
    static void setWriterProgram(const char* file);
};

#endif // STANDARDERRORHANDOVER_H
