/*
 * Each test feeds sentences to the receive path as text lines and reads the effect in three
 * places: the display setup's values, the signals it emits and the file it is saved to. One setup
 * object from the data root serves the whole class, so init() puts it back to known values.
 * takeIn() deletes the setup's file before it hands the sentence over, which lets saved() tell
 * whether that sentence caused a write. The recording objects count from their construction on and
 * so have to exist before the sentence they watch. configurationReply() asks for the configuration
 * and checks what goes out.
 */
#include <QtTest>

#include "NamedChild.h"
#include "SendRequests.h"
#include "SentenceIntake.h"
#include "data/CoalescedSetupWriter.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ValidatedProperty.h"
#include "nmea/MsgPtlvScf.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {
// Takes the text between "$" and "*" and adds no CR LF: takeIn() appends the line end itself, and
// an expected reply gets it where it is compared.
QString withChecksum(const QString& body)
{
    return "$" + body + "*" + calculateChecksum(body);
}
}

// Configuration exchange on a display unit: the two-part reply to a request, the configuration and MAC
// address set from the network, and the system type.
class TestConfigurationSentences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void requestIsAnsweredWithTwoParts_data();
    void requestIsAnsweredWithTwoParts();
    void groupGoesOutCountedFromOne();
    void configurationIsApplied();
    void refusedAddressIsSkipped();
    void groupOutOfRangeFailsTheSentence();
    void nameAloneIsApplied();
    void unfitSystemNameIsRefused_data();
    void unfitSystemNameIsRefused();
    void controlCharacterInNameIsRefused_data();
    void controlCharacterInNameIsRefused();
    void longestNameKeepsTheReplyWithinTheLimit();
    void onlyFourDigitsMakeAnSfi_data();
    void onlyFourDigitsMakeAnSfi();
    void macAddressIsApplied_data();
    void macAddressIsApplied();
    void lowerCaseMacFails();
    void systemTypeChangesNothing();
    void floodIsSavedOnlyOnChange_data();
    void floodIsSavedOnlyOnChange();

private:
    // The spies count from construction, so the object is made after init() has set the starting
    // values and before the sentence is taken in; changes made by init() are then not counted.
    struct Signals {
        explicit Signals(DU_R210_Setup* display)
            : name(display, &DU_R210_Setup::SystemNameChanged)
            , ip(display, &DU_R210_Setup::IPChanged)
            , local(display, &DU_R210_Setup::LocalSFIChanged)
            , paired(display, &DU_R210_Setup::PairedSFIChanged)
            , group(display, &DU_R210_Setup::GroupChanged)
            , mac(display, &DU_R210_Setup::MacAddressChanged)
        {
        }
        // One text for the six counts lets a single comparison also prove that the signals not
        // expected stayed silent.
        QString counts() const
        {
            return QString("name %1 ip %2 local %3 paired %4 group %5 mac %6")
                .arg(name.size()).arg(ip.size()).arg(local.size()).arg(paired.size()).arg(group.size()).arg(mac.size());
        }
        QSignalSpy name, ip, local, paired, group, mac;
    };
    // The receive path's code for the sentence, taken in after the display setup's file was removed.
    int takeIn(const QString& sentence)
    {
        // Without this removal a file left by an earlier change would pass for a write of this
        // sentence.
        QFile::remove(display->filePath());
        // The result is 0 for a sentence that was taken in, even when one of its fields was
        // refused on its own, and 6 in the tests where a field fails the whole sentence.
        return SentenceIntake::takeIn(sentence + "\r\n", NmeaHandlerContainer::instance());
    }
    bool saved() const { return QFile::exists(display->filePath()); }
    // The configuration reply to a request, checked to be a valid pair of sentences.
    static QList<QString> configurationReply()
    {
        SendRequests requests;
        // QCOMPARE cannot be used in a function that returns a value, so a failed request comes
        // back as an empty list, on which the caller's comparison fails.
        if (SentenceIntake::takeIn("$PTLVGCF,*70\r\n", NmeaHandlerContainer::instance()) != 0
            || requests.lists.size() != 1)
            return {};
        const QList<QString> reply = requests.lists.at(0).at(1).value<QList<QString>>();
        for (QString sentence : reply) {
            if (NmeaMessage::validateMessage(sentence) != NmeaAccepted)
                return {"refused by the sentence check: " + sentence};
        }
        return reply;
    }

    DU_R210_Setup* display = nullptr;
};

