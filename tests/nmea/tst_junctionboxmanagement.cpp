/*
 * Feeds management sentences through the handler registry and checks their effect on the
 * junction-box setup, on its file and on what is sent. Signals and log lines are written into one
 * shared list of events, so a case can compare the complete sequence in order. The recording is
 * connected once for the whole run, while the start of each case restores known settings and
 * empties the list. The singletons behind it live on from case to case.
 */
#include <QtTest>

#include "SendRequests.h"
#include "SentenceIntake.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "core/SystemInformation.h"
#include "data/CoalescedSetupWriter.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ValidatedProperty.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {
// Points to the event list from the end of init() until cleanup() and is null otherwise, so log
// lines outside a case are not recorded.
QStringList* eventLog = nullptr;
// The handler that was installed before ours, as returned by qInstallMessageHandler.
QtMessageHandler frameworkHandler = nullptr;

void logDebugLine(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The type is not looked at, so a warning would be recorded as "debug" too. The setup class's
    // own log lines are left out of the expected sequences.
    if (eventLog && !text.startsWith("SetupSerializableClass::"))
        *eventLog << "debug " + text;
    // Passing the message on keeps it in the normal test output.
    frameworkHandler(type, context, text);
}
}

// The management sentences on a junction box (local SFI SD0108) whose identity has no product code:
// pairing requests, configuration, MAC address and standby act on the junction-box setup.
class TestJunctionBoxManagement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pairRequestConnectsAcknowledgesAndSendsTheSetup();
    void unpairRequestDisconnects();
    void requestForAnotherUnitIsIgnored();
    void configurationReplyFromTheJunctionBoxSetup();
    void configurationGoesToTheJunctionBoxSetup();
    void macAddressGoesToTheJunctionBoxSetup();
    void standbyForThisUnit_data();
    void standbyForThisUnit();

private:
    // Has to run once per process: a second call would connect everything again and double each
    // event.
    void record()
    {
        // The port is moved before the sentence, which gives entries such as "SFIACK UDP
        // $PTLVSFIACK,...".
        connect(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort, this,
                [this](const QString& type, const QString& sentence, Port port) {
                    events << type + " " + portToString(port) + " " + sentence;
                });
        // A complete setup is too long to compare, so a text starting with "Type_Setup," is
        // shortened to "whole"; other texts are kept in full.
        connect(SerializableClass::signalEmitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis, this,
                [this](const QString& text, const QStringList& destinations) {
                    events << QString("setup %1 to %2").arg(text.startsWith("Type_Setup,") ? "whole" : text,
                                                          destinations.join(';'));
                });
        // Keeps just what follows the last comma, the "name=value" part. A value that contains a
        // comma would be cut.
        connect(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString, this,
                [this](const QString& text) { events << "property " + text.section(',', -1); });
        connect(ListOfSfisOnNetwork::instance(), &ListOfSfisOnNetwork::newDisplayConnected, this,
                [this](const QString& sfi) { events << "connected " + sfi; });
    }

    // Belongs to the data model; the test must not delete it.
    ESKX70Setup* junctionBox = nullptr;
    QStringList events;
    // Created anew for each case in init() and deleted in cleanup().
    DefaultPortsSetup* ports = nullptr;
};

void TestJunctionBoxManagement::initTestCase()
{
    // The identity has to be in place before the data model and the handlers are created from it.
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("JB", "JB", "WINDOWS", "HDX200", "SD", "")));
    junctionBox = ESDataClass::instance()->getSetup()->getKX70Setup();
    NmeaHandlerContainer::instance();
    ValidatedProperty::validityTimer()->stop();
    // The sentences below are addressed to SD0108, so with another local SFI they would go
    // unheeded.
    QCOMPARE(ListOfSfisOnNetwork::instance()->getLocalSfi(), QString("SD0108"));
    frameworkHandler = qInstallMessageHandler(logDebugLine);
    record();
}

