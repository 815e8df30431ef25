/*
 * Drives the pairing, SFI change and start sentences of a display unit through their handlers and
 * compares what is handed out for the UDP port. Sentences are provoked by a changed paired SFI, by
 * a direct call on a handler or by a received sentence fed through SentenceIntake, and
 * SendRequests records the result. Time does not have to pass: the tests fetch the handlers'
 * timers by name and expire them one by one. Handlers, display setup and SFI list are singletons
 * shared by the tests, so initTestCase has to look them up first and cleanup has to bring timers
 * and paired SFI back to the starting state.
 */
#include <QtTest>

#include "NamedChild.h"
#include "SendRequests.h"
#include "SentenceIntake.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "data/ValidatedProperty.h"
#include "nmea/HandlerPtlvDevStart.h"
#include "nmea/HandlerPtlvPair.h"
#include "nmea/HandlerPtlvSfiChange.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {
// The checksum is the XOR of the characters between $ and *, so related sentences differ
// predictably: P (0x50) instead of U (0x55) turns 6C into 69. A changed SFI or letter needs a new
// checksum here.
const QString unpairFrom0108 = QStringLiteral("$PTLVPAIR,SD0109,SD0108,U*6C\r\n");
const QString pairWith0110 = QStringLiteral("$PTLVPAIR,SD0109,SD0110,P*60\r\n");
const QString pairWith0108 = QStringLiteral("$PTLVPAIR,SD0109,SD0108,P*69\r\n");
const QString change0110 = QStringLiteral("$PTLVSFICHANGE,SD0110,SD0109*4C\r\n");

// The body is passed without $ and *, since neither counts towards an NMEA checksum.
QString sentence(const QString& body)
{
    return "$" + body + "*" + calculateChecksum(body) + "\r\n";
}

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}
}

// Pairing series with their acknowledgements, SFI change announcements, start announcements and the SFI
// check sentences, on a display unit (local SFI SD0109).
class TestPairingSentences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void changedPairedSfiUnpairsAndPairs();
    void samePairedSfiPairsOnly();
    void emptyPreviousSfiIsStillUnpaired();
    void singleRequestBesideARunningSeries();
    void acknowledgementEndsItsSeries_data();
    void acknowledgementEndsItsSeries();
    void otherAcknowledgementsAreIgnored_data();
    void otherAcknowledgementsAreIgnored();
    void receivedPairRequestIsIgnored();
    void sfiChangeIsAnnouncedFiveTimes();
    void secondChangeTakesOverTheSeries();
    void receivedSfiChangeUpdatesTheList();
    void startAnnouncement();
    void startOfThePairedUnitPairsAgain();
    void checkSentencesChangeNothing();
    void floodOfPairingChangesStartsTheSeriesOncePerSecond_data();
    void floodOfPairingChangesStartsTheSeriesOncePerSecond();
    void floodOfPairRequestsSendsOncePerSecond();

private:
    // Runs both series out; the sentences they still send are dropped.
    void finishSeries()
    {
        // A series started just before needs ten timeouts, nine that send and one that ends it.
        // The limit of 12 leaves room for that and keeps a series that does not end from hanging
        // the run. Unpair goes first, the order in which the series themselves start.
        for (int i = 0; i < 12 && (pairTimer->isActive() || unpairTimer->isActive()); ++i) {
            if (unpairTimer->isActive())
                expire(unpairTimer);
            if (pairTimer->isActive())
                expire(pairTimer);
        }
    }

    QStringList sentSince(const SendRequests& requests) const { return requests.sentencesOn(UDP); }

    // The pointers below are not owned. initTestCase fetches them once from the singletons, and
    // the timers are children of the pair handler.
    DU_R210_Setup* display = nullptr;
    HandlerPtlvPair* pair = nullptr;
    QTimer* pairTimer = nullptr;
    QTimer* unpairTimer = nullptr;
    // The seconds within which further starts of the series, and further requests, wait.
    QTimer* restartTimer = nullptr;
    // Separate from restartTimer: it spaces single requests, while restartTimer spaces the starts
    // of whole series.
    QTimer* requestTimer = nullptr;
    NmeaHandlerContainer* container = nullptr;
    // Handler that was installed before init(); cleanup() puts it back so that messages between
    // the tests are reported as usual.
    QtMessageHandler previousHandler = nullptr;
};