void TestConfigurationSentences::initTestCase()
{
    display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
    NmeaHandlerContainer::instance();
    // The timer is shared; stopped, it cannot change anything behind a test that lets events run.
    ValidatedProperty::validityTimer()->stop();
}

void TestConfigurationSentences::init()
{
    // Nothing held back by the writer of received settings: the next change is saved at once.
    CoalescedSetupWriter::instance()->flush();
    display->setSystemName("My Ship");
    display->setDisplaySerialNumber(99999);
    // The reply carries the first three numbers after the underscore: this version goes out as
    // "1.0.7".
    display->setSoftwareVersion("PX-R320_1.0.7.0");
    display->setIP("192.168.0.10");
    display->setMacAddress("00:11:22:AA:BB:CC");
    // The second call replaces SD0109 by itself, so the value before the present one is SD0109
    // too, whatever the last test left. The group is set twice for the same reason.
    display->setLocalSFI("SD0109");
    display->setLocalSFI("SD0109");
    // A new paired SFI that is signalled starts the pairing and its timers, which must not happen
    // here when an earlier test left another SFI.
    display->setPairedSFIWithoutSignal("SD0108");
    // Counted from zero: group 3 in the setup is 4 in a sentence.
    display->setGroup(3);
    display->setGroup(3);
}

void TestConfigurationSentences::requestIsAnsweredWithTwoParts_data()
{
    QTest::addColumn<QString>("request");
    // The field plays no part in the answer. Its "x" (hex 78) turns the checksum 70 of the empty
    // request into 08.
    QTest::newRow("with a field") << "$PTLVGCF,x*08";
    QTest::newRow("empty field") << "$PTLVGCF,*70";
}

void TestConfigurationSentences::requestIsAnsweredWithTwoParts()
{
    QFETCH(QString, request);
    DefaultPortsSetup ports;
    SendRequests requests;

    QCOMPARE(SentenceIntake::takeIn(request + "\r\n", NmeaHandlerContainer::instance()), 0);

    QCOMPARE(requests.lists.size(), 1);
    // The values of init() on the wire: the blank in the name becomes an underscore, the address
    // is split into four fields, both SFIs lose their letters and group 3 goes out as 4. The MAC
    // address stays in one field.
    const QList<QString> reply{"$PTLVCFGR,1,161,My_Ship,99999,1.0.7,,,,*63\r\n",
                               "$PTLVCFGR,2,192,168,0,10,00:11:22:AA:BB:CC,0109,0108,4*2B\r\n"};
    const QList<QVariant>& emission = requests.lists.at(0);
    QCOMPARE(emission.at(0).toString(), QString("CFGR"));
    QCOMPARE(emission.at(1).value<QList<QString>>(), reply);
    QCOMPARE(emission.at(2).value<Port>(), UDP);
    QCOMPARE(emission.at(3).toString(), QString(""));
    QCOMPARE(emission.at(4).toString(), QString(""));
    QCOMPARE(requests.total(), 1);
}

void TestConfigurationSentences::groupGoesOutCountedFromOne()
{
    display->setGroup(7);
    display->setIP("10.0.1");
    DefaultPortsSetup ports;
    SendRequests requests;

    QCOMPARE(SentenceIntake::takeIn("$PTLVGCF,*70\r\n", NmeaHandlerContainer::instance()), 0);

    QCOMPARE(requests.lists.size(), 1);
    // An address of three parts leaves the fourth field empty.
    QCOMPARE(requests.lists.at(0).at(1).value<QList<QString>>().value(1),
             withChecksum("PTLVCFGR,2,10,0,1,,00:11:22:AA:BB:CC,0109,0108,8") + "\r\n");
}

