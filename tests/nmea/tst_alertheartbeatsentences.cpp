/*
 * Feeds whole alert and heartbeat sentences through the intake and checks three results: the
 * returned code, the send requests raised, and what a handler forwards. The tests share the
 * handlers of one container, fetched before the first test, so handler state such as the heartbeat
 * counter carries over from one test to the next. Qt Test runs the slots in the order they are
 * declared, and the heartbeat cycle test needs to be first because it expects the counter at its
 * starting point.
 */
#include <QtTest>

#include "SendRequests.h"
#include "SentenceIntake.h"
#include "data/ESDataClass.h"
#include "data/ValidatedProperty.h"
#include "nmea/HandlerAcn.h"
#include "nmea/HandlerHbt.h"
#include "nmea/MsgHbt.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {
// Enables sentences on ports by name, whatever the settings say.
class EnablingAdapter : public TmpPortsSetupAdapter
{
public:
    EnablingAdapter(ESCommunicationsSetup* setup, const QString& sentence, int port)
        : TmpPortsSetupAdapter(setup), sentence(sentence), port(port)
    {
    }
    // Both the name and the port index must match, so a test can switch on a single sentence on a
    // single port and count exactly one request.
    bool isMessageEnabled(const QString& name, int index) const override
    {
        return name == sentence && index == port;
    }

private:
    QString sentence;
    int port;
};
} // namespace

// The alert sentences relayed by their rules and the unit's heartbeat.
class TestAlertHeartbeatSentences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void heartbeatCountsThroughItsCycle();
    void receivedHeartbeatChangesNothing();
    void commandIsPassedOnAlone();
    void alertSentencesAskForNothingWithTheDefaultPorts_data();
    void alertSentencesAskForNothingWithTheDefaultPorts();
    void alertSentenceAsksForItselfWhereEnabled();
    void malformedAlertSentences_data();
    void malformedAlertSentences();

private:
    // Set once in initTestCase and used by every test; the handlers fetched from it keep their
    // state between tests.
    NmeaHandlerContainer* container = nullptr;
};

void TestAlertHeartbeatSentences::initTestCase()
{
    ESDataClass::instance();
    container = NmeaHandlerContainer::instance();
    ValidatedProperty::validityTimer()->stop();
}

void TestAlertHeartbeatSentences::heartbeatCountsThroughItsCycle()
{
    auto* handler = qobject_cast<HandlerHbt*>(container->getHandler("SD", "HBT"));
    QVERIFY(handler);
    QCOMPARE(handler->getPeriod(), 30);
    QVERIFY(handler->isPeriodic());
    QCOMPARE(handler->getPorts(), QList<Port>{UDP});

    // The first heartbeat built in this process must carry 9, so nothing may advance the counter
    // earlier. Twelve sentences cross the wrap from 9 to 0 twice, at the first and at the last
    // step.
    const QStringList expected{"$SDHBT,30,A,9*1E\r\n", "$SDHBT,30,A,0*17\r\n", "$SDHBT,30,A,1*16\r\n",
                               "$SDHBT,30,A,2*15\r\n", "$SDHBT,30,A,3*14\r\n", "$SDHBT,30,A,4*13\r\n",
                               "$SDHBT,30,A,5*12\r\n", "$SDHBT,30,A,6*11\r\n", "$SDHBT,30,A,7*10\r\n",
                               "$SDHBT,30,A,8*1F\r\n", "$SDHBT,30,A,9*1E\r\n", "$SDHBT,30,A,0*17\r\n"};
    QStringList built;
    // Whoever asks advances the counter: the periodic sender through the own message, the transport
    // with a fresh one.
    for (int i = 0; i < expected.size(); ++i) {
        if (i % 2) {
            built << handler->getMessages();
        } else {
            MsgHbt fresh("SD");
            handler->refreshMessage(&fresh);
            built << fresh.getCompleteMessage();
        }
    }
    QCOMPARE(built, expected);
}

void TestAlertHeartbeatSentences::receivedHeartbeatChangesNothing()
{
    NmeaHandler* handler = container->getHandler("VR", "HBT");
    DefaultPortsSetup ports;
    SendRequests requests;
    // Building this message itself advances the counter, so the later comparison is relative and
    // holds wherever the counter stands.
    MsgHbt before("SD");
    handler->refreshMessage(&before);

    QCOMPARE(SentenceIntake::takeIn("$VRHBT,30,A,5*01\r\n", container), 0);
    // The checksum 35 matches the text, so the code 4 comes from the two-digit identifier 10 and
    // not from a damaged line.
    QCOMPARE(SentenceIntake::takeIn("$VRHBT,30,A,10*35\r\n", container), 4);

    QCOMPARE(requests.total(), 0);
    QVERIFY(handler->isLastMessageValid());
    MsgHbt after("SD");
    handler->refreshMessage(&after);
    // One step on from the message built before the intake: after 9 comes 0. Had the received 5
    // been adopted, the sequence would jump.
    const int next = (before.SentenceIdentifier->value() + 1) % 10;
    QCOMPARE(after.SentenceIdentifier->value(), next);
}