void TestPairingSentences::initTestCase()
{
    // The tests assume SD0108 as the unit paired so far; the first of them runs before any
    // cleanup() and therefore depends on this line.
    ESDataClass::instance()->getLocalSetup()->getDisplaySetup()->setPairedSFIWithoutSignal("SD0108");
    display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
    container = NmeaHandlerContainer::instance();
    // The cast yields null if the container has no such handler or one of another class, and
    // QVERIFY then ends the setup before the pointer is used for the timer lookups.
    pair = qobject_cast<HandlerPtlvPair*>(container->getHandler("PTLV", "PAIR"));
    QVERIFY(pair);
    QCOMPARE(pair->getPorts(), QList<Port>{UDP});
    pairTimer = NAMED_CHILD(QTimer, pair, "pairTimer");
    unpairTimer = NAMED_CHILD(QTimer, pair, "unpairTimer");
    restartTimer = NAMED_CHILD(QTimer, pair, "pairRestartTimer");
    requestTimer = NAMED_CHILD(QTimer, pair, "pairRequestTimer");
    // The tests expire the timers themselves, so the real period of one second is checked only
    // here. A single-shot timer has to be started again after each sentence, which is why
    // isActive() tells whether a series is still running.
    QCOMPARE(pairTimer->interval(), 1000);
    QVERIFY(pairTimer->isSingleShot());
    QCOMPARE(unpairTimer->interval(), 1000);
    ValidatedProperty::validityTimer()->stop();
    QCOMPARE(display->getLocalSFI(), QString("SD0109"));
    QCOMPARE(display->getPairedSFI(), QString("SD0108"));
}

void TestPairingSentences::init()
{
    // The forgotten timestamps are announced on every pairing: not the subject here.
    previousHandler = qInstallMessageHandler(dropMessage);
}

void TestPairingSentences::cleanup()
{
    // Each test starts the series at once, as after a quiet second.
    restartTimer->stop();
    requestTimer->stop();
    finishSeries();
    // Paired and previous paired SFI both SD0108.
    display->setPairedSFIWithoutSignal("SD0108");
    // samePairedSfiPairsOnly relies on the two values being equal. If SD0110 were left as the
    // previous one after a test that paired with it, the next series would begin with an unpair
    // sentence.
    display->setPairedSFIWithoutSignal("SD0108");
    qInstallMessageHandler(previousHandler);
}

void TestPairingSentences::changedPairedSfiUnpairsAndPairs()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    ESKX70Setup* junctionBox = ESDataClass::instance()->getSetup()->getKX70Setup();
    // Any value other than -1 will do: the test shows that it is already forgotten when the first
    // aboutToSendPairMsg arrives.
    junctionBox->setReceivedTimestamp("SystemName", 1700000000);
    QStringList events;
    QList<qint64> timestampsAtFirst;
    // The lambdas here hold references to local variables, while the handler and the signal
    // emitter outlive the test. The connections therefore have to be cut before the function
    // returns.
    connect(pair, &HandlerPtlvPair::aboutToSendPairMsg, this, [&] {
        events << "about";
        if (timestampsAtFirst.isEmpty())
            timestampsAtFirst << junctionBox->receivedTimestamp("SystemName");
    });
    connect(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort, this,
            [&](const QString&, const QString& sentence) { events << sentence; });

    // The real setter is used here, so the previous SFI is SD0108 and the new one SD0110. As they
    // differ, the old unit is unpaired before the new one is asked.
    display->setPairedSFI("SD0110");
    QCOMPARE(sentSince(requests), (QStringList{unpairFrom0108, pairWith0110}));
    QVERIFY(unpairTimer->isActive());
    QVERIFY(pairTimer->isActive());

    // The first sentence of each series went out at once, so nine timeouts make ten. Expiring
    // unpair before pair gives the alternating order expected below.
    for (int i = 0; i < 9; ++i) {
        expire(unpairTimer);
        expire(pairTimer);
    }
    QStringList tenEach;
    for (int i = 0; i < 10; ++i)
        tenEach << unpairFrom0108 << pairWith0110;
    QCOMPARE(sentSince(requests), tenEach);

    // The timeouts after the tenth sends end both series.
    expire(unpairTimer);
    expire(pairTimer);
    QVERIFY(!unpairTimer->isActive());
    QVERIFY(!pairTimer->isActive());
    QCOMPARE(sentSince(requests), tenEach);
    QCOMPARE(requests.total(), 20);

    // Recording signal and sentences in one list proves their order: aboutToSendPairMsg comes
    // directly before each pair sentence and never before an unpair sentence, which makes 30
    // entries in all.
    QStringList expectedEvents;
    for (int i = 0; i < 10; ++i)
        expectedEvents << unpairFrom0108 << "about" << pairWith0110;
    QCOMPARE(events, expectedEvents);
    QCOMPARE(timestampsAtFirst, QList<qint64>{-1});
    disconnect(pair, nullptr, this, nullptr);
    disconnect(NmeaHandler::getSignalEmitter(), nullptr, this, nullptr);
}

