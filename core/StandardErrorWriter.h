#ifndef STANDARDERRORWRITER_H
#define STANDARDERRORWRITER_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The one way the program's lines reach standard error, so that no thread that writes a line ever waits for
// whoever reads it (a log collector that stalls, a terminal paused with Ctrl-S). A line is queued and one
// thread of its own, which nothing watches, writes the queue to the file descriptor of standard error with
// plain blocking writes, in the order the lines came, in chunks that a pipe takes whole and that end with a
// line where they can: what another process writes to the same pipe comes between lines.
//
// The queue holds at most pendingBytesLimit bytes. A line that does not fit is dropped and counted, and so
// is every line after it until the writer has made room again; the writer then puts, where the lines are
// missing,
//   Standard error not read: <n> lines dropped
// Once startEnding() was called the lines of the ending are kept beyond the limit, up to endingReserveBytes
// more.
//
// The process's own ending (finish(), which PlatformLayer::exitProcess, the process's exit and a fatal
// message call) waits at most exitWaitMs for the queue to be written. What is still queued then goes into a
// file in memory, and a writer started for it writes it to standard error when standard error takes it and
// ends; the process ends at once. The writer is this program's own running file ("/proc/self/exe", the file
// this process runs even after an update has replaced or removed it), started by posix_spawn with
// handOverArgument first, which main hands to writeHandedOverIfAsked before anything else: no copy of this
// process and no other program. It holds the lines and little else (about 2 MB private memory), waits on a
// non-blocking standard error as the writer thread does, and tells the ending with a byte that it has claimed
// the lines. When no writer has claimed them within writerStartWaitMs, the ending claims them itself (a writer
// that comes later leaves them) and writes, without waiting, what standard error takes of them, then the line
// lostLine gives.
class StandardErrorWriter
{
public:
    static constexpr int pendingBytesLimit = 256 * 1024;
    static constexpr int endingReserveBytes = 16 * 1024;
    static constexpr int exitWaitMs = 100;
    // How long the ending waits for its writer to say that it runs: a program linked to Qt loads in a fraction
    // of that, the sanitizers' instrumented build in seconds on a busy machine.
#if !defined(__SANITIZE_ADDRESS__)
    static constexpr int writerStartWaitMs = 2000;
#else
    static constexpr int writerStartWaitMs = 10000;
#endif
    static constexpr const char* handOverArgument = "--standard-error-hand-over";

    // With handOverArgument as the first argument, the process is the writer of an ending's lines: it writes
    // its standard input to its standard output and ends with _exit, using no Qt object and running nothing at
    // exit. Returns at once otherwise. The first call of main, before anything else it does.
    static void writeHandedOverIfAsked(int argc, char** argv);
    // The file started as the writer instead of this program's own: a test's missing file or one that ends
    // without a word. Not copied: it must outlive the process. Null restores the program's own.
    static void setWriterProgram(const char* file);

    // Makes messageHandler Qt's message handler and starts the writer; once is enough.
    static void install();
    // Starts the writer thread and has finish() called when the process exits; write() does so too. A
    // writer started before an exit handler is registered finishes after that handler has written.
    static void start();

    // A Qt message handler: the message formatted as Qt's own handler does (qFormatLogMessage) is queued. A
    // fatal message starts the ending and finishes before Qt ends the process.
    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    // Queues text that ends with a line feed.
    static void write(const QByteArray& lines);

    // From now on lines are kept beyond the limit, up to the reserve: the last lines of the process.
    static void startEnding();

    // Waits at most waitMs until everything queued has been written; true if it was. Tests that read standard
    // error call it first.
    static bool flush(int waitMs);

    // See above. Lines queued afterwards are written as long as the process lives.
    static void finish();

    // The line put where lines were dropped, with its line feed.
    static QByteArray droppedLine(quint64 count);
    // The ending's last line when no writer could take its lines over, with its line feed:
    //   No writer for the ending's last lines (<cause>): <n> lines lost
    static QByteArray lostLine(const QByteArray& cause, quint64 count);
};

#endif // STANDARDERRORWRITER_H
