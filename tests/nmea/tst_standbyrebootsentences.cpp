/*
 * Checks how received sentences switch the installation between standby and normal, and how a
 * reboot is agreed with the paired unit before the restart. Sentences go in through
 * SentenceIntake, and signal spies and recorders capture what comes out, so that no restart is
 * carried out. The tests run the reboot timer by hand with expire instead of waiting. They share
 * the mode in the junction box setup, which init() resets, while each reboot test builds a handler
 * of its own.
 */
#include <QtTest>

#include "../core/PlatformRecorders.h"
#include "NamedChild.h"
#include "SendRequests.h"
#include "SentenceIntake.h"
#include "core/ApplicationRestart.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "data/ValidatedProperty.h"
#include "nmea/HandlerPtlvReboot.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {
// Both sentences carry SD0109, the id of the unit under test. The paired unit uses the same forms
// with SD0108, C for the order and R for the answer.
const QString order = QStringLiteral("$PTLVREBOOT,SD0109,C*43\r\n");
const QString answer = QStringLiteral("$PTLVREBOOT,SD0109,R*52\r\n");
}

// Standby and wake-up of the installation on a display unit paired with SD0108, and the reboot order.
class TestStandbyRebootSentences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void standbyFromTheNetwork_data();
    void standbyFromTheNetwork();
    void standbyRepeatedSendsTheSettingAgain();
    void wakeUpCommand_data();
    void wakeUpCommand();
    void unansweredOrderRestartsAfterElevenOrders();
    void answerOfThePairedUnitConfirms_data();
    void answerOfThePairedUnitConfirms();
    void furtherAnswerRestartsTheDelay();
    void rebootOfAnotherUnitChangesNothing();

private:
    // Borrowed from the setup data in initTestCase and not deleted here.
    ESKX70Setup* junctionBox = nullptr;
};

void TestStandbyRebootSentences::initTestCase()
{
    junctionBox = ESDataClass::instance()->getSetup()->getKX70Setup();
    // The handlers compare the id in a sentence with this one: SD0108 takes effect, SD0107 and
    // SD0109 don't.
    ESDataClass::instance()->getLocalSetup()->getDisplaySetup()->setPairedSFIWithoutSignal("SD0108");
    NmeaHandlerContainer::instance();
    ValidatedProperty::validityTimer()->stop();
    // The space is deliberate test data: the restart command has to pass the name as one argument
    // and quote it in its log line.
    globalNetworkInterfaceName() = "Ethernet 2";
}

// Qt Test runs this before each test and each data row, so a mode left by the previous one doesn't
// carry over.
void TestStandbyRebootSentences::init()
{
    junctionBox->setSystemInNormalOrStandbyMode(0);
}

void TestStandbyRebootSentences::standbyFromTheNetwork_data()
{
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<int>("transfers");
    QTest::newRow("sleep") << 0 << "$PTLVSLP,SD0108,1*7E" << 0 << 1 << 1;
    QTest::newRow("wake") << 1 << "$PTLVSLP,SD0108,0*7F" << 0 << 0 << 1;
    // A sentence for another id than the paired one is accepted with 0 but has no effect. A state
    // other than 0 or 1, as in the next row, is refused with 6.
    QTest::newRow("own SFI") << 0 << "$PTLVSLP,SD0109,1*7F" << 0 << 0 << 0;
    QTest::newRow("2 is no state") << 0 << "$PTLVSLP,SD0108,2*7D" << 6 << 0 << 0;
}

void TestStandbyRebootSentences::standbyFromTheNetwork()
{
    QFETCH(int, modeBefore);
    QFETCH(QString, sentence);
    QFETCH(int, code);
    QFETCH(int, modeAfter);
    QFETCH(int, transfers);
    // Set before the spies exist, so that the signals of this preparation aren't counted.
    junctionBox->setSystemInNormalOrStandbyMode(modeBefore);
    QSignalSpy changed(junctionBox, &ESKX70Setup::SystemInNormalOrStandbyModeChanged);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);

    QCOMPARE(SentenceIntake::takeIn(sentence + "\r\n", NmeaHandlerContainer::instance()), code);

    QCOMPARE(junctionBox->SystemInNormalOrStandbyMode(), modeAfter);
    // The change signal comes only when the mode really differs from before, whereas the transfer
    // is counted separately.
    QCOMPARE(changed.size(), modeAfter == modeBefore ? 0 : 1);
    QCOMPARE(sent.size(), transfers);
    if (transfers)
        QVERIFY(sent.at(0).at(0).toString().endsWith(",SystemInNormalOrStandbyMode=" + QString::number(modeAfter)));
}

