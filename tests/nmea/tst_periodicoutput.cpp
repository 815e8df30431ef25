/*
 * Checks the sender that passes over a list of NMEA handlers once a second and emits the sentences
 * that are due, grouped by port. Most tests give it scripted handlers with fixed sentences, ports
 * and periods; one uses the handlers of the real container. A pass is triggered by expiring the
 * sender's timer or by calling sendPeriodicalMessages() directly, and the recorded emissions are
 * turned into short texts for comparison. start() with a ports adapter comes before the passes in
 * each test.
 */
#include <QtTest>

#include "NamedChild.h"
#include "SendRequests.h"
#include "data/ESDataClass.h"
#include "data/ValidatedProperty.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaPeriodicalSender.h"

namespace {

// A periodic handler whose sentences are given; counts how often it is asked for them.
class ScriptedHandler : public NmeaHandler
{
public:
    // The base class gets true for periodic, so a scripted handler takes part in the passes unless
    // a test switches that off. The parent owns it.
    ScriptedHandler(const QString& formatter, const QStringList& sentences, const QList<Port>& ports,
                    QObject* parent, bool proprietary = false)
        : NmeaHandler(nullptr, formatter, true, parent, proprietary)
        , sentences(sentences)
    {
        setPorts(ports);
    }
    QStringList getMessages() override
    {
        ++asked;
        return sentences;
    }

    QStringList sentences;
    // Tells a handler that was skipped (0) from one that was asked but whose sentences were not
    // sent.
    int asked = 0;
};

// Four ports, each of which enables every sentence: periodic output must not care.
class EveryPortEnabled : public TmpPortsSetupAdapter
{
public:
    EveryPortEnabled() : TmpPortsSetupAdapter(nullptr) {}
    // With every sentence enabled on every port, anything missing from the output was held back by
    // the sender's own rules and not by the port settings.
    bool isMessageEnabled(const QString&, int) const override { return true; }
    int portCount() const override { return 4; }
};

// One emission as "<port> <type>: <sentences joined by |>", after checking that it has no id and no
// destination.
QStringList emissions(const QSignalSpy& lists)
{
    // An emission with an id or destination adds an extra "addressed" entry, so a comparison with
    // the expected list fails and shows the unwanted values.
    QStringList seen;
    for (const QList<QVariant>& emission : lists) {
        if (!emission.at(3).toString().isEmpty() || !emission.at(4).toString().isEmpty())
            seen << "addressed: " + emission.at(3).toString() + "/" + emission.at(4).toString();
        seen << portToString(emission.at(2).value<Port>()) + ' ' + emission.at(0).toString() + ": "
                + emission.at(1).value<QList<QString>>().join('|');
    }
    return seen;
}

QTimer* timerOf(NmeaPeriodicalSender& sender)
{
    return namedChild<QTimer>(&sender, "periodicalTimer");
}

} // namespace

// The once-a-second pass over the handlers that collects the due sentences per port.
class TestPeriodicOutput : public QObject
{
    Q_OBJECT
    EveryPortEnabled adapter;
    // Owns the scripted handlers the tests create with new. It outlives the senders, which are
    // local to the tests, so a sender does not outlive its handlers.
    QObject owner;

private slots:
    void initTestCase()
    {
        ESDataClass::instance();
        NmeaHandlerContainer::instance();
        ValidatedProperty::validityTimer()->stop();
    }
    void cleanup() { qDeleteAll(owner.children()); }