void TestConfigurationSentences::configurationIsApplied()
{
    Signals changes(display);

    // Against init() the address ends in 11 instead of 10, the local SFI is 0110 instead of 0109,
    // and group 8 on the wire means 7 in the setup instead of 3.
    QCOMPARE(takeIn("$PTLVSCF,My Ship,192,168,0,11,0110,0108,8*7A"), 0);
    QVERIFY(saved());

    // Only what differs is set and signalled: the name and the paired SFI are held already.
    QCOMPARE(changes.counts(), QString("name 0 ip 1 local 1 paired 0 group 1 mac 0"));
    QCOMPARE(display->getSystemName(), QString("My Ship"));
    QCOMPARE(display->getIP(), QString("192.168.0.11"));
    QCOMPARE(display->getLocalSFI(), QString("SD0110"));
    QCOMPARE(display->previousLocalSFI, QString("SD0109"));
    QCOMPARE(display->getPairedSFI(), QString("SD0108"));
    QCOMPARE(display->getGroup(), 7);
    QCOMPARE(display->previousGroup, 3);
    QCOMPARE(changes.group.at(0).at(0).toInt(), 7);

    // The same configuration again changes, signals and saves nothing.
    QCOMPARE(takeIn("$PTLVSCF,My Ship,192,168,0,11,0110,0108,8*7A"), 0);
    QVERIFY(!saved());
    QCOMPARE(changes.counts(), QString("name 0 ip 1 local 1 paired 0 group 1 mac 0"));
    // Still the SFI from before the first sentence: the repeat does not shift the present one into
    // its place.
    QCOMPARE(display->previousLocalSFI, QString("SD0109"));
}

void TestConfigurationSentences::refusedAddressIsSkipped()
{
    Signals changes(display);

    // 999 cannot be part of an address. The sentence still counts as taken in, the SFI and group
    // behind the address are applied, and the old address stays whole instead of being changed in
    // part.
    QCOMPARE(takeIn("$PTLVSCF,My Ship,999,1,1,1,0110,0108,8*47"), 0);
    QVERIFY(saved());

    QCOMPARE(changes.counts(), QString("name 0 ip 0 local 1 paired 0 group 1 mac 0"));
    QCOMPARE(display->getIP(), QString("192.168.0.10"));
    QCOMPARE(display->getLocalSFI(), QString("SD0110"));
    QCOMPARE(display->getGroup(), 7);
}

void TestConfigurationSentences::groupOutOfRangeFailsTheSentence()
{
    Signals changes(display);

    // Unlike a bad address, which is skipped alone, group 9 fails the whole sentence: the valid
    // address and local SFI in front of it are not applied either.
    QCOMPARE(takeIn("$PTLVSCF,My Ship,192,168,0,11,0110,0108,9*7B"), 6);
    QVERIFY(!saved());

    QCOMPARE(changes.counts(), QString("name 0 ip 0 local 0 paired 0 group 0 mac 0"));
    QCOMPARE(display->getLocalSFI(), QString("SD0109"));
}

void TestConfigurationSentences::nameAloneIsApplied()
{
    Signals changes(display);

    // Seven empty fields follow the name. An empty field means no change, not an empty value.
    QCOMPARE(takeIn("$PTLVSCF,Bridge 2,,,,,,,*65"), 0);
    QVERIFY(saved());

    QCOMPARE(changes.counts(), QString("name 1 ip 0 local 0 paired 0 group 0 mac 0"));
    QCOMPARE(display->getSystemName(), QString("Bridge 2"));
    QCOMPARE(display->getIP(), QString("192.168.0.10"));
    QCOMPARE(display->getGroup(), 3);
}

// A name that cannot stand in a sentence as it is, or that would take the configuration reply beyond 82
// characters, is refused with a debug line; the other fields are applied and the reply stays valid.
void TestConfigurationSentences::unfitSystemNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("debugLine");
    const QString fifty = QString("Bridge").repeated(8) + "XY";
    const QString thirtyFive = QString("A").repeated(35);
    QTest::newRow("50 characters") << fifty
                                   << "SCF: SystemName refused, longer than 34 characters: \"" + fifty + "\"";
    QTest::newRow("35 characters") << thirtyFive
                                   << "SCF: SystemName refused, longer than 34 characters: \"" + thirtyFive + "\"";
    // The comma and the star are refused too but cannot be in this table: in a received line they
    // would end the field or start the checksum. controlCharacterInNameIsRefused() puts them into
    // a sentence object instead.
    for (const QString reserved : {"\\", "$", "!", "^", "~"}) {
        const QString name = "My" + reserved + "Ship";
        QTest::newRow(qPrintable("reserved " + reserved))
            << name << "SCF: SystemName refused, reserved character: \"" + name + "\"";
    }
}

