/*
 * Checks the registry that connects signals to slots of objects known by name: a request is filed
 * with two names and acted on when connectPendingRequests() runs. Emitting from one Station and
 * reading what another received shows whether a connection exists. The registry is a single
 * instance shared by all tests here, so names and request counts outlive each test; the tests
 * therefore use their own names and compare counts with one read earlier.
 */
#include <QtTest>

#include "alerts/SignalExtender.h"

// Sends and receives texts, to see which connections the registry made.
class Station : public QObject
{
    Q_OBJECT
public:
    void send(const QString& text) { emit sent(text); }
    QStringList received;
signals:
    void sent(QString text);
public slots:
    void receive(QString text) { received << text; }
};

class TestSignalExtender : public QObject
{
    Q_OBJECT
private slots:
    void requestConnectsOnlyWhenBothAreRegisteredWhenProcessed_data();
    void requestConnectsOnlyWhenBothAreRegisteredWhenProcessed();
    void unknownSignalOwnerIsReportedAndDropped();
    void callWithoutNewRequestsChangesNothing();
    void secondObjectUnderATakenNameGetsLaterRequests();
    void destroyedObjectIsNoLongerRegistered();

private:
    static void request(const QString& from, const QString& to)
    {
        // The leading 2 and 1 are the codes that Qt's SIGNAL() and SLOT() macros put before a
        // signature. String-based connections need them to tell a signal from a slot.
        SignalExtender::instance()->requestConnection(from, "2sent(QString)", to, "1receive(QString)", 0);
    }
};

void TestSignalExtender::requestConnectsOnlyWhenBothAreRegisteredWhenProcessed_data()
{
    QTest::addColumn<QString>("receiverName");
    QTest::addColumn<bool>("registeredBeforeProcessing");
    QTest::newRow("receiver registered after filing, before processing") << "LateReceiver" << true;
    QTest::newRow("receiver registered after processing") << "AlfController" << false;
}

void TestSignalExtender::requestConnectsOnlyWhenBothAreRegisteredWhenProcessed()
{
    QFETCH(QString, receiverName);
    QFETCH(bool, registeredBeforeProcessing);
    SignalExtender* registry = SignalExtender::instance();
    Station sender;
    Station receiver;
    // Each row gets its own sender name, such as "SenderLateReceiver", because registrations of
    // the previous row went to the same registry.
    const QString senderName = "Sender" + receiverName;
    registry->registerObject(senderName, &sender);
    const int before = registry->connectedRequestsCount();
    request(senderName, receiverName);
    // Filing alone connects nothing; the count moves only when the requests are processed.
    QCOMPARE(registry->connectedRequestsCount(), before);

    if (registeredBeforeProcessing) {
        registry->registerObject(receiverName, &receiver);
    } else {
        // An expected message must be announced before the call that prints it, and the test fails
        // if it never comes.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(receiverName + " slot owner has not been registerd within "
                                                                   "Signalextender."));
    }
    registry->connectPendingRequests();
    // The count goes up by one in both rows, so it tells how many requests were processed, not how
    // many connections were made.
    QCOMPARE(registry->connectedRequestsCount(), before + 1);
    if (!registeredBeforeProcessing) {
        // Registering the receiver now is too late: its request was used up by the first pass, so
        // the second one neither counts it again nor connects it.
        registry->registerObject(receiverName, &receiver);
        registry->connectPendingRequests();
    }
    QCOMPARE(registry->connectedRequestsCount(), before + 1);

    sender.send("depth");
    QCOMPARE(receiver.received, registeredBeforeProcessing ? QStringList{"depth"} : QStringList{});
}

