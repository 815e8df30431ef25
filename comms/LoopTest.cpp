/*
 * Sends a test sentence in timed cycles and judges three ports by the copies that come back.
 * runTest() clears the counters and sends the first cycle at once; each cycle then restarts the
 * single-shot timer for the next, while messageReceived() counts replies between them. The call
 * after the last cycle sends nothing and starts finishTimer, which leaves time for late replies.
 */
#include "comms/LoopTest.h"

#include <QTimer>

namespace {
constexpr int sendingCycles = 20;
constexpr int allowedMisses = 3;
}

LoopTest::LoopTest(int firstPort, int secondPort, int thirdPort, const QList<int>& sendingPorts, QObject* parent)
    : QObject(parent)
    , port1(firstPort)
    , port2(secondPort)
    , port3(thirdPort)
    , sendingPorts(sendingPorts)
    , timer(new QTimer(this))
    , finishTimer(new QTimer(this))
{
    timer->setObjectName(QStringLiteral("loopTestCycleTimer"));
    timer->setSingleShot(true);
    timer->setInterval(200);
    connect(timer, &QTimer::timeout, this, &LoopTest::sendTestMessage);
    finishTimer->setObjectName(QStringLiteral("loopTestFinishTimer"));
    finishTimer->setSingleShot(true);
    finishTimer->setInterval(500);
    connect(finishTimer, &QTimer::timeout, this, &LoopTest::finishTest);
}

void LoopTest::runTest()
{
    emit aboutToStartTest();
    if (running)
        return;
    running = true;
    cycle = 0;
    received1 = received2 = received3 = 0;
    matched1 = matched2 = matched3 = 0;
    sendTestMessage();
}

void LoopTest::sendTestMessage()
{
    ++cycle;
    if (cycle > sendingCycles) {
        finishTimer->start();
        return;
    }
    for (int port : qAsConst(sendingPorts))
        emit sendMessage(testMessage, port);
    timer->start();
}

bool LoopTest::messageReceived(QString msg, int port)
{
    // The comparison includes the closing CR LF, so a line passed in without them counts as
    // received but not as matched.
    const bool match = msg == testMessage;
    if (port == port1) {
        ++received1;
        matched1 += match;
    } else if (port == port2) {
        ++received2;
        matched2 += match;
    } else if (port == port3) {
        ++received3;
        matched3 += match;
    } else {
        return false;
    }
    return match;
}

void LoopTest::finishTest()
{
    // The state is updated before the signal, so a directly connected slot can read the verdicts
    // or start another test.
    running = false;
    resultsValid = true;
    port1Ok = cycle - matched1 < allowedMisses;
    port2Ok = cycle - matched2 < allowedMisses;
    port3Ok = cycle - matched3 < allowedMisses;
    emit finishedTesting();
}