void TestPairingSentences::samePairedSfiPairsOnly()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    QSignalSpy announced(pair, &HandlerPtlvPair::aboutToSendPairMsg);
    QCOMPARE(display->previousPairedSFI, display->getPairedSFI());

    // Emitting the signal directly leaves previousPairedSFI alone, so it still equals the paired
    // SFI and there is nothing to unpair.
    emit display->PairedSFIChanged(display->getPairedSFI());

    QCOMPARE(sentSince(requests), QStringList{pairWith0108});
    QCOMPARE(announced.size(), 1);
    QVERIFY(!unpairTimer->isActive());
}

void TestPairingSentences::emptyPreviousSfiIsStillUnpaired()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    // An empty previous SFI also differs from SD0108, so the unpair series starts, with an empty
    // destination field. Dropping the six characters of SD0108 changes the checksum from 6C to 72.
    display->previousPairedSFI.clear();

    emit display->PairedSFIChanged(display->getPairedSFI());

    QCOMPARE(sentSince(requests), (QStringList{"$PTLVPAIR,SD0109,,U*72\r\n", pairWith0108}));
}

void TestPairingSentences::singleRequestBesideARunningSeries()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    emit display->PairedSFIChanged(display->getPairedSFI());
    // Two of the ten sentences are out now: the one sent at the start and the one of this timeout.
    expire(pairTimer);
    QCOMPARE(requests.total(), 2);
    QStringList events;
    connect(pair, &HandlerPtlvPair::aboutToSendPairMsg, this, [&] { events << "about"; });
    connect(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort, this,
            [&](const QString&, const QString& sentence) { events << sentence; });
    // Taken to show that the single request leaves the running timer alone: a restart would set
    // the remaining time back to the full second.
    const int remaining = pairTimer->remainingTime();

    pair->sendPairRequest();

    // Disconnected before the comparisons, because a failing one returns at once and events would
    // be gone while the lambdas still refer to it.
    disconnect(pair, nullptr, this, nullptr);
    disconnect(NmeaHandler::getSignalEmitter(), nullptr, this, nullptr);
    QCOMPARE(events, (QStringList{"about", pairWith0108}));
    QVERIFY(pairTimer->isActive());
    QVERIFY(pairTimer->remainingTime() <= remaining);
    // The series goes on to its tenth sentence.
    requests.clear();
    finishSeries();
    // Two before the request and eight after it make ten, so the single request is not counted as
    // part of the series.
    QCOMPARE(requests.total(), 8);
}

void TestPairingSentences::acknowledgementEndsItsSeries_data()
{
    QTest::addColumn<QString>("acknowledgement");
    QTest::addColumn<QString>("series");
    // The last field selects the series to end: P the pair series, U the unpair series. The sender
    // is the newly paired SD0110 in both rows.
    QTest::newRow("P") << "$PTLVSFIACK,SD0110,SD0109,PAIR,P*59" << "pair";
    QTest::newRow("U") << "$PTLVSFIACK,SD0110,SD0109,PAIR,U*5C" << "unpair";
}

