#ifndef GPIOINTERRUPT_H
#define GPIOINTERRUPT_H

#include <QAtomicInt>
#include <QList>
#include <QString>
#include <QThread>
#include <QVector>

#include "core/GpioLine.h"

// Waits for edges on opened GPIO value files. The kernel signals an edge on a sysfs value file as an
// exceptional poll event (POLLPRI, with POLLERR); a regular file never gives one. The platform layer hands
// out the waiter, so tests replace it.
class GpioEdgeWaiter
{
public:
    virtual ~GpioEdgeWaiter();

    // Blocks until at least one of the descriptors signals an edge or the wake-up descriptor becomes
    // readable. The indexes (into descriptors) of those that signalled an edge go into signalled, in order;
    // none when only the wake-up descriptor was ready. False when the wait itself failed.
    virtual bool wait(const QVector<int>& descriptors, int wakeDescriptor, QVector<int>* signalled);
};

// The thread that watches input lines for edges. Each edge on a watched line is reported once as
// emitInterrupt(source), the source being the line's name. Only a "LINUX" unit watches: anywhere else
// run() returns at once. The lines are taken when the thread starts.
class GpioInterrupt : public QThread
{
    Q_OBJECT
public:
    explicit GpioInterrupt(QObject* parent = nullptr);
    // Stops the watching and waits for the thread.
    ~GpioInterrupt() override;

    // Wakes the wait and ends the thread's loop; the caller may then wait() for the thread.
    bool stopWatching();
    void addLine(const GpioLine& line);
    // Every line with that kernel number.
    void removeLine(const QString& number);

    QList<GpioLine> getLines() const { return lines; }

signals:
    void emitInterrupt(QString source);

protected:
    void run() override;

private:
    void watch();

    // The lines given to watch, and those whose value files are open while the thread runs.
    QList<GpioLine> lines;
    QList<GpioLine> watched;
    int wakeDescriptor = -1;
    QAtomicInt stopping = 0;
};

#endif // GPIOINTERRUPT_H
