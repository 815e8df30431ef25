#ifndef STANDARDERRORWRITER_H
#define STANDARDERRORWRITER_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "core/StandardErrorHandOver.h"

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
// message call) waits at most exitWaitMs for the queue to be written, and writeReturnWaitMs more for a write
// under way. What is still queued then is handed over to a writer process (StandardErrorHandOver), which writes it
// to standard error when standard error takes it; the process ends without waiting for that. When no writer takes
// the lines over, the ending writes what standard error takes of them now and counts the others
// (StandardErrorFallback).
class StandardErrorWriter
{
public:
    static constexpr int pendingBytesLimit = 256 * 1024;
    static constexpr int endingReserveBytes = 16 * 1024;
    static constexpr int exitWaitMs = 100;
    // How long the ending waits, once it has stopped the writer thread, for a write that is under way to come
    // back.
    static constexpr int writeReturnWaitMs = 100;
    // The longest the ending waits for standard error, the hand-over's wait for its writer included: a restart's
    // exit makes it within the main thread's watchdog's limits and while the new instance waits for the working
    // folder's lock (both held at compile time in core/ApplicationRestart.cpp).
    static constexpr int longestFinishMs = exitWaitMs + writeReturnWaitMs + StandardErrorHandOver::writerStartWaitMs;
    // The first argument of the writer process an ending starts (StandardErrorWriterProcess).
    static constexpr const char* handOverArgument = "--standard-error-hand-over";

    // With handOverArgument as the first argument, the process is the writer of an ending's lines
    // (StandardErrorWriterProcess::runIfAsked); returns at once otherwise. The first call of main, before
    // anything else it does.
    static void writeHandedOverIfAsked(int argc, char** argv);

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
    // The same written into `line`, which holds droppedLineBytes, without an allocation; its size.
    static constexpr int droppedLineBytes = 64;
    static int droppedLine(char* line, quint64 count);
};

#endif // STANDARDERRORWRITER_H