void TestPairingSentences::acknowledgementEndsItsSeries()
{
    QFETCH(QString, acknowledgement);
    QFETCH(QString, series);
    const QString acknowledged = series == "pair" ? pairWith0110 : unpairFrom0108;
    QTimer* timer = series == "pair" ? pairTimer : unpairTimer;
    DefaultPortsSetup ports;
    SendRequests requests;
    display->setPairedSFI("SD0110");
    // One sentence at the start and two by timeouts make the three counted below.
    expire(timer);
    expire(timer);
    QCOMPARE(sentSince(requests).count(acknowledged), 3);

    QCOMPARE(SentenceIntake::takeIn(acknowledgement + "\r\n", container), 0);
    QCOMPARE(sentSince(requests).count(acknowledged), 3);
    // The acknowledgement does not stop the timer itself. It takes effect at the next timeout,
    // which sends nothing and does not start the timer again.
    QVERIFY(timer->isActive());
    expire(timer);

    QVERIFY(!timer->isActive());
    finishSeries();
    QCOMPARE(sentSince(requests).count(acknowledged), 3);
    // The other series has not been acknowledged and still gets its full ten sentences, so the two
    // are tracked independently.
    QCOMPARE(sentSince(requests).count(series == "pair" ? unpairFrom0108 : pairWith0110), 10);
}

void TestPairingSentences::otherAcknowledgementsAreIgnored_data()
{
    QTest::addColumn<QString>("acknowledgement");
    // Four letters in lower case flip the same bit four times, which cancels out, so the checksum
    // stays 59. In the next row a single letter flips it and 59 becomes 79. The checksums are thus
    // right, and it is the content that makes the handler ignore the sentences.
    QTest::newRow("formatter in lower case") << "$PTLVSFIACK,SD0110,SD0109,pair,P*59";
    QTest::newRow("description in lower case") << "$PTLVSFIACK,SD0110,SD0109,PAIR,p*79";
    QTest::newRow("another destination") << "$PTLVSFIACK,SD0110,SD0108,PAIR,P*58";
}

void TestPairingSentences::otherAcknowledgementsAreIgnored()
{
    QFETCH(QString, acknowledgement);
    DefaultPortsSetup ports;
    SendRequests requests;
    emit display->PairedSFIChanged(display->getPairedSFI());

    QCOMPARE(SentenceIntake::takeIn(acknowledgement + "\r\n", container), 0);
    finishSeries();

    // One sentence at the start and nine from finishSeries(): had the acknowledgement counted, the
    // series would have stopped at one.
    QCOMPARE(sentSince(requests).count(pairWith0108), 10);
}

void TestPairingSentences::receivedPairRequestIsIgnored()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    QSignalSpy serialized(SerializableClass::signalEmitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis);
    // A copy from before the sentence, so that a change to the list of connected SFIs would show
    // up in the last comparison.
    const QStringList connected = ListOfSfisOnNetwork::instance()->getConnectedSfis();

    QCOMPARE(SentenceIntake::takeIn(pairWith0108, container), 0);

    QCOMPARE(requests.total(), 0);
    QCOMPARE(serialized.size(), 0);
    QCOMPARE(ListOfSfisOnNetwork::instance()->getConnectedSfis(), connected);
}

void TestPairingSentences::sfiChangeIsAnnouncedFiveTimes()
{
    auto* handler = qobject_cast<HandlerPtlvSfiChange*>(container->getHandler("PTLV", "SFICHANGE"));
    QVERIFY(handler);
    auto* timer = NAMED_CHILD(QTimer, handler, "sfiChangeTimer");
    DefaultPortsSetup ports;
    SendRequests requests;

    handler->sendSfiChange("SD0110", "SD0109");
    QCOMPARE(sentSince(requests), QStringList{change0110});
    QCOMPARE(timer->interval(), 1000);
    // The first announcement goes out at once and four timeouts bring the rest. Unlike the pairing
    // series, this timer is not started again after the last sentence, so no further timeout is
    // needed to end it.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(timer->isActive());
        expire(timer);
    }
    QVERIFY(!timer->isActive());
    QCOMPARE(sentSince(requests), repeated(5, change0110));
    QCOMPARE(requests.total(), 5);
}

void TestPairingSentences::secondChangeTakesOverTheSeries()
{
    auto* handler = qobject_cast<HandlerPtlvSfiChange*>(container->getHandler("PTLV", "SFICHANGE"));
    auto* timer = NAMED_CHILD(QTimer, handler, "sfiChangeTimer");
    DefaultPortsSetup ports;
    SendRequests requests;
    const QString change0111 = "$PTLVSFICHANGE,SD0111,SD0110*" + calculateChecksum("PTLVSFICHANGE,SD0111,SD0110") + "\r\n";

    handler->sendSfiChange("SD0110", "SD0109");
    expire(timer);
    // Two announcements are out when the second change arrives. It is sent at once, but the count
    // goes on from two, so only three sentences carry the new change and the total stays five.
    handler->sendSfiChange("SD0111", "SD0110");
    QCOMPARE(sentSince(requests), (QStringList{change0110, change0110, change0111}));
    while (timer->isActive())
        expire(timer);

    QCOMPARE(sentSince(requests), (QStringList{change0110, change0110, change0111, change0111, change0111}));

    // The counter starts again for the next change.
    requests.clear();
    handler->sendSfiChange("SD0110", "SD0109");
    while (timer->isActive())
        expire(timer);
    QCOMPARE(requests.total(), 5);
}

