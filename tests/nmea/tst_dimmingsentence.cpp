/*
 * Drives one DDC handler and one dimming setup object through sending, receiving and guard cases,
 * and reads the outcome from the four stored values and the requests recorded for the ports. A
 * change of current brightness goes from the setup out as a command; a received command goes
 * through the handler into the setup and back out as a reply. Handler, setup and guard timer
 * outlive each test, so init() returns them to D,50,D,49 in receive mode with the guard stopped. A
 * test creates its ports setup and recorder before the step whose output it checks.
 */
#include <QtTest>

#include "NamedChild.h"
#include "SendRequests.h"
#include "SentenceIntake.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/RemoteDimmingSetup.h"
#include "data/ValidatedProperty.h"
#include "nmea/HandlerDdc.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {
// Asks for preset N, brightness 40 and palette N; the closing C marks a command, where a reply
// carries R. The checksum is the XOR of the characters between $ and *: equal pairs cancel, the
// two C among them, which leaves '4' xor '0' = 04.
const QString command = QStringLiteral("$IIDDC,N,40,N,C*04");
}

// Dimming shared through DDC: own commands, applying and answering received ones, the guard period.
class TestDimmingSentence : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void ownBrightnessChangeSendsACommand_data();
    void ownBrightnessChangeSendsACommand();
    void receivedCommandIsAppliedAndAnswered_data();
    void receivedCommandIsAppliedAndAnswered();
    void receivedStatusIsNoSetting();
    void commandsWithinTheGuardAreAnsweredOnly();
    void commandsWithoutApplying_data();
    void commandsWithoutApplying();
    void neitherAppliedNorAnswered_data();
    void neitherAppliedNorAnswered();

private:
    // The setting's four values as text, "D,50,D,49" style: preset, brightness, palette, current brightness.
    QString values() const
    {
        // Both brightness values are listed because a received command may change the first but
        // leaves the second alone.
        return QStringList{dimming->getDimmingPreset(), QString::number(dimming->getBrightnessPercentage()),
                           dimming->getColorPalette(), QString::number(dimming->getCurrentBrightnessPercentage())}
            .join(',');
    }
    static QStringList onTheThreePorts(const QString& sentence)
    {
        // The order matters, since the tests compare whole lists of requests.
        return {"Serial_1 " + sentence, "Serial_3 " + sentence, "UDP " + sentence};
    }

    // All three pointers are borrowed in initTestCase() from objects that live on between tests;
    // nothing here deletes them.
    RemoteDimmingSetup* dimming = nullptr;
    HandlerDdc* handler = nullptr;
    QTimer* guard = nullptr;
};

void TestDimmingSentence::initTestCase()
{
    dimming = ESDataClass::instance()->getLocalSetup()->getDimmingSetup();
    handler = qobject_cast<HandlerDdc*>(NmeaHandlerContainer::instance()->getHandler("SD", "DDC"));
    QVERIFY(handler);
    // values() reads the setup object, so it shows the effect of a received command only if the
    // handler stores into that same object.
    QCOMPARE(handler->getReceiveStore(), dimming);
    QVERIFY(handler->isForwardedOverUdp());
    QVERIFY(!handler->isPeriodic());
    guard = NAMED_CHILD(QTimer, handler, "ddcGuardTimer");
    QVERIFY(guard->isSingleShot());
    QCOMPARE(guard->interval(), 3000);
    // With the shared validity timer stopped, elapsed time cannot alter the validity flags that
    // the tests check.
    ValidatedProperty::validityTimer()->stop();
}

void TestDimmingSentence::init()
{
    guard->stop();
    // Receive mode must be set before the values: in a sending mode the brightness change below
    // would issue a command and start the guard that was just stopped.
    dimming->setOperationMode(0);
    // With 1 the brightness of a received command is taken, with 0 the stored one stays.
    dimming->setIgnorePercentageInDdc(1);
    dimming->setDimmingPreset("D");
    dimming->setColorPalette("D");
    dimming->setBrightnessPercentage(50);
    dimming->setCurrentBrightnessPercentage(49);
}

