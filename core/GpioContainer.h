#ifndef GPIOCONTAINER_H
#define GPIOCONTAINER_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/GpioLine.h"

class GpioInterrupt;

// The board's general-purpose I/O lines: ("152", "E24"), ("151", "E23"), ("114", "D18") and further lines,
// and the buzzer output, which drives the platform layer's buzzer line on a "LINUX" unit. On a "LINUX" unit
// the input lines can be watched: each edge is announced as signalAuxInterrupt(line name, new value).
class GpioContainer : public QObject
{
    Q_OBJECT
public:
    explicit GpioContainer(QObject* parent = nullptr);
    ~GpioContainer() override;

    GpioLine* getFirstLine() { return &firstLine; }
    GpioLine* getSecondLine() { return &secondLine; }
    GpioLine* getThirdLine() { return &thirdLine; }
    // The first two lines by number and name, else a further line; the third line is not looked up.
    GpioLine* findLine(const QString& number, const QString& name);

    virtual void touchBeep();
    virtual void buzzerOn();
    virtual void buzzerOff();
    virtual void sounderTestOn();

    // The auxiliary inputs; this board has none.
    QString getAuxSource(int input) const;
    QString getAuxName(int input) const;
    QStringList getAuxInputs() const;
    bool isAuxInputActive(int input) const;

    // Starts a thread that watches the second, the third and the further lines, less the buzzer line, for
    // edges; false on any unit but a "LINUX" one, where nothing is created, and when the thread does not start
    // (its line is written, and no edge is reported). Null until started.
    bool startAuxInterrupts();
    GpioInterrupt* getInterrupts() const { return interrupts; }

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }
    int getInterval() const { return interval; }
    void setInterval(int msecs) { interval = msecs; }

signals:
    void signalAuxInterrupt(QString source, bool new_state);

private:
    GpioLine* buzzerLine();
    // From the watching thread: the line's value after the edge is read here.
    void lineInterrupted(const QString& source);

    GpioLine firstLine;
    GpioLine secondLine;
    GpioLine thirdLine;
    QList<GpioLine> furtherLines;
    bool enabled = true;
    int interval = 500;
    int durations[3] = {600, 400, 7000};
    int count = 0;
    bool flag = false;
    GpioInterrupt* interrupts = nullptr;
};

#endif // GPIOCONTAINER_H
