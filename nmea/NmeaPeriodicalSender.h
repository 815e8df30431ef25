#ifndef NMEAPERIODICALSENDER_H
#define NMEAPERIODICALSENDER_H

#include <QList>
#include <QObject>

class NmeaHandler;
class QTimer;
class SignalEmitter;
class TmpPortsSetupAdapter;

// The clock of the periodic sentence output. Each pass asks every handler of the container whether its
// sentence is due on one of its own output ports (Serial_1 to UDP), collects the due sentences per port
// and asks for each port's collection to be sent as one list; a sentence containing "HBT" or "DPT" always
// goes in a list of its own. The single-shot timer ("periodicalTimer") is re-armed at the end of a pass.
class NmeaPeriodicalSender : public QObject
{
    Q_OBJECT
public:
    // Visits a copy of the container's list of all handlers, taken now.
    explicit NmeaPeriodicalSender(QObject* parent = nullptr);
    // Visits the given handlers, in this order (none is owned).
    NmeaPeriodicalSender(const QList<NmeaHandler*>& handlers, QObject* parent);

    void start(TmpPortsSetupAdapter* adapter);
    int interval() const { return intervalMs; }
    void setInterval(int ms);

public slots:
    void sendPeriodicalFromTimeout();
    // One pass; a non-zero id makes the next pass come after twice the interval.
    void sendPeriodicalMessages(int id);
    // The next pass after twice the interval.
    void restartTimer();

private:
    void emitList(const QString& type, const QStringList& sentences, int port);

    QTimer* timer;
    int intervalMs = 1000;
    QList<NmeaHandler*> handlers;
    SignalEmitter* emitter;
    TmpPortsSetupAdapter* portsAdapter = nullptr;
};

#endif // NMEAPERIODICALSENDER_H