void TestDimmingSentence::ownBrightnessChangeSendsACommand_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("sends");
    QTest::newRow("RX") << 0 << false;
    QTest::newRow("RX/TX") << 1 << true;
    QTest::newRow("TX") << 2 << true;
    QTest::newRow("off") << 3 << false;
}

void TestDimmingSentence::ownBrightnessChangeSendsACommand()
{
    QFETCH(int, mode);
    QFETCH(bool, sends);
    DefaultPortsSetup ports;
    SendRequests requests;
    dimming->setOperationMode(mode);

    // init() left 49, so this is a real change. In the two sending modes it must produce the
    // command and start the guard; in the other two it must do neither.
    dimming->setCurrentBrightnessPercentage(50);

    if (!sends) {
        QCOMPARE(requests.total(), 0);
        QVERIFY(!guard->isActive());
        return;
    }
    const QString sentence = "$SDDDC,D,50,D,C*12\r\n";
    QCOMPARE(requests.complete.size(), 3);
    QCOMPARE(requests.complete.at(0), (QList<QVariant>{"DDC", sentence, QVariant::fromValue(Serial_1), false}));
    QCOMPARE(requests.sentences(), onTheThreePorts(sentence));
    QCOMPARE(requests.total(), 3);
    QVERIFY(guard->isActive());
}

void TestDimmingSentence::receivedCommandIsAppliedAndAnswered_data()
{
    QTest::addColumn<int>("ignorePercentage");
    QTest::addColumn<QString>("applied");
    QTest::addColumn<QString>("reply");
    // Preset and palette become N in both rows. With 0 the stored 50 stays and the reply leaves
    // its brightness field empty; with 1 the received 40 is stored and repeated in the reply.
    QTest::newRow("brightness ignored") << 0 << "N,50,N,49" << "$SDDDC,N,,N,R*06\r\n";
    QTest::newRow("brightness taken") << 1 << "N,40,N,49" << "$SDDDC,N,40,N,R*02\r\n";
}

void TestDimmingSentence::receivedCommandIsAppliedAndAnswered()
{
    QFETCH(int, ignorePercentage);
    QFETCH(QString, applied);
    QFETCH(QString, reply);
    dimming->setOperationMode(1);
    dimming->setIgnorePercentageInDdc(ignorePercentage);
    // Invalid beforehand, so that the later check proves something: the command makes the value
    // valid again in both rows, even where its 40 is ignored and 50 stays.
    dimming->setPropertyValid("BrightnessPercentage", false);
    DefaultPortsSetup ports;
    SendRequests requests;

    QCOMPARE(SentenceIntake::feed(handler, command, "Serial_1"), 0);

    QCOMPARE(values(), applied);
    QVERIFY(dimming->isPropertyValid("BrightnessPercentage"));
    QCOMPARE(requests.sentences(), onTheThreePorts(reply));
    QCOMPARE(requests.total(), 3);
    // An applied command starts the guard just as an own command does.
    QVERIFY(guard->isActive());
    QVERIFY(handler->isLastMessageValid());
}

