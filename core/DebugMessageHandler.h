#ifndef DEBUGMESSAGEHANDLER_H
#define DEBUGMESSAGEHANDLER_H

#include <QMutex>
#include <QString>
#include <QtGlobal>

// Guards the debug file, the standard error stream and the repetition counts of debugMessageHandler.
extern QMutex debugMessageMutex;

// A Qt message handler that writes each message with its source place to the standard error stream and
// appends it to the file "/opt/" + application name + "_debug.txt" below the platform layer's root:
//   Debug: <message> File: <file> Line: <line> Function: <function>
// ("Warning: ", "Critical: ", "Fatal: " or "Info: " in front for the other types). A fatal message then
// aborts the process. Not installed by the program as it is configured.
//
// A flood of one message cannot fill the stream or the file: identical messages (same type and text) are
// limited by a DebugLineLimiter, ten in a second; the next message handled after that second writes, before
// itself, one line per message that was held back:
//   Debug: <n> more identical lines suppressed: <message>
// Beyond a thousand distinct messages in a second the others share one count, "(lines of untracked kinds)".
// Fatal messages are always written. The file is kept below debugFileSizeLimit bytes: a line that would
// take it beyond moves the file to the same name with ".1" appended (replacing an older one) and starts
// the file afresh.
void debugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

constexpr qint64 debugFileSizeLimit = 1024 * 1024;

// The milliseconds clock the repetition counts go by; null restores the steady clock of the process.
// Setting a clock also forgets every count.
using DebugMessageClock = qint64 (*)();
void setDebugMessageClock(DebugMessageClock clock);

#endif // DEBUGMESSAGEHANDLER_H
