#ifndef ALERTTIMER_H
#define ALERTTIMER_H

#include <QObject>

// A timer of the alert engine, made by its time source (AlertTimeSource): single-shot or repeating as
// chosen when it was made.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class AlertTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the timer, or starts it again when it is running.
    virtual void start(int interval_ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

#endif // ALERTTIMER_H
