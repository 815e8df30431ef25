#ifndef ECHOSOUNDERSERIALREADER_H
#define ECHOSOUNDERSERIALREADER_H

#include <QByteArray>
#include <QStringList>

#include "comms/SerialReader.h"

class QTimer;

// The link to an echosounder transceiver on a serial line. Commands and answers are sentences
// "$NLxx,<fields>*hh\r\n"; one command is in flight at a time, the others wait in a queue. A ping command
// ("NLTT") is answered, and after the measurement delay followed by one binary frame
// | "$NLRD" | ... | of exactly the expected measurement length.
// The link is the only reader of its port: it reads in its own slots, never on the port's readyRead.
// Transceiver-side code of the junction box, where it would serve the third serial line: the control unit
// never constructs it, and nothing here sends it commands or listens to its signals.
class EchosounderSerialReader : public SerialReader
{
    Q_OBJECT
public:
    EchosounderSerialReader(QString port_name, int port_number, int open_mode, int baud_rate);

    // Opens the port like every serial line, leaving all reading to this link.
    bool openPort();

    void startPortTest();
    void finishPortTest();
    bool isPortTestRunning() const { return portTestRunning; }
    bool portTestResult() const { return testResult; }
    bool isDataLoggingOn() const { return dataLoggingOn; }
    QString portErrorString() const;
    void reportMessage(const QByteArray& message);
    void markCommunicationFixed();
    // The waiting commands; the first is the one in flight.
    QStringList queuedCommands() const { return queue; }

signals:
    void receivedMessage(QByteArray message);
    void completeBinaryData(QByteArray message);
    void commandExecutionFailed(QString command);
    void sensorCommunicationProblem();
    void sensorCommunicationFixed();
    void onDemandPortTestingFinished();

public slots:
    int sendCommand(QString msg);
    void setMeasurementExpectedLength(int measurementExpectedLength, int channel_number);
    void setDelayTime(int delayTime, int channel_number);
    void setDataLoggingOn(bool dataLoggingOn);
    void startSinglePing(int ch_number);

private slots:
    void readResponseToCommand();
    void readMeasurementData();
    void pollSerial();

private:
    enum CommandState { Idle = 0, Writing = 1, Waiting = 2 };

    void enqueueCommand(const QString& cmd);
    int sendNextCommand();
    void flushInput();
    void locateAnswer(const QString& cmd);
    bool processAnswer();
    void checkAnswer(const QByteArray& prefix);
    void rotatePingCommand();

    QByteArray buffer;
    QStringList queue;
    QString lastParameterCommand;
    bool parametersSet = false;
    int commandState = Idle;
    int expectedMeasurementLength = 5041;
    int measurementDelay = 950;
    int failCount = 0;
    int noAnswerCount = 0;
    bool communicationOk = true;
    bool singlePingPending = false;
    bool dataLoggingOn = false;
    bool portTestRunning = false;
    int portTestSent = 0;
    int portTestAnswered = 0;
    bool testResult = false;
    QTimer* pollTimer;
    QTimer* responseTimer;
    QTimer* measurementTimer;
};

#endif // ECHOSOUNDERSERIALREADER_H
