/*
 * Checks when the SRP handler asks for its address announcement to be sent, what the sentence
 * contains and what a received one does. The handler comes from the NmeaHandlerContainer singleton
 * and the addresses from the display setup, so both carry their state from one test to the next.
 * QtTest runs the slots in the order of declaration, and the schedule test has to stay first: it
 * expects a timer that nobody has started yet.
 */
#include <QtTest>

#include "../core/PlatformRecorders.h"
#include "NamedChild.h"
#include "SendRequests.h"
#include "SentenceIntake.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ValidatedProperty.h"
#include "nmea/HandlerSrp.h"
#include "nmea/MsgSrp.h"
#include "nmea/NmeaHandlerContainer.h"

// The unit's address announcement: its schedule once per run, address changes, the sentence built, and
// received announcements.
class TestResourceAnnouncement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scheduleRunsOncePerProgramRun();
    void addressChangesAnnounceAtOnce();
    void announcementCarriesTheDisplayAddresses();
    void receivedAnnouncementIsOnlyLogged();
    void lowerCaseMacIsRefused();

private:
    HandlerSrp* handler = nullptr;
    DU_R210_Setup* display = nullptr;
};

void TestResourceAnnouncement::initTestCase()
{
    display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
    // The cast gives null if the container has no handler of this type, and the check after it
    // then keeps the tests from using the pointer.
    handler = qobject_cast<HandlerSrp*>(NmeaHandlerContainer::instance()->getHandler("SD", "SRP"));
    QVERIFY(handler);
    QCOMPARE(handler->getPorts(), QList<Port>{UDP});
    ValidatedProperty::validityTimer()->stop();
}

void TestResourceAnnouncement::scheduleRunsOncePerProgramRun()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    auto* timer = NAMED_CHILD(QTimer, handler, "srpSendTimer");
    QVERIFY(!timer->isActive());
    const QList<QVariant> request{"SRP", QVariant::fromValue(UDP), "SD"};

    handler->connectSendTriggers();
    // The first request comes at once, the second after 60000 ms and the third 300000 ms later,
    // that is after 0, 1 and 6 minutes. expire stands in for the waiting, and after the third
    // request the timer stays off.
    QCOMPARE(requests.byType.size(), 1);
    QCOMPARE(requests.byType.at(0), request);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 60000);

    expire(timer);
    QCOMPARE(requests.byType.size(), 2);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 300000);

    expire(timer);
    QCOMPARE(requests.byType.size(), 3);
    QCOMPARE(requests.byType.at(2), request);
    QVERIFY(!timer->isActive());

    handler->connectSendTriggers();
    QCOMPARE(requests.byType.size(), 3);
    QVERIFY(!timer->isActive());
    // The total equals the number of requests by type, so no request of another kind was made
    // along the way.
    QCOMPARE(requests.total(), 3);

    // A second handler shares the run's schedule.
    HandlerSrp other(nullptr);
    other.connectSendTriggers();
    QCOMPARE(requests.total(), 3);
}

void TestResourceAnnouncement::addressChangesAnnounceAtOnce()
{
    // Called before the recorder exists, so that the schedule's immediate request is not counted
    // if this test runs alone. After the schedule test the call adds no request.
    handler->connectSendTriggers();
    DefaultPortsSetup ports;
    SendRequests requests;

    // connectSendTriggers has run several times on this handler by now in a full run, yet one
    // change of address leads to one request, not to one per call.
    display->setIP("192.168.1.21");
    QCOMPARE(requests.byType.size(), 1);
    display->setMacAddress("00:11:22:AA:BB:CD");
    QCOMPARE(requests.byType.size(), 2);
    QCOMPARE(requests.byType.at(1), (QList<QVariant>{"SRP", QVariant::fromValue(UDP), "SD"}));
    QCOMPARE(requests.total(), 2);
}

void TestResourceAnnouncement::announcementCarriesTheDisplayAddresses()
{
    display->setIP("192.168.1.20");
    display->setMacAddress("00:11:22:AA:BB:CC");
    MsgSrp announcement("SD");
    handler->refreshMessage(&announcement);
    QCOMPARE(announcement.getCompleteMessage(), QString("$SDSRP,0,00:11:22:AA:BB:CC,192.168.1.20*78\r\n"));

    // The setting's text goes out as it stands.
    display->setMacAddress("");
    handler->refreshMessage(&announcement);
    // The checksum covers the text between the dollar sign and the star, so that is what the
    // helper is given.
    QCOMPARE(announcement.getCompleteMessage(), "$SDSRP,0,,192.168.1.20*" + calculateChecksum("SDSRP,0,,192.168.1.20") + "\r\n");
}

void TestResourceAnnouncement::receivedAnnouncementIsOnlyLogged()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    const QString ip = display->getIP();
    QTest::ignoreMessage(QtDebugMsg, "HandlerSrp::handleReceivedMessage() - Not yet implemented. Standard 61162-460 "
                                     "defines SRP message handling.");
    DebugLog log;

    // The line goes to the container instead of a single handler, so finding the handler is tested
    // too. The received address ends in 21 and the display's in 20 after the test before, so
    // taking it over would show.
    QCOMPARE(SentenceIntake::takeIn("$XXSRP,0,00:11:22:AA:BB:CC,192.168.1.21*6E\r\n", NmeaHandlerContainer::instance()), 0);

    QCOMPARE(log.lines(), QStringList{"HandlerSrp::handleReceivedMessage() - Not yet implemented. Standard "
                                      "61162-460 defines SRP message handling."});
    QCOMPARE(requests.total(), 0);
    QCOMPARE(display->getIP(), ip);
    QVERIFY(handler->isLastMessageValid());
}

void TestResourceAnnouncement::lowerCaseMacIsRefused()
{
    // Both spellings have the checksum 6E: a lower-case letter differs from its capital by 20
    // hexadecimal, and six such changes cancel out. Code 6 is therefore due to the letters, not to
    // the checksum.
    QCOMPARE(SentenceIntake::takeIn("$XXSRP,0,00:11:22:aa:bb:cc,192.168.1.21*6E\r\n", NmeaHandlerContainer::instance()), 6);
}

QTEST_GUILESS_MAIN(TestResourceAnnouncement)
#include "tst_resourceannouncement.moc"