// The second sentence finds the mode already at 1, so there is no second change signal. The
// setting is still sent out again with the same text, which lets a receiver that missed the first
// one catch up.
void TestStandbyRebootSentences::standbyRepeatedSendsTheSettingAgain()
{
    QSignalSpy changed(junctionBox, &ESKX70Setup::SystemInNormalOrStandbyModeChanged);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);

    QCOMPARE(SentenceIntake::takeIn("$PTLVSLP,SD0108,1*7E\r\n", NmeaHandlerContainer::instance()), 0);
    QCOMPARE(SentenceIntake::takeIn("$PTLVSLP,SD0108,1*7E\r\n", NmeaHandlerContainer::instance()), 0);

    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(1), sent.at(0));
}

void TestStandbyRebootSentences::wakeUpCommand_data()
{
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("transfers");
    QTest::newRow("from standby") << 1 << "$PTLVICM,0,98,*44" << 1 << 1;
    // The command sends the setting even when there is nothing to change, just as a repeated
    // standby sentence does.
    QTest::newRow("already normal") << 0 << "$PTLVICM,0,98,*44" << 0 << 1;
    // The last two rows differ from the first in one field each. The sentence is still accepted
    // with 0, but the mode stays and nothing is sent.
    QTest::newRow("version 1") << 1 << "$PTLVICM,1,98,*45" << 0 << 0;
    QTest::newRow("command 97") << 1 << "$PTLVICM,0,97,*4B" << 0 << 0;
}

void TestStandbyRebootSentences::wakeUpCommand()
{
    QFETCH(int, modeBefore);
    QFETCH(QString, sentence);
    QFETCH(int, changes);
    QFETCH(int, transfers);
    junctionBox->setSystemInNormalOrStandbyMode(modeBefore);
    QSignalSpy changed(junctionBox, &ESKX70Setup::SystemInNormalOrStandbyModeChanged);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);

    QCOMPARE(SentenceIntake::takeIn(sentence + "\r\n", NmeaHandlerContainer::instance()), 0);

    QCOMPARE(changed.size(), changes);
    // Where a transfer is expected the command took effect, so the mode has to be 0. Otherwise it
    // stays as it was.
    QCOMPARE(junctionBox->SystemInNormalOrStandbyMode(), transfers ? 0 : modeBefore);
    QCOMPARE(sent.size(), transfers);
}

// The first order goes out with sendReboot and one more with each of the next ten expiries, 1 + 10
// = 11. The eleventh expiry sends nothing more and restarts, about 11 seconds after the start at
// an interval of 1000 ms.
void TestStandbyRebootSentences::unansweredOrderRestartsAfterElevenOrders()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    RecordingCommandRunner runner;
    ExitRecorder exits;
    HandlerPtlvReboot handler(nullptr);
    // The timer is looked up by its object name, so this string has to change together with the
    // one in the handler.
    auto* timer = NAMED_CHILD(QTimer, &handler, "rebootTimer");

    handler.sendReboot("C");
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->interval(), 1000);
    for (int second = 1; second <= 10; ++second)
        expire(timer);
    QCOMPARE(requests.sentences(), repeated(11, "UDP " + order));
    QVERIFY(runner.commands.isEmpty());

    // Has to be announced before the expiry that logs it. The pattern also checks the quotes
    // around the interface name.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Restart command: .* spec-net-interface \"Ethernet 2\" "));
    expire(timer);

    QCOMPARE(requests.total(), 11);
    QCOMPARE(runner.commands.size(), 1);
    QCOMPARE(runner.commands.at(0).arguments.mid(0, 2), (QStringList{"spec-net-interface", "Ethernet 2"}));
    QCOMPARE(exits.recorded(), QList<int>{0});
    // The timer repeats, so it has to be stopped, or the next expiry would come after the restart
    // was started.
    QVERIFY(!timer->isActive());
}