void TestPairingSentences::receivedSfiChangeUpdatesTheList()
{
    ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    // The sentence names the new SFI first and the old one second, so SD0109 must be known for
    // SD0110 to replace it. The exact comparison below also needs that no other SFI is connected
    // when this test begins.
    sfis->connectSfi("SD0109");
    DefaultPortsSetup ports;
    SendRequests requests;

    QCOMPARE(SentenceIntake::takeIn(change0110, container), 0);

    QCOMPARE(sfis->getConnectedSfis(), QStringList{"SD0110"});
    QVERIFY(sfis->getSfisOnNetwork().contains("SD0110"));
    QVERIFY(!sfis->getSfisOnNetwork().contains("SD0109"));
    QCOMPARE(requests.total(), 0);
}

void TestPairingSentences::startAnnouncement()
{
    auto* handler = qobject_cast<HandlerPtlvDevStart*>(container->getHandler("PTLV", "DEVSTART"));
    QVERIFY(handler);
    QCOMPARE(handler->getPorts(), QList<Port>{UDP});
    // The messages are asked for directly; the announcement carries the unit's own SFI.
    QCOMPARE(handler->getMessages(), QStringList{"$PTLVDEVSTART,SD0109*3A\r\n"});
}

void TestPairingSentences::startOfThePairedUnitPairsAgain()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    QSignalSpy pairedChanged(display, &DU_R210_Setup::PairedSFIChanged);

    // The unit's own start sentence must not trigger pairing: SD0109 is the local SFI, not the
    // paired one.
    QCOMPARE(SentenceIntake::takeIn("$PTLVDEVSTART,SD0109*3A\r\n", container), 0);
    QCOMPARE(pairedChanged.size(), 0);
    QCOMPARE(requests.total(), 0);

    // The start of the paired unit emits PairedSFIChanged although the SFI is the same. As the
    // previous SFI equals it, only the pair series starts.
    QCOMPARE(SentenceIntake::takeIn("$PTLVDEVSTART,SD0108*3B\r\n", container), 0);
    QCOMPARE(pairedChanged.size(), 1);
    QCOMPARE(pairedChanged.at(0).at(0).toString(), QString("SD0108"));
    QCOMPARE(sentSince(requests), QStringList{pairWith0108});
    QVERIFY(pairTimer->isActive());
}

void TestPairingSentences::checkSentencesChangeNothing()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    QSignalSpy settings(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    // The setups are compared in serialized form, before and after, so a change to any serialized
    // value would be noticed without naming it.
    const QString setupBefore = ESDataClass::instance()->getSetup()->serialize();
    const QString displayBefore = display->serialize();
    const QStringList known = ListOfSfisOnNetwork::instance()->getSfisOnNetwork();

    QCOMPARE(SentenceIntake::takeIn("$PTLVSFICHK,SD0110,SD0109,1*17\r\n", container), 0);
    QCOMPARE(SentenceIntake::takeIn("$PTLVSFITKN,SD0110,SD0109*1B\r\n", container), 0);

    QCOMPARE(requests.total(), 0);
    QCOMPARE(settings.size(), 0);
    QCOMPARE(ESDataClass::instance()->getSetup()->serialize(), setupBefore);
    QCOMPARE(display->serialize(), displayBefore);
    QCOMPARE(ListOfSfisOnNetwork::instance()->getSfisOnNetwork(), known);
}