void TestConfigurationSentences::unfitSystemNameIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, debugLine);
    DefaultPortsSetup ports;
    Signals changes(display);
    // Has to be announced before the sentence is taken in. The test fails if the line does not
    // come, so the refusal must be logged with exactly this text.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));

    // The new address comes along to show that a refused name does not hold back the fields after
    // it.
    QCOMPARE(takeIn(withChecksum("PTLVSCF," + name + ",10,0,0,7,,,")), 0);
    QVERIFY(saved());

    QCOMPARE(changes.counts(), QString("name 0 ip 1 local 0 paired 0 group 0 mac 0"));
    QCOMPARE(display->getSystemName(), QString("My Ship"));
    QCOMPARE(display->getIP(), QString("10.0.0.7"));
    QCOMPARE(configurationReply(),
             (QList<QString>{"$PTLVCFGR,1,161,My_Ship,99999,1.0.7,,,,*63\r\n",
                             withChecksum("PTLVCFGR,2,10,0,0,7,00:11:22:AA:BB:CC,0109,0108,4") + "\r\n"}));
}

// Characters that never pass the sentence check of a received line, refused all the same when a sentence
// object carries them.
void TestConfigurationSentences::controlCharacterInNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("tab") << "My\tShip";
    QTest::newRow("delete") << "My\x7fShip";
    QTest::newRow("comma") << "My,Ship";
    QTest::newRow("star") << "My*Ship";
}

void TestConfigurationSentences::controlCharacterInNameIsRefused()
{
    QFETCH(QString, name);
    Signals changes(display);
    MsgPtlvScf configuration(QString{});
    configuration.SystemName->setValue(name);
    // The field itself takes the character, so the refusal tested here is made by the handler.
    QVERIFY(configuration.SystemName->isValid());
    QTest::ignoreMessage(QtDebugMsg, qPrintable("SCF: SystemName refused, reserved character: \"" + name + "\""));

    NmeaHandlerContainer::instance()->getHandler("PTLV", "SCF")->handleReceivedMessage(&configuration);

    QCOMPARE(changes.counts(), QString("name 0 ip 0 local 0 paired 0 group 0 mac 0"));
    QCOMPARE(display->getSystemName(), QString("My Ship"));
}

// 34 characters are taken: with the longest serial number and version part 1 of the reply is then exactly
// 82 characters long.
void TestConfigurationSentences::longestNameKeepsTheReplyWithinTheLimit()
{
    DefaultPortsSetup ports;
    Signals changes(display);
    const QString name = "Northern Light Research Vessel 123";
    QCOMPARE(name.size(), 34);

    QCOMPARE(takeIn(withChecksum("PTLVSCF," + name + ",,,,,,,")), 0);

    QCOMPARE(changes.counts(), QString("name 1 ip 0 local 0 paired 0 group 0 mac 0"));
    QCOMPARE(display->getSystemName(), name);
    display->setDisplaySerialNumber(4294967295u);
    display->setSoftwareVersion("PX-R320_999.999.999.999");
    const QList<QString> reply = configurationReply();
    QCOMPARE(reply.value(0),
             withChecksum("PTLVCFGR,1,161,Northern_Light_Research_Vessel_123,4294967295,999.999.999,,,,") + "\r\n");
    // 16 characters up to the name, 34 for the name, a comma, 10 digits, a comma, 11 for the
    // version, 4 commas, 3 for star and checksum and 2 for CR LF make 82. A name of 35 would go
    // over.
    QCOMPARE(reply.value(0).size(), 82);
    QCOMPARE(reply.size(), 2);
}

