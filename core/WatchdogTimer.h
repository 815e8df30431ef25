#ifndef WATCHDOGTIMER_H
#define WATCHDOGTIMER_H

#include <QTimer>

class QThread;

// The kick timer placed in a watched thread: it fires only while that thread's event loop runs.
class WatchdogTimer : public QTimer
{
    Q_OBJECT
public:
    using QTimer::QTimer;

signals:
    void timeoutFromThread(QThread* thread);
};

#endif // WATCHDOGTIMER_H