void TestSignalExtender::unknownSignalOwnerIsReportedAndDropped()
{
    SignalExtender* registry = SignalExtender::instance();
    Station receiver;
    registry->registerObject("QuietReceiver", &receiver);
    const int before = registry->connectedRequestsCount();
    request("NobodyHere", "QuietReceiver");
    // With both names unknown, the message expected is still the one about the signal source. Each
    // announcement covers one message, hence the two identical lines below.
    request("NobodyHere", "NobodyThere");
    QTest::ignoreMessage(QtDebugMsg, "NobodyHere signal source has not been registerd within Signalextender.");
    QTest::ignoreMessage(QtDebugMsg, "NobodyHere signal source has not been registerd within Signalextender.");
    registry->connectPendingRequests();
    QCOMPARE(registry->connectedRequestsCount(), before + 2);
    QCOMPARE(registry->findObject("NobodyHere"), nullptr);
}

void TestSignalExtender::callWithoutNewRequestsChangesNothing()
{
    SignalExtender* registry = SignalExtender::instance();
    Station sender;
    Station receiver;
    registry->registerObject("OnceSender", &sender);
    registry->registerObject("OnceReceiver", &receiver);
    request("OnceSender", "OnceReceiver");
    registry->connectPendingRequests();
    const int count = registry->connectedRequestsCount();
    // Processed requests stay in the list, so after a pass the count equals the list's size,
    // including requests filed by earlier tests.
    QCOMPARE(count, registry->getPendingRequests().size());

    registry->connectPendingRequests();
    QCOMPARE(registry->connectedRequestsCount(), count);
    sender.send("once");
    // Qt allows duplicate connections, so connecting the request a second time would deliver
    // "once" twice.
    QCOMPARE(receiver.received, QStringList{"once"});
}

void TestSignalExtender::secondObjectUnderATakenNameGetsLaterRequests()
{
    SignalExtender* registry = SignalExtender::instance();
    Station sender;
    Station first;
    Station second;
    registry->registerObject("SharedSender", &sender);
    registry->registerObject("SharedName", &first);
    request("SharedSender", "SharedName");
    registry->connectPendingRequests();

    // The name now leads to the second object, while the connection already made to the first
    // stays in place.
    registry->registerObject("SharedName", &second);
    QCOMPARE(registry->findObject("SharedName"), &second);
    request("SharedSender", "SharedName");
    registry->connectPendingRequests();

    sender.send("both");
    // One text each shows that the later request went to the second object alone. Had it gone to
    // the first again, that one would hold "both" twice and the second nothing.
    QCOMPARE(first.received, QStringList{"both"});
    QCOMPARE(second.received, QStringList{"both"});
}

void TestSignalExtender::destroyedObjectIsNoLongerRegistered()
{
    SignalExtender* registry = SignalExtender::instance();
    Station sender;
    // These two live on the heap so that they can be destroyed while the test is still running.
    auto* receiver = new Station;
    auto* goneSender = new Station;
    registry->registerObject("LivingSender", &sender);
    registry->registerObject("GoneReceiver", receiver);
    registry->registerObject("GoneSender", goneSender);
    QCOMPARE(registry->findObject("GoneReceiver"), receiver);
    delete receiver;
    delete goneSender;
    // The registry has to drop an object when it is destroyed. The other tests depend on this too,
    // since their stations are local variables and the registry outlives them.
    QCOMPARE(registry->findObject("GoneReceiver"), nullptr);
    QCOMPARE(registry->findObject("GoneSender"), nullptr);

    // One request names a destroyed receiver, the other a destroyed sender. Both must be reported
    // like names never registered, as connecting through a stale pointer would touch freed memory.
    request("LivingSender", "GoneReceiver");
    request("GoneSender", "LivingSender");
    QTest::ignoreMessage(QtDebugMsg, "GoneReceiver slot owner has not been registerd within Signalextender.");
    QTest::ignoreMessage(QtDebugMsg, "GoneSender signal source has not been registerd within Signalextender.");
    registry->connectPendingRequests();
    sender.send("nobody listens");
}

QTEST_GUILESS_MAIN(TestSignalExtender)
#include "tst_signalextender.moc"