    void heartbeatOfTheEchosounderSet()
    {
        DefaultPortsSetup ports;
        SendRequests sent;
        NmeaPeriodicalSender sender;
        sender.start(&ports.adapter);
        QTimer* timer = FOUND(timerOf(sender));
        QVERIFY(timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 1000);
        const QList<NmeaHandler*> handlers = NmeaHandlerContainer::instance()->getHandlers();
        const NmeaHandler* last = handlers.last();
        // An emission is labelled with the last handler of the list, whichever handler the
        // sentence came from. The heartbeat therefore appears under this type and not under HBT.
        const QString type = (last->isProprietary() ? "PTLV" : "") + last->getFormatter();
        QVERIFY(type.startsWith("PTLV"));
        for (int tick = 1; tick <= 60; ++tick) {
            expire(timer);
            // Integer division gives the expected count at each tick: 0 up to tick 29, 1 from 30
            // to 59 and 2 at 60, so the heartbeat has a period of 30 passes.
            QCOMPARE(sent.lists.size(), tick / 30);
            QVERIFY(timer->isActive());
        }
        const QStringList seen = emissions(sent.lists);
        QCOMPARE(seen.value(0), "UDP " + type + ": $SDHBT,30,A,9*1E\r\n");
        // The last field is a single digit that wraps from 9 to 0. The checksum is left open
        // because it changes with the digit.
        QVERIFY(seen.value(1).startsWith("UDP " + type + ": $SDHBT,30,A,0*"));
        QCOMPARE(sent.complete.size() + sent.byType.size(), 0);
        for (NmeaHandler* handler : handlers) {
            // The other periodic handlers must not even have been counted: after 60 passes their
            // counters still stand at 0.
            if (handler->isPeriodic() && handler->getFormatter() != "HBT")
                QVERIFY2(handler->getTickCounter() == 0, qPrintable(handler->getFormatter()));
        }
    }

    void periodOneOnTwoPorts()
    {
        auto* handler = new ScriptedHandler("GGA", {"$GPGGA,1*00\r\n"}, {Serial_1, UDP}, &owner);
        NmeaPeriodicalSender sender({handler}, nullptr);
        sender.start(&adapter);
        SendRequests sent;
        for (int tick = 0; tick < 3; ++tick)
            expire(FOUND(timerOf(sender)));
        QStringList expected;
        for (int tick = 0; tick < 3; ++tick)
            expected << "Serial_1 GGA: $GPGGA,1*00\r\n" << "UDP GGA: $GPGGA,1*00\r\n";
        QCOMPARE(emissions(sent.lists), expected);
        // Three passes over two ports ask the handler three times, not six: the sentences are
        // fetched once per pass and used for both ports.
        QCOMPARE(handler->asked, 3);
    }