void TestJunctionBoxManagement::init()
{
    // Nothing held back by the writer of received settings: the next change is saved and sent at once.
    CoalescedSetupWriter::instance()->flush();
    // The starting values differ from those in the sentences fed later, for instance group 3
    // against 7, since setting a value already held produces no event.
    junctionBox->setLocalSFI("SD0108");
    junctionBox->setSystemName("HDX200");
    junctionBox->setIP("192.168.0.20");
    junctionBox->setGroup(3);
    junctionBox->setSystemInNormalOrStandbyMode(0);
    ports = new DefaultPortsSetup;
    // Cleared after the setters, because their own signals have been recorded by now.
    events.clear();
    eventLog = &events;
}

void TestJunctionBoxManagement::cleanup()
{
    eventLog = nullptr;
    delete ports;
}

void TestJunctionBoxManagement::pairRequestConnectsAcknowledgesAndSendsTheSetup()
{
    QCOMPARE(SentenceIntake::takeIn("$PTLVPAIR,SD0109,SD0108,P*69\r\n", NmeaHandlerContainer::instance()), 0);

    // The order is part of the check: the display is connected first, then acknowledged, and gets
    // the setup last. The acknowledgement names this unit before the requester and repeats the
    // request's type and letter.
    QCOMPARE(events, (QStringList{"debug PAIR: P ; SFI: SD0109", "connected SD0109",
                                  "SFIACK UDP $PTLVSFIACK,SD0108,SD0109,PAIR,P*50\r\n", "setup whole to SD0109"}));
    QVERIFY(ListOfSfisOnNetwork::instance()->getConnectedSfis().contains("SD0109"));
}

void TestJunctionBoxManagement::unpairRequestDisconnects()
{
    // The list of connected units outlives a case: SD0109 is in it from the pairing case, which
    // runs earlier.
    QCOMPARE(SentenceIntake::takeIn("$PTLVPAIR,SD0109,SD0108,U*6C\r\n", NmeaHandlerContainer::instance()), 0);

    // An unpair request is acknowledged as well, but no setup follows.
    QCOMPARE(events, (QStringList{"debug PAIR: U ; SFI: SD0109", "debug Disconnect SFI: SD0109",
                                  "SFIACK UDP $PTLVSFIACK,SD0108,SD0109,PAIR,U*55\r\n"}));
    QVERIFY(!ListOfSfisOnNetwork::instance()->getConnectedSfis().contains("SD0109"));
}

void TestJunctionBoxManagement::requestForAnotherUnitIsIgnored()
{
    // A sentence for SD0110 still returns 0; that it was ignored shows in the empty list, without
    // even a log line.
    QCOMPARE(SentenceIntake::takeIn("$PTLVPAIR,SD0109,SD0110,P*60\r\n", NmeaHandlerContainer::instance()), 0);
    QCOMPARE(events, QStringList());
}

void TestJunctionBoxManagement::configurationReplyFromTheJunctionBoxSetup()
{
    junctionBox->setSystemName("My Ship");
    junctionBox->setKX70SerialNumber(99999);
    junctionBox->setSoftwareVersion("PX-R320_1.0.7.0");
    junctionBox->setMacAddress("00:11:22:AA:BB:CC");
    junctionBox->setGroup(7);
    ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    // Empty transceiver details must leave empty fields in the first part, not shift the ones
    // after them.
    options->setTransceiverSerialNumber("");
    options->setTranscieverFirmwareVersion("");
    SendRequests requests;

    QCOMPARE(SentenceIntake::takeIn("$PTLVGCF,*70\r\n", NmeaHandlerContainer::instance()), 0);

    // Both parts of the reply go out as one list in a single request.
    QCOMPARE(requests.lists.size(), 1);
    const QString part2 = "PTLVCFGR,2,192,168,0,20,00:11:22:AA:BB:CC,0108,,8";
    QCOMPARE(requests.lists.at(0).at(1).value<QList<QString>>(),
             (QList<QString>{"$PTLVCFGR,1,150,My_Ship,99999,1.0.7,,,,*61\r\n",
                             "$" + part2 + "*" + calculateChecksum(part2) + "\r\n"}));

    options->setTransceiverSerialNumber("TX-42");
    options->setTranscieverFirmwareVersion("2.1");
    // Cleared so that index 0 is the second reply.
    requests.clear();
    QCOMPARE(SentenceIntake::takeIn("$PTLVGCF,*70\r\n", NmeaHandlerContainer::instance()), 0);
    QVERIFY(requests.lists.at(0).at(1).value<QList<QString>>().value(0).startsWith(
        "$PTLVCFGR,1,150,My_Ship,99999,1.0.7,TX-42,2.1,,*"));
}