void TestConfigurationSentences::onlyFourDigitsMakeAnSfi_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("debugLine");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("paired");
    QTest::newRow("letter among the digits") << "$PTLVSCF,,,,,,01A0,,*38"
                                             << "SCF: LocalSfi refused, not four digits: \"01A0\"" << "SD0109" << "SD0108";
    QTest::newRow("five digits") << withChecksum("PTLVSCF,,,,,,01100,,")
                                 << "SCF: LocalSfi refused, not four digits: \"01100\"" << "SD0109" << "SD0108";
    // The letters are added on receipt, so 0107 becomes SD0107; a text that brings them along is
    // refused, not taken over.
    QTest::newRow("a whole SFI") << withChecksum("PTLVSCF,,,,,,SD0110,,")
                                 << "SCF: LocalSfi refused, not four digits: \"SD0110\"" << "SD0109" << "SD0108";
    QTest::newRow("three digits, paired") << withChecksum("PTLVSCF,,,,,,,011,")
                                          << "SCF: PairedSfi refused, not four digits: \"011\"" << "SD0109" << "SD0108";
    // The two SFIs are judged separately: the local one is taken although the paired one is
    // refused.
    QTest::newRow("blank, paired, local taken") << withChecksum("PTLVSCF,,,,,,0110,01 0,")
                                                << "SCF: PairedSfi refused, not four digits: \"01 0\"" << "SD0110"
                                                << "SD0108";
    QTest::newRow("four digits, paired") << withChecksum("PTLVSCF,,,,,,,0107,") << "" << "SD0109" << "SD0107";
}

void TestConfigurationSentences::onlyFourDigitsMakeAnSfi()
{
    QFETCH(QString, sentence);
    QFETCH(QString, debugLine);
    QFETCH(QString, local);
    QFETCH(QString, paired);
    DefaultPortsSetup ports;
    QSignalSpy pairedChanged(display, &DU_R210_Setup::PairedSFIChanged);
    if (!debugLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    // A new paired SFI starts the pairing, which forgets the received timestamps.
    if (paired != "SD0108")
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("initReceivedTimestampHash"));

    QCOMPARE(takeIn(sentence), 0);
    // Saved only when an SFI changed.
    QCOMPARE(saved(), local != "SD0109" || paired != "SD0108");

    QCOMPARE(display->getLocalSFI(), local);
    QCOMPARE(display->getPairedSFI(), paired);
    QCOMPARE(pairedChanged.size(), paired == "SD0108" ? 0 : 1);
    // Just the row with a new paired SFI gets here. Its timers would otherwise run on into later
    // tests, and floodIsSavedOnlyOnChange() lets events run.
    if (paired != "SD0108") {
        QCOMPARE(display->previousPairedSFI, QString("SD0108"));
        // End the pairing the new SFI started.
        for (const char* name : {"pairTimer", "unpairTimer", "pairRestartTimer"})
            NAMED_CHILD(QTimer, NmeaHandlerContainer::instance()->getHandler("PTLV", "PAIR"), name)->stop();
    }
}

void TestConfigurationSentences::macAddressIsApplied_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("mac");
    // The address is kept with the separator it came with: dashes are not turned into colons.
    QTest::newRow("dashes") << "$PTLVMACA,00-1A-2B-3C-4D-5E*61" << "00-1A-2B-3C-4D-5E";
    QTest::newRow("colons") << withChecksum("PTLVMACA,00:1A:2B:3C:4D:5E") << "00:1A:2B:3C:4D:5E";
}

void TestConfigurationSentences::macAddressIsApplied()
{
    QFETCH(QString, sentence);
    QFETCH(QString, mac);
    Signals changes(display);

    QCOMPARE(takeIn(sentence), 0);
    QVERIFY(saved());

    QCOMPARE(display->getMacAddress(), mac);
    QCOMPARE(changes.counts(), QString("name 0 ip 0 local 0 paired 0 group 0 mac 1"));
}

void TestConfigurationSentences::lowerCaseMacFails()
{
    Signals changes(display);
    QCOMPARE(takeIn("$PTLVMACA,00:1a:2b:3c:4d:5e*56"), 6);
    QVERIFY(!saved());
    QCOMPARE(display->getMacAddress(), QString("00:11:22:AA:BB:CC"));
    QCOMPARE(changes.counts(), QString("name 0 ip 0 local 0 paired 0 group 0 mac 0"));
}

