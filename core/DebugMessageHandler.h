#ifndef DEBUGMESSAGEHANDLER_H
#define DEBUGMESSAGEHANDLER_H

#include <QMutex>
#include <QString>
#include <QtGlobal>

// Guards the debug file and the standard error stream of debugMessageHandler.
extern QMutex debugMessageMutex;

// A Qt message handler that writes each message with its source place to the standard error stream and
// appends it to the file "/opt/" + application name + "_debug.txt" below the platform layer's root:
//   Debug: <message> File: <file> Line: <line> Function: <function>
// ("Warning: ", "Critical: ", "Fatal: " or "Info: " in front for the other types). A fatal message then
// aborts the process. Not installed by the program as it is configured.
void debugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

#endif // DEBUGMESSAGEHANDLER_H
