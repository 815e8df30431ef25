#ifndef ES_PINGPULSEGENERATOR_H
#define ES_PINGPULSEGENERATOR_H

#include <QObject>

class QTimer;

// Turns ping requests into an on/off pulse: on 20 ms after the request, off again after the ping's length
// and 20 ms more.
// Transceiver-side code of the junction box: the control unit never constructs it, as it receives the
// echoes over the network.
class ES_pingPulseGenerator : public QObject
{
    Q_OBJECT
public:
    explicit ES_pingPulseGenerator(QObject* parent = nullptr);

    bool pulseState() const { return state; }

signals:
    void pingPulseStateChanged(bool state);

public slots:
    // pingLength in microseconds.
    void pingRequestSent(int pingLength);

private slots:
    void pingTimerTimeout();

private:
    QTimer* timer;
    QTimer* followingPulse;
    int pulseLength = 100;
    const int leadTime = 20;
    const int tailTime = 20;
    bool state = false;
};

#endif // ES_PINGPULSEGENERATOR_H
