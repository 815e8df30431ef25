#ifndef NMEAHANDLER_H
#define NMEAHANDLER_H

#include <QObject>

class SignalEmitter;

// Base of the sentence handlers. Handlers send nothing themselves: they emit requests on the
// handlers' notification object, which the central object connects to the transport.
class NmeaHandler : public QObject
{
    Q_OBJECT
public:
    explicit NmeaHandler(QObject* parent = nullptr) : QObject(parent) {}

    static SignalEmitter* getSignalEmitter();
};

#endif // NMEAHANDLER_H
