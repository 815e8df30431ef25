#ifndef NMEAPORTSCOMMUNICATIONCONTROLLER_H
#define NMEAPORTSCOMMUNICATIONCONTROLLER_H

#include <QList>
#include <QObject>
#include <QString>

#include "comms/NmeaGroupInfo.h"

class CommunicationForwardingController;
class LoopTest;
class NmeaPorts;

// Joins the serial lines to the routing on the Linux platform: each received line becomes a one-sentence
// group, and a group for a serial port is written to it sentence by sentence. Owns the loop test of the
// ports; while it runs, lines reach only the test and groups for the ports are dropped. On any other
// platform lines and groups are ignored and there is no loop test.
class NmeaPortsCommunicationController : public QObject
{
    Q_OBJECT
public:
    NmeaPortsCommunicationController(NmeaPorts* ports, QObject* parent = nullptr);

    void setCommunicationForwardingController(CommunicationForwardingController* controller);
    LoopTest* getLoopTest() const { return loopTest; }

signals:
    void receivedNmeaListFromSerial(NmeaGroupInfo group_info);

public slots:
    void sendNmeaGroupOverSerialPort(NmeaGroupInfo group_info);
    void lineReceivedFromSerial(QString line, int port_number);
    void sendTestMessageOverSerialPort(QString msg, int sending_port);
    void preparePortsForLoopTest();
    void revertPortSettingsAfterLoopTest();

private:
    bool isTestRunning() const;

    QList<int> savedBaudRates;
    NmeaPorts* ports;
    CommunicationForwardingController* forwardingController = nullptr;
    LoopTest* loopTest = nullptr;
};

#endif // NMEAPORTSCOMMUNICATIONCONTROLLER_H