    void depthAndHeartbeatSentencesGoAlone_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("depth before the rest")
            << QStringList{"$GPGGA,1*00"} << QStringList{"$SDDPT,1.0,0.5*00"}
            << QStringList{"UDP PTLVSYC: $SDDPT,1.0,0.5*00", "UDP PTLVSYC: $GPGGA,1*00"};
        // DPT and HBT sentences are emitted singly, whatever their talker and position, and before
        // the rest. The six sentences here give five emissions: four alone, in handler order, and
        // one in which the remaining GGA and GLL of both handlers are joined.
        QTest::newRow("each one alone")
            << QStringList{"$SDHBT,30,A,1*00", "$GPGGA,1*00", "$PTLVDPT,1*00"}
            << QStringList{"$GPGLL,2*00", "$SDDPT,2*00", "$SDHBT,30,A,2*00"}
            << QStringList{"UDP PTLVSYC: $SDHBT,30,A,1*00", "UDP PTLVSYC: $PTLVDPT,1*00", "UDP PTLVSYC: $SDDPT,2*00",
                           "UDP PTLVSYC: $SDHBT,30,A,2*00", "UDP PTLVSYC: $GPGGA,1*00|$GPGLL,2*00"};
        QTest::newRow("nothing alone")
            << QStringList{"$GPGGA,1*00"} << QStringList{"$GPGLL,2*00"}
            << QStringList{"UDP PTLVSYC: $GPGGA,1*00|$GPGLL,2*00"};
    }
    void depthAndHeartbeatSentencesGoAlone()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        // The type text of every emission is that of the last handler visited, here one with nothing due.
        NmeaPeriodicalSender sender({new ScriptedHandler("GGA", first, {UDP}, &owner),
                                     new ScriptedHandler("GLL", second, {UDP}, &owner),
                                     new ScriptedHandler("SYC", {"$PTLVSYC,1*00"}, {}, &owner, true)},
                                    nullptr);
        sender.start(&adapter);
        SendRequests sent;
        // A direct call makes one pass without the timer; 0 asks for no extra delay before the
        // next one.
        sender.sendPeriodicalMessages(0);
        QTEST(emissions(sent.lists), "expected");
    }

    void additionalSerialPortsNeverServed()
    {
        auto* additional = new ScriptedHandler("GGA", {"$GPGGA,1*00"}, {Add_Serial_1, Add_Serial_2, Add_Serial_3},
                                               &owner);
        auto* mixed = new ScriptedHandler("GLL", {"$GPGLL,1*00"}, {Add_Serial_2, Serial_2}, &owner);
        NmeaPeriodicalSender sender({additional, mixed}, nullptr);
        sender.start(&adapter);
        SendRequests sent;
        sender.sendPeriodicalMessages(0);
        // Of the two ports of the mixed handler only Serial_2 is served. A handler with nothing
        // but additional ports counts as not due: it is not asked and its tick counter does not
        // move.
        QCOMPARE(emissions(sent.lists), QStringList{"Serial_2 GLL: $GPGLL,1*00"});
        QCOMPARE(additional->asked, 0);
        QCOMPARE(additional->getTickCounter(), 0);
    }

    void handlersNotDueKeepTheirCounters()
    {
        auto* notPeriodic = new ScriptedHandler("GGA", {"$GPGGA,1*00"}, {UDP}, &owner);
        notPeriodic->setPeriodic(false);
        auto* withoutPort = new ScriptedHandler("GLL", {"$GPGLL,1*00"}, {}, &owner);
        auto* everyThird = new ScriptedHandler("VTG", {"$GPVTG,1*00"}, {Serial_3}, &owner);
        // With a period of 3, the first two passes only raise the counter to 2. The third sends
        // the sentence and sets the counter back to 0.
        everyThird->setPeriod(3);
        NmeaPeriodicalSender sender({notPeriodic, withoutPort, everyThird}, nullptr);
        sender.start(&adapter);
        SendRequests sent;
        QTimer* timer = FOUND(timerOf(sender));
        for (int tick = 1; tick <= 2; ++tick) {
            expire(timer);
            QCOMPARE(sent.lists.size(), 0);
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), 1000);
        }
        QCOMPARE(everyThird->getTickCounter(), 2);
        expire(timer);
        QCOMPARE(emissions(sent.lists), QStringList{"Serial_3 VTG: $GPVTG,1*00"});
        QCOMPARE(everyThird->getTickCounter(), 0);
        // Neither number can be negative, so a sum of 0 means 0 for both handlers.
        QCOMPARE(notPeriodic->asked + withoutPort->asked, 0);
        QCOMPARE(notPeriodic->getTickCounter() + withoutPort->getTickCounter(), 0);
    }

    void delayOfTheNextPass()
    {
        NmeaPeriodicalSender sender(QList<NmeaHandler*>(), nullptr);
        QCOMPARE(sender.interval(), 1000);
        QTimer* timer = FOUND(timerOf(sender));
        QVERIFY(!timer->isActive());
        sender.start(&adapter);
        // An argument of 1 lengthens the wait for the next pass from 1000 to 2000 ms. This holds
        // once: the pass after it returns to 1000.
        sender.sendPeriodicalMessages(1);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 2000);
        expire(timer);
        QCOMPARE(timer->interval(), 1000);
        // restartTimer() also waits 2000 ms once, although the interval is still 1000.
        sender.restartTimer();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 2000);
        // The new interval is checked after the next pass, which starts the timer with 500 ms.
        sender.setInterval(500);
        expire(timer);
        QCOMPARE(timer->interval(), 500);
    }
};

QTEST_GUILESS_MAIN(TestPeriodicOutput)
#include "tst_periodicoutput.moc"