// An order from the paired unit confirms just as its answer does, and it also takes effect on a
// unit that ordered nothing itself.
void TestStandbyRebootSentences::answerOfThePairedUnitConfirms_data()
{
    QTest::addColumn<bool>("ordering");
    QTest::addColumn<QString>("received");
    QTest::newRow("ordering, order received") << true << "$PTLVREBOOT,SD0108,C*42";
    QTest::newRow("ordering, answer received") << true << "$PTLVREBOOT,SD0108,R*53";
    QTest::newRow("idle, order received") << false << "$PTLVREBOOT,SD0108,C*42";
}

void TestStandbyRebootSentences::answerOfThePairedUnitConfirms()
{
    QFETCH(bool, ordering);
    QFETCH(QString, received);
    DefaultPortsSetup ports;
    RecordingCommandRunner runner;
    ExitRecorder exits;
    HandlerPtlvReboot handler(nullptr);
    auto* timer = NAMED_CHILD(QTimer, &handler, "rebootTimer");
    // Brings the handler into the middle of its repeats, with the first order and one repetition
    // sent.
    if (ordering) {
        handler.sendReboot("C");
        expire(timer);
    }
    // Created only now, so that the orders sent above are left out and just the reaction to the
    // received sentence counts.
    SendRequests requests;

    // feed takes the sentence without CR LF, unlike takeIn in the tests above.
    QCOMPARE(SentenceIntake::feed(&handler, received), 0);

    QCOMPARE(requests.sentences(), QStringList{"UDP " + answer});
    QVERIFY(timer->isActive());
    // The same timer now serves as the delay before the restart, at 2000 ms instead of 1000. A
    // single expiry then restarts, and no order is repeated, so the total stays at 1.
    QCOMPARE(timer->interval(), 2000);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Restart command: "));
    expire(timer);
    QCOMPARE(requests.total(), 1);
    QCOMPARE(runner.commands.size(), 1);
    QCOMPARE(exits.recorded(), QList<int>{0});
}

void TestStandbyRebootSentences::furtherAnswerRestartsTheDelay()
{
    DefaultPortsSetup ports;
    RecordingCommandRunner runner;
    ExitRecorder exits;
    HandlerPtlvReboot handler(nullptr);
    auto* timer = NAMED_CHILD(QTimer, &handler, "rebootTimer");
    SendRequests requests;
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVREBOOT,SD0108,R*53"), 0);
    timer->stop();
    // With 500 ms left at most, a remaining time above 1000 further down can only come from a new
    // start of the timer.
    timer->start(500);  // the delay partly run

    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVREBOOT,SD0108,C*42"), 0);

    // Each received sentence is answered, the order as well as the answer, but the restart still
    // waits for the delay.
    QCOMPARE(requests.sentences(), (QStringList{"UDP " + answer, "UDP " + answer}));
    QCOMPARE(timer->interval(), 2000);
    QVERIFY(timer->remainingTime() > 1000);
    QVERIFY(runner.commands.isEmpty());
    QVERIFY(exits.recorded().isEmpty());
}

// The sentence is accepted with 0 and then ignored. The interval still at 1000 shows that the
// handler didn't switch over to the restart delay.
void TestStandbyRebootSentences::rebootOfAnotherUnitChangesNothing()
{
    DefaultPortsSetup ports;
    RecordingCommandRunner runner;
    HandlerPtlvReboot handler(nullptr);
    auto* timer = NAMED_CHILD(QTimer, &handler, "rebootTimer");
    SendRequests requests;

    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVREBOOT,SD0107,C*4D"), 0);

    QCOMPARE(requests.total(), 0);
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 1000);
}

QTEST_GUILESS_MAIN(TestStandbyRebootSentences)
#include "tst_standbyrebootsentences.moc"
