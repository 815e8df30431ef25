#ifndef SERIALSENSORCOMMUNICATION_H
#define SERIALSENSORCOMMUNICATION_H

#include <QObject>
#include <QString>

// Base of a sensor that talks on one serial NMEA line: it sees each valid sentence of its port first and
// may put a replacement text in its place; without one, the sentence ends with the sensor.
class SerialSensorCommunication : public QObject
{
    Q_OBJECT
public:
    SerialSensorCommunication(int port, QObject* parent = nullptr);

    virtual void handleSentence(QString sentence);
    virtual void setStatus(bool status);

    int getPort() const { return port; }
    void setPort(int value) { port = value; }
    bool getStatus() const { return status; }
    int getMonitorStatus() const { return monitorStatus; }
    QString getReplacementText() const { return replacementText; }
    bool hasReplacementText() const { return !replacementText.isEmpty(); }

signals:
    void statusChanged(bool status);
    void sendMessageSignal(QString type, QString msg);
    void prepareAndSendMessageSignal(QString type, QString system_id);

protected:
    bool firstStatus = true;
    bool status = false;
    QString replacementText;
    int monitorStatus = -1;
    int port;
};

#endif // SERIALSENSORCOMMUNICATION_H
