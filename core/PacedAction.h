#ifndef PACEDACTION_H
#define PACEDACTION_H

#include <QObject>

#include <functional>

class QTimer;

// An action that received input asks for, kept from following a flood of it. Asked for when it was not
// done in the last interval, it is done at once; asked for again within the interval, it is done once when
// the interval ends, with the state of that moment. So it is done at most twice an interval, and the last
// request is always answered. GUI thread only.
class PacedAction : public QObject
{
    Q_OBJECT
public:
    // The frame of the screen: what received values change on it is shown at most once in this interval.
    static constexpr int frameIntervalMs = 40;

    // The interval's timer is a child named `timerName`.
    PacedAction(std::function<void()> action, int intervalMs, const QString& timerName, QObject* parent);

    void request();
    // Whether an interval runs: a request now is held back to its end.
    bool isPacing() const;
    // Does what is held back now and ends the interval: the next request is done at once. Says whether
    // something was held back (and so done now).
    bool flush();

    int intervalMs() const;
    void setIntervalMs(int milliseconds);

private:
    void intervalEnded();
    void perform();

    std::function<void()> action;
    QTimer* timer;
    bool heldBack = false;
};

#endif // PACEDACTION_H