void TestAlertHeartbeatSentences::commandIsPassedOnAlone()
{
    auto* handler = qobject_cast<HandlerAcn*>(container->getHandler("VR", "ACN"));
    QVERIFY(handler);
    DefaultPortsSetup ports;
    SendRequests requests;
    QSignalSpy forwarded(handler, &NmeaHandler::forwardMessage);

    QCOMPARE(SentenceIntake::feed(handler, "$VRACN,124304.50,,192,1,A,C*6A", "UDP", "VR0001"), 0);

    QCOMPARE(forwarded.size(), 1);
    // The sentence is fed without a line end and leaves with CR LF, otherwise unchanged, together
    // with the source "VR0001" it came from.
    QCOMPARE(forwarded.at(0), (QList<QVariant>{"$VRACN,124304.50,,192,1,A,C*6A\r\n", "VR0001"}));
    QCOMPARE(requests.total(), 0);
}

void TestAlertHeartbeatSentences::alertSentencesAskForNothingWithTheDefaultPorts_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::newRow("ALF") << "$VRALF,1,1,0,124304.50,A,W,A,,192,1,1,0,LOST TARGET*10";
    QTest::newRow("ALC") << "$VRALC,01,01,03,1,,192,1,1*42";
    QTest::newRow("ARC") << "$VRARC,124304.50,,192,1,A*19";
    QTest::newRow("ALR") << "$VRALR,124304.50,192,A,V,LOST TARGET*44";
    QTest::newRow("ACK") << "$VRACK,192*5B";
}

void TestAlertHeartbeatSentences::alertSentencesAskForNothingWithTheDefaultPorts()
{
    QFETCH(QString, sentence);
    DefaultPortsSetup ports;
    SendRequests requests;
    // Skips "$" and the two-letter talker: "$VRALF,1,..." gives "ALF".
    NmeaHandler* handler = container->getHandler("VR", sentence.mid(3, 3));
    QVERIFY(handler);
    QVERIFY(handler->isRelayMode());
    QCOMPARE(handler->getReceiveStore(), nullptr);
    QSignalSpy forwarded(handler, &NmeaHandler::forwardMessage);

    QCOMPARE(SentenceIntake::takeIn(sentence + "\r\n", container), 0);

    QCOMPARE(requests.total(), 0);
    QCOMPARE(forwarded.size(), 0);
    // No request and no forward would also be seen if the sentence had never arrived; this shows
    // that the handler took it.
    QVERIFY(handler->isLastMessageValid());
}

void TestAlertHeartbeatSentences::alertSentenceAsksForItselfWhereEnabled()
{
    ESCommunicationsSetup setup(nullptr, QStringLiteral("CommunicationsSetup"));
    EnablingAdapter adapter(&setup, "ALR", 2);
    NmeaHandler::setPortsSetupAdapter(&adapter);
    SendRequests requests;

    QCOMPARE(SentenceIntake::takeIn("$VRALR,124304.50,192,A,V,LOST TARGET*44\r\n", container), 0);
    // The adapter is a local object, so the handlers must let go of it before this function
    // returns.
    NmeaHandler::setPortsSetupAdapter(nullptr);

    QCOMPARE(requests.byType.size(), 1);
    // Port index 2 comes out as Serial_3, and the request names the talker "SD" although the
    // sentence came from "VR".
    QCOMPARE(requests.byType.at(0), (QList<QVariant>{"ALR", QVariant::fromValue(Serial_3), "SD"}));
    QCOMPARE(requests.total(), 1);
}

void TestAlertHeartbeatSentences::malformedAlertSentences_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("code");
    // The checksums of these rows fit their altered text, so the code 6 is due to the field: W
    // changed to X moves the ALF checksum from 10 to 1F.
    QTest::newRow("ALF priority X") << "$VRALF,1,1,0,124304.50,A,X,A,,192,1,1,0,LOST TARGET*1F" << 6;
    QTest::newRow("ACN without alert identifier") << "$VRACN,124304.50,,,1,A,C*50" << 6;
    QTest::newRow("ACN status X") << "$VRACN,124304.50,,192,1,A,X*71" << 6;
}

void TestAlertHeartbeatSentences::malformedAlertSentences()
{
    QFETCH(QString, sentence);
    QFETCH(int, code);
    DefaultPortsSetup ports;
    SendRequests requests;
    // The spy watches the ACN handler for the ALF row too, as ACN is the sentence seen to be
    // forwarded above.
    QSignalSpy forwarded(container->getHandler("VR", "ACN"), &NmeaHandler::forwardMessage);

    QCOMPARE(SentenceIntake::takeIn(sentence + "\r\n", container), code);

    QCOMPARE(forwarded.size(), 0);
    QCOMPARE(requests.total(), 0);
}

QTEST_GUILESS_MAIN(TestAlertHeartbeatSentences)
#include "tst_alertheartbeatsentences.moc"
