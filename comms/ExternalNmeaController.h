#ifndef EXTERNALNMEACONTROLLER_H
#define EXTERNALNMEACONTROLLER_H

#include <QObject>
#include <QString>

#include "comms/NmeaGroupInfo.h"

class CommunicationForwardingController;
class SerialSensorCommunication;

// Takes every received group of standard and proprietary sentences (not transfer text): cleans and checks
// each sentence, counts and logs the faulty ones, reports each with a status to the monitor feed, builds
// its message and hands the messages to their handlers, all or nothing per group. Also wraps single
// outgoing sentences into groups.
// Monitor statuses: 0 taken by its handler, 1 not handled, 2 rejected by the checks, 3 rejected by the handler.
class ExternalNmeaController : public QObject
{
    Q_OBJECT
public:
    explicit ExternalNmeaController(QObject* parent = nullptr);

    void setCommunicationForwardingController(CommunicationForwardingController* controller);
    void setSerialSensorCommunication(SerialSensorCommunication* sensor);

signals:
    void messageReadyForSending(NmeaGroupInfo group);
    void nmeaGroupReadyToBeSentOverSerialPort(NmeaGroupInfo group);

public slots:
    void handleReceivedNmeaList(NmeaGroupInfo nmea_group_info);
    NmeaGroupInfo sendPreparedNmeaMessageOverPort(QString complete_message, Port port, QString id);
    NmeaGroupInfo sendPreparedNmeaMessageOverPort(QString complete_message, Port port);
    NmeaGroupInfo sendNmeaMessageOfTypeOverPort(QString type, Port port, QString id);
    NmeaGroupInfo sendNmeaMessageOfTypeOverPort(QString type, Port port);

private:
    bool isMonitored(Port port) const;
    void report(const QString& sentence, int status, Port port);
    void rejectSentence(int code, Port port, const QString& record);

    CommunicationForwardingController* forwardingController = nullptr;
    SerialSensorCommunication* serialSensor = nullptr;
};

#endif // EXTERNALNMEACONTROLLER_H
