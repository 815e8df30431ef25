#ifndef WATCHDOGSINGLETONWRAPPER_H
#define WATCHDOGSINGLETONWRAPPER_H

#include <QAtomicPointer>
#include <QString>

class QThread;
class Watchdog;

// The process-wide access to the watchdog: registrations travel as queued calls into the watchdog's
// thread. Using it before the watchdog is set, or setting a watchdog while another one is set, ends the
// program (status 1). A watchdog that is destroyed withdraws itself, so the wrapper never calls a watchdog
// that no longer exists, and the next central object of the same process can set its own.
class WatchdogSingletonWrapper
{
public:
    static WatchdogSingletonWrapper* instance();

    void setWatchdog(Watchdog* watchdog);
    bool registerThread(QThread* thread, uint kick, uint timeout, const QString& name);
    bool unregisterThread(QThread* thread);

private:
    friend class Watchdog;
    WatchdogSingletonWrapper() = default;
    // Called by the watchdog's destructor, in the watchdog's thread: forgets it when it is the one set.
    void withdraw(Watchdog* gone);

    // Written by the central object's thread and by the watchdog's thread at its end.
    QAtomicPointer<Watchdog> watchdog;
};

#endif // WATCHDOGSINGLETONWRAPPER_H
