#ifndef WATCHDOGSINGLETONWRAPPER_H
#define WATCHDOGSINGLETONWRAPPER_H

#include <QString>

class QThread;
class Watchdog;

// The process-wide access to the watchdog: registrations travel as queued calls into the watchdog's
// thread. Using it before the watchdog is set, or setting it twice, ends the program (status 1).
class WatchdogSingletonWrapper
{
public:
    static WatchdogSingletonWrapper* instance();

    void setWatchdog(Watchdog* watchdog);
    bool registerThread(QThread* thread, uint kick, uint timeout, const QString& name);
    bool unregisterThread(QThread* thread);

private:
    WatchdogSingletonWrapper() = default;

    Watchdog* watchdog = nullptr;
};

#endif // WATCHDOGSINGLETONWRAPPER_H
