#ifndef LOOPTEST_H
#define LOOPTEST_H

#include <QList>
#include <QObject>
#include <QString>

class QTimer;

// Service test of the serial ports with a loop-back plug: the test sentence goes out on the sending ports
// every 200 ms for 20 cycles, the exact copies coming back are counted per port, and 500 ms after the
// last cycle a port passes when fewer than 3 copies are missing.
//   $PTLVTEST,0,1,2,3,4,5,6,7,8,9 CR LF
// Timers (object names): "loopTestCycleTimer" runs the cycles, "loopTestFinishTimer" ends the test.
class LoopTest : public QObject
{
    Q_OBJECT
public:
    LoopTest(int firstPort, int secondPort, int thirdPort, const QList<int>& sendingPorts,
             QObject* parent = nullptr);

    bool isPort1Ok() const { return port1Ok; }
    bool isPort2Ok() const { return port2Ok; }
    bool isPort3Ok() const { return port3Ok; }
    bool isTestRunning() const { return running; }
    bool areResultsValid() const { return resultsValid; }
    int getReceived1() const { return received1; }
    int getReceived2() const { return received2; }
    int getReceived3() const { return received3; }
    int getMatched1() const { return matched1; }
    int getMatched2() const { return matched2; }
    int getMatched3() const { return matched3; }
    int getCycle() const { return cycle; }
    QList<int> getSendingPorts() const { return sendingPorts; }
    QString getTestMessage() const { return testMessage; }

signals:
    void sendMessage(QString msg, int port);
    void aboutToStartTest();
    void finishedTesting();

public slots:
    void runTest();
    // Whether the line is an exact copy of the test sentence.
    bool messageReceived(QString msg, int port);
    void sendTestMessage();

private slots:
    void finishTest();

private:
    QString testMessage = QStringLiteral("$PTLVTEST,0,1,2,3,4,5,6,7,8,9\r\n");
    int cycle = 0;
    int received1 = 0;
    int received2 = 0;
    int received3 = 0;
    int matched1 = 0;
    int matched2 = 0;
    int matched3 = 0;
    int port1;
    int port2;
    int port3;
    QList<int> sendingPorts;
    bool resultsValid = false;
    bool port1Ok = false;
    bool port2Ok = false;
    bool port3Ok = false;
    bool running = false;
    QTimer* timer;
    QTimer* finishTimer;
};

#endif // LOOPTEST_H