// Received sentences that start the series, 102 of them in turn within one second: the first starts both
// series at once, the others are held back to the second's end, where the series start once more, from
// the SFI paired at the first start to the one paired then. Nothing more is sent within the next second.
void TestPairingSentences::floodOfPairingChangesStartsTheSeriesOncePerSecond_data()
{
    QTest::addColumn<QStringList>("flood");
    QTest::addColumn<QStringList>("atOnce");
    QTest::addColumn<QStringList>("atTheSecondsEnd");
    // The paired SFI is the seventh field after the formatter and carries only the digits; 0110
    // leads to pairing with SD0110. The other fields are left empty.
    const QString scf0110 = sentence("PTLVSCF,,,,,,,0110,");
    const QString scf0111 = sentence("PTLVSCF,,,,,,,0111,");
    const QString scf0112 = sentence("PTLVSCF,,,,,,,0112,");
    const QString scf0108 = sentence("PTLVSCF,,,,,,,0108,");
    const QString unpairFrom0110 = sentence("PTLVPAIR,SD0109,SD0110,U");
    QTest::newRow("SCF alternating the paired SFI")
        << QStringList{scf0110, scf0108} << QStringList{unpairFrom0108, pairWith0110}
        << QStringList{unpairFrom0110, pairWith0108};
    // The unit never asked SD0111 to pair: it unpairs from SD0110.
    QTest::newRow("SCF naming ever other paired SFIs")
        << QStringList{scf0110, scf0111, scf0112} << QStringList{unpairFrom0108, pairWith0110}
        << QStringList{unpairFrom0110, sentence("PTLVPAIR,SD0109,SD0112,P")};
    QTest::newRow("DEVSTART of the paired unit") << QStringList{"$PTLVDEVSTART,SD0108*3B\r\n"}
                                                 << QStringList{pairWith0108} << QStringList{pairWith0108};
}

void TestPairingSentences::floodOfPairingChangesStartsTheSeriesOncePerSecond()
{
    QFETCH(QStringList, flood);
    QFETCH(QStringList, atOnce);
    QFETCH(QStringList, atTheSecondsEnd);
    DefaultPortsSetup ports;
    SendRequests requests;
    QCOMPARE(restartTimer->interval(), 1000);

    // 102 is divisible by the list lengths 1, 2 and 3, so the last sentence taken in is the last
    // of its row: index 101 gives entry 1 of two and entry 2 of three. That one decides whom the
    // held start pairs with.
    for (int i = 0; i < 102; ++i)
        QCOMPARE(SentenceIntake::takeIn(flood.at(i % flood.size()), container), 0);
    QCOMPARE(sentSince(requests), atOnce);
    QVERIFY(restartTimer->isActive());

    requests.clear();
    // Only the restart timer expires, so what is recorded now is the first sentence of each
    // restarted series.
    expire(restartTimer);
    QCOMPARE(sentSince(requests), atTheSecondsEnd);
    QVERIFY(pairTimer->isActive());
    // Two expected sentences mean unpair and pair; a single one means that the paired SFI stayed
    // the same and no unpair series may run.
    QCOMPARE(unpairTimer->isActive(), atTheSecondsEnd.size() == 2);

    // A quiet second sends nothing more than the series do.
    requests.clear();
    // Nothing has been held back since the last timeout, so this one starts nothing and leaves the
    // timer stopped.
    expire(restartTimer);
    QCOMPARE(requests.total(), 0);
    QVERIFY(!restartTimer->isActive());
}

// Pairing requests (which a flood of failing setup records asks for, one each) go out at most once a second,
// and the last one asked for is not lost.
void TestPairingSentences::floodOfPairRequestsSendsOncePerSecond()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    QSignalSpy announced(pair, &HandlerPtlvPair::aboutToSendPairMsg);
    QCOMPARE(requestTimer->interval(), 1000);

    // The first request is sent at once; the other 99 merge into a single one that waits for the
    // timeout.
    for (int i = 0; i < 100; ++i)
        pair->sendPairRequest();
    QCOMPARE(sentSince(requests), QStringList{pairWith0108});
    expire(requestTimer);
    QCOMPARE(sentSince(requests), (QStringList{pairWith0108, pairWith0108}));
    expire(requestTimer);
    QCOMPARE(requests.total(), 2);
    // The signal belongs to the sentences sent, not to the requests: 100 calls give two
    // announcements.
    QCOMPARE(announced.size(), 2);
    // The requests start no series.
    QVERIFY(!pairTimer->isActive());
    QVERIFY(!restartTimer->isActive());
}

// The timers need an application object but no GUI, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPairingSentences)
#include "tst_pairingsentences.moc"
