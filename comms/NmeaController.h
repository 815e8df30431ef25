#ifndef NMEACONTROLLER_H
#define NMEACONTROLLER_H

#include <QObject>
#include <QString>

// Routes sentences between the transports and the sentence handlers.
class NmeaController : public QObject
{
    Q_OBJECT
public:
    explicit NmeaController(QObject* parent = nullptr);

private slots:
    // Takes text replayed from a simulation data file; it does nothing with it.
    void simDataReceived(QString data);
};

#endif // NMEACONTROLLER_H
