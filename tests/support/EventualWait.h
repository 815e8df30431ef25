#ifndef EVENTUALWAIT_H
#define EVENTUALWAIT_H

// How long a test waits for what another thread, a process, a device or the event loop does in its own time:
// long enough for a machine busy with the whole suite under the sanitizers, where Qt's own five seconds ran out.
// A wait whose condition comes true returns at once; only a failing test waits this long.
constexpr int eventualWaitMs = 60000;

#endif // EVENTUALWAIT_H