void TestJunctionBoxManagement::configurationGoesToTheJunctionBoxSetup()
{
    // Taken beforehand to show that the display's own setup is not touched by the sentence.
    DU_R210_Setup* display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
    const QString displayText = display->serialize();
    QSignalSpy localChanged(junctionBox, &ESKX70Setup::LocalSFIChanged);
    QSignalSpy groupChanged(junctionBox, &ESKX70Setup::GroupChanged);
    // With the file gone, its presence afterwards proves that the setup was saved.
    QFile::remove(junctionBox->filePath());

    QCOMPARE(SentenceIntake::takeIn("$PTLVSCF,My Ship,192,168,0,11,0110,0108,8*7A\r\n",
                                    NmeaHandlerContainer::instance()), 0);

    QCOMPARE(junctionBox->SystemName(), QString("My Ship"));
    QCOMPARE(junctionBox->IP(), QString("192.168.0.11"));
    QCOMPARE(junctionBox->LocalSFI(), QString("SD0110"));
    QCOMPARE(junctionBox->previousLocalSFI, QString("SD0108"));
    QCOMPARE(junctionBox->Group(), 7);
    QCOMPARE(localChanged.size(), 1);
    QCOMPARE(groupChanged.size(), 1);
    QCOMPARE(events, (QStringList{"property SystemName=My Ship", "property IP=192.168.0.11",
                                  "property LocalSFI=SD0110", "property Group=7"}));
    QVERIFY(QFile::exists(junctionBox->filePath()));
    QCOMPARE(display->serialize(), displayText);

    // Values held already are neither sent nor saved again.
    events.clear();
    QFile::remove(junctionBox->filePath());
    // Empty fields leave the settings alone instead of blanking them.
    QCOMPARE(SentenceIntake::takeIn("$PTLVSCF,,,,,,,,*48\r\n", NmeaHandlerContainer::instance()), 0);
    QCOMPARE(SentenceIntake::takeIn("$PTLVSCF,My Ship,192,168,0,11,0110,0108,8*7A\r\n",
                                    NmeaHandlerContainer::instance()), 0);
    QCOMPARE(events, QStringList());
    QVERIFY(!QFile::exists(junctionBox->filePath()));
}

void TestJunctionBoxManagement::macAddressGoesToTheJunctionBoxSetup()
{
    // init() does not reset the MAC address, so the single change signal relies on this value
    // differing from the one held before.
    QSignalSpy changed(junctionBox, &ESKX70Setup::MacAddressChanged);
    QFile::remove(junctionBox->filePath());

    QCOMPARE(SentenceIntake::takeIn("$PTLVMACA,00-1A-2B-3C-4D-5E*61\r\n", NmeaHandlerContainer::instance()), 0);

    // The address is stored as received, with its hyphens.
    QCOMPARE(junctionBox->MacAddress(), QString("00-1A-2B-3C-4D-5E"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(events, QStringList{"property MacAddress=00-1A-2B-3C-4D-5E"});
    QVERIFY(QFile::exists(junctionBox->filePath()));
}

void TestJunctionBoxManagement::standbyForThisUnit_data()
{
    QTest::addColumn<QString>("sentence");
    // The mode expected afterwards; 0 is the one init() sets, so it means no change.
    QTest::addColumn<int>("mode");
    QTest::newRow("this unit") << "$PTLVSLP,SD0108,1*7E" << 1;
    QTest::newRow("another unit") << "$PTLVSLP,SD0109,1*7F" << 0;
}

void TestJunctionBoxManagement::standbyForThisUnit()
{
    QFETCH(QString, sentence);
    QFETCH(int, mode);

    // The rows leave out the line end, which is added here.
    QCOMPARE(SentenceIntake::takeIn(sentence + "\r\n", NmeaHandlerContainer::instance()), 0);

    QCOMPARE(junctionBox->SystemInNormalOrStandbyMode(), mode);
    QCOMPARE(events, mode ? QStringList{"property SystemInNormalOrStandbyMode=1"} : QStringList());
}

QTEST_GUILESS_MAIN(TestJunctionBoxManagement)
#include "tst_junctionboxmanagement.moc"
