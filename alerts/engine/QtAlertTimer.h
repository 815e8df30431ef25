#ifndef QTALERTTIMER_H
#define QTALERTTIMER_H

#include "alerts/engine/AlertTimer.h"

class QTimer;

// An alert timer delivered by the event loop.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class QtAlertTimer : public AlertTimer
{
    Q_OBJECT
public:
    QtAlertTimer(bool single_shot, QObject* parent);

    void start(int interval_ms) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer* timer;
};

#endif // QTALERTTIMER_H