void TestDimmingSentence::receivedStatusIsNoSetting()
{
    dimming->setOperationMode(1);
    DefaultPortsSetup ports;
    QCOMPARE(SentenceIntake::feed(handler, command, "UDP"), 0);
    // The C of the command ends up in a dynamic property of the setup object, which is why the
    // saved text is searched for it below.
    QCOMPARE(dimming->property("Status"), QVariant("C"));
    QVERIFY(dimming->dynamicPropertyNames().contains("Status"));

    // Removed first, so that the text read back can only come from this save.
    QFile::remove(dimming->filePath());
    dimming->saveToFile();
    QFile file(dimming->filePath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QVERIFY(QFileInfo(file).fileName().startsWith("CU_"));
    const QString saved = QString::fromUtf8(file.readAll());
    QVERIFY(saved.contains("DimmingPreset=N"));
    QVERIFY(!saved.contains("Status"));
}

void TestDimmingSentence::commandsWithinTheGuardAreAnsweredOnly()
{
    dimming->setOperationMode(1);
    DefaultPortsSetup ports;
    SendRequests requests;
    dimming->setCurrentBrightnessPercentage(50);
    QVERIFY(guard->isActive());
    requests.clear();

    // One second later the guard still runs.
    QCOMPARE(SentenceIntake::feed(handler, command, "Serial_1"), 0);
    // Nothing is applied while the guard runs, yet the reply repeats the received N,40,N and not
    // the stored D,50,D.
    QCOMPARE(values(), QString("D,50,D,50"));
    QCOMPARE(requests.sentences(), onTheThreePorts("$SDDDC,N,40,N,R*02\r\n"));

    // Three and a half seconds after the own command it has expired.
    expire(guard);
    requests.clear();
    QCOMPARE(SentenceIntake::feed(handler, command, "Serial_1"), 0);
    // The same command is now applied; the last value is still the 50 of the own change, since a
    // command does not touch the current brightness.
    QCOMPARE(values(), QString("N,40,N,50"));
    QCOMPARE(requests.sentences(), onTheThreePorts("$SDDDC,N,40,N,R*02\r\n"));
    QVERIFY(guard->isActive());
}

void TestDimmingSentence::commandsWithoutApplying_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("ownCommandFirst");
    // In TX mode a command from the serial port first draws an own command with the current
    // brightness, then the reply: six requests in all. From the network, and with dimming off,
    // only the three replies go out.
    QTest::newRow("TX, from a serial port") << 2 << "Serial_1" << true;
    QTest::newRow("TX, from the network") << 2 << "UDP" << false;
    QTest::newRow("off") << 3 << "Serial_1" << false;
}

void TestDimmingSentence::commandsWithoutApplying()
{
    QFETCH(int, mode);
    QFETCH(QString, port);
    QFETCH(bool, ownCommandFirst);
    dimming->setOperationMode(mode);
    DefaultPortsSetup ports;
    SendRequests requests;

    QCOMPARE(SentenceIntake::feed(handler, command, port), 0);

    QCOMPARE(values(), QString("D,50,D,49"));
    QStringList expected = onTheThreePorts("$SDDDC,N,40,N,R*02\r\n");
    if (ownCommandFirst)
        expected = onTheThreePorts("$SDDDC,D,49,D,C*1A\r\n") + expected;
    QCOMPARE(requests.sentences(), expected);
    QCOMPARE(requests.total(), expected.size());
}

void TestDimmingSentence::neitherAppliedNorAnswered_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("code");
    // The checksums of all three rows are right, so the outcome depends on the fields alone. A
    // reply is accepted with 0 but has no effect; a bad preset gives 6 and a brightness of 100
    // gives 4.
    QTest::newRow("reply") << "$IIDDC,N,40,N,R*15" << 0;
    QTest::newRow("preset X") << "$IIDDC,X,40,N,C*12" << 6;
    QTest::newRow("brightness 100") << "$IIDDC,N,100,N,C*31" << 4;
}

void TestDimmingSentence::neitherAppliedNorAnswered()
{
    QFETCH(QString, sentence);
    QFETCH(int, code);
    dimming->setOperationMode(1);
    DefaultPortsSetup ports;
    SendRequests requests;

    QCOMPARE(SentenceIntake::takeIn(sentence + "\r\n", NmeaHandlerContainer::instance()), code);

    QCOMPARE(values(), QString("D,50,D,49"));
    QCOMPARE(requests.total(), 0);
    QVERIFY(!guard->isActive());
}

QTEST_GUILESS_MAIN(TestDimmingSentence)
#include "tst_dimmingsentence.moc"
