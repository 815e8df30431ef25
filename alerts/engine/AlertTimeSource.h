#ifndef ALERTTIMESOURCE_H
#define ALERTTIMESOURCE_H

class AlertTimer;
class QObject;

// Makes every timer of the alert engine. The default source makes timers of the event loop; another
// source can be installed in its place (a clock driven by hand, for example), and then serves every
// timer made from that moment on.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class AlertTimeSource
{
public:
    AlertTimeSource() = default;
    AlertTimeSource(const AlertTimeSource&) = delete;
    AlertTimeSource& operator=(const AlertTimeSource&) = delete;
    virtual ~AlertTimeSource();

    // The installed source, else the default one (made on first use).
    static AlertTimeSource* current();
    // Null goes back to the default source.
    static void install(AlertTimeSource* source);

    virtual AlertTimer* createTimer(bool single_shot, QObject* parent);
    // The repeating 1000 ms tick shared by every time-out evaluator: made and started on first use.
    AlertTimer* sharedTick();

private:
    AlertTimer* tick = nullptr;
};

#endif // ALERTTIMESOURCE_H
