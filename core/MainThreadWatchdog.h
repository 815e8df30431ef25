#ifndef MAINTHREADWATCHDOG_H
#define MAINTHREADWATCHDOG_H

#include "core/Watchdog.h"

// How the watchdog watches the main thread ("Main thread"): its kick timer fires every kickIntervalMs, and the
// program ends once the watchdog has counted more than timeoutMs without a kick.
// A wait of the main thread inside the event loop stops the kicks. It ends within longestWaitMs: the timeout less
// the kick the thread may just have missed when the wait began and one step of the watchdog's count, which goes
// up by its check period (Watchdog::checkPeriodMs) at a time.
struct MainThreadWatchdog
{
    static constexpr unsigned kickIntervalMs = 1000;
    static constexpr unsigned timeoutMs = 15000;
    static constexpr int longestWaitMs = int(timeoutMs) - int(kickIntervalMs) - Watchdog::checkPeriodMs;
};

#endif // MAINTHREADWATCHDOG_H
