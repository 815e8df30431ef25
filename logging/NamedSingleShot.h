#ifndef NAMEDSINGLESHOT_H
#define NAMEDSINGLESHOT_H

#include <QString>
#include <functional>

class QObject;

// Starts a single-shot timer of its own, a child of the context carrying the given object name, that runs
// the action once when it fires and then deletes itself. Every call starts a separate timer.
void startNamedSingleShot(QObject* context, const QString& name, int msec, const std::function<void()>& action);

#endif // NAMEDSINGLESHOT_H
