#ifndef NMEAHANDLER_H
#define NMEAHANDLER_H

#include <QObject>

class SignalEmitter;
class TmpPortsSetupAdapter;

// Base of the sentence handlers. Handlers send nothing themselves: they emit requests on the
// handlers' notification object, which the central object connects to the transport.
class NmeaHandler : public QObject
{
    Q_OBJECT
public:
    explicit NmeaHandler(QObject* parent = nullptr) : QObject(parent) {}

    static SignalEmitter* getSignalEmitter();

    // The one ports adapter of all handlers, set by the central object before the first send.
    static void setPortsSetupAdapter(TmpPortsSetupAdapter* adapter);
    static TmpPortsSetupAdapter* getPortsSetupAdapter();

private:
    static TmpPortsSetupAdapter* portsSetupAdapter;
};

#endif // NMEAHANDLER_H