void TestConfigurationSentences::systemTypeChangesNothing()
{
    DefaultPortsSetup ports;
    SendRequests requests;
    Signals changes(display);
    // The whole setup as text also catches a changed value that has no spy in Signals.
    const QString before = display->serialize();

    QCOMPARE(takeIn("$PTLVPARA,HDX200*56"), 0);
    QVERIFY(!saved());
    QCOMPARE(takeIn("$PTLVPARA,*30"), 6);
    QVERIFY(!saved());

    QCOMPARE(display->serialize(), before);
    QCOMPARE(changes.counts(), QString("name 0 ip 0 local 0 paired 0 group 0 mac 0"));
    QCOMPARE(requests.total(), 0);
}

// A flood of SCF or MACA from any source: what the setup holds already changes nothing, and changes are saved
// at once and then at most once more an interval, with the last values. The interval is 0 here: it ends
// when the test lets events run.
void TestConfigurationSentences::floodIsSavedOnlyOnChange_data()
{
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<int>("saves");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<int>("nameChanges");
    // Repeats the cycle up to 1000 sentences. With two names the even places hold Bridge 2 and the
    // odd ones Bridge 3, so the last one, place 999, is Bridge 3.
    const auto repeated = [](const QStringList& cycle) {
        QStringList flood;
        for (int i = 0; i < 1000; ++i)
            flood << cycle.at(i % cycle.size());
        return flood;
    };
    const QString bridge2 = "$PTLVSCF,Bridge 2,,,,,,,*65";
    const QString bridge3 = withChecksum("PTLVSCF,Bridge 3,,,,,,,");
    QTest::newRow("empty fields") << repeated({"$PTLVSCF,,,,,,,,*48"}) << 0 << "My Ship" << 0;
    QTest::newRow("the configuration held") << repeated({withChecksum("PTLVSCF,My Ship,192,168,0,10,0109,0108,4")})
                                            << 0 << "My Ship" << 0;
    QTest::newRow("one new name") << repeated({bridge2}) << 1 << "Bridge 2" << 1;
    // Each name differs from the one before, which makes 1000 signals but two saves: Bridge 2 at
    // once and the last name when the interval ends.
    QTest::newRow("alternating names") << repeated({bridge2, bridge3}) << 2 << "Bridge 3" << 1000;
    QTest::newRow("one new MAC address") << repeated({"$PTLVMACA,00-1A-2B-3C-4D-5E*61"}) << 1 << "My Ship" << 0;
}

void TestConfigurationSentences::floodIsSavedOnlyOnChange()
{
    QFETCH(QStringList, sentences);
    QFETCH(int, saves);
    QFETCH(QString, lastName);
    QFETCH(int, nameChanges);
    CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
    // Even an interval of 0 needs the event loop to end. The loop over the sentences runs no
    // events, so they all fall into one interval.
    writer->setIntervalMs(0);
    Signals changes(display);

    // Hides the method of the same name, hence this->saved() below.
    int saved = 0;
    for (const QString& sentence : sentences) {
        QCOMPARE(takeIn(sentence), 0);
        saved += this->saved() ? 1 : 0;
    }
    // A file written for the last sentence is deleted, so that one found after the wait comes from
    // the held-back write.
    QFile::remove(display->filePath());
    // Before the interval ends at most the first save has happened: an expected 0, 1 or 2 becomes
    // 0, 1 or 1 here.
    QCOMPARE(saved, qMin(saves, 1));
    QTest::qWait(0);
    QCoreApplication::processEvents();
    saved += this->saved() ? 1 : 0;
    QCOMPARE(saved, saves);
    QCOMPARE(display->getSystemName(), lastName);
    // The write held back to the end of the interval carries the last value.
    if (saves == 2) {
        QFile file(display->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), display->serialize());
    }
    // The address held already is not signalled again, so no announcement follows each sentence.
    QVERIFY(changes.ip.isEmpty());
    QVERIFY(changes.group.isEmpty());
    // Signals are not held back as the writes are: alternating names are signalled 1000 times.
    QCOMPARE(changes.name.size(), nameChanges);
    // The writer is shared with the other tests: what is pending is written first, then the usual
    // interval comes back.
    writer->flush();
    writer->setIntervalMs(CoalescedSetupWriter::defaultIntervalMs);
}

QTEST_GUILESS_MAIN(TestConfigurationSentences)
#include "tst_configurationsentences.moc"
