/*
 * Opens serial ports on linked pseudo-terminals, through NmeaPorts or a single SerialReader, and
 * checks their settings and open state. A new device root is made before each test and data row
 * and deleted after it, so a device exists just where that test linked it. Debug lines are
 * announced with ignoreMessage() before the call that writes them, and an announced line that does
 * not come fails the test.
 */
#include <QtTest>

#include "comms/NmeaPorts.h"
#include "comms/SerialReader.h"
#include "tests/core/TemporaryBoardRoot.h"

// The serial devices are looked for below the platform layer's root: the test points it at a temporary
// folder whose "dev" holds links to pseudo-terminals it opened itself.
class TestNmeaPorts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void allThreePortsOpen();
    void missingDeviceFailsThatPortOnly();
    void getPort_data();
    void getPort();
    void baudRates_data();
    void baudRates();
    void baudRateOfAnOpenPortReopensIt();

private:
    bool linkTerminal(const QString& name) { return root->linkTerminal(name); }

    TemporaryBoardRoot* root = nullptr;
};

void TestNmeaPorts::init()
{
    root = new TemporaryBoardRoot;
}

void TestNmeaPorts::cleanup()
{
    delete root;
    root = nullptr;
}

void TestNmeaPorts::allThreePortsOpen()
{
    for (const QString& name : QStringList{"ttyS3", "ttyS1", "ttyS2"})
        QVERIFY(linkTerminal(name));
    NmeaPorts ports;
    QVERIFY(ports.createPorts());
    // The position in both lists is the port index: 0 is ttyS3, 1 is ttyS1, opened for reading
    // only, and 2 is ttyS2.
    const QStringList names{"ttyS3", "ttyS1", "ttyS2"};
    const QList<int> modes{SerialReader::ReadWrite, SerialReader::ReadOnly, SerialReader::ReadWrite};
    for (int index = 0; index < 3; ++index) {
        SerialReader* reader = ports.getPort(index);
        QVERIFY(reader);
        QCOMPARE(reader->getPortName(), names.at(index));
        QCOMPARE(reader->getPortNumber(), index);
        QCOMPARE(reader->getOpenMode(), modes.at(index));
        QCOMPARE(reader->getBaudRate(), 4800);
        QVERIFY(reader->isOpen());
    }
}

void TestNmeaPorts::missingDeviceFailsThatPortOnly()
{
    QVERIFY(linkTerminal("ttyS3"));
    QVERIFY(linkTerminal("ttyS2"));
    NmeaPorts ports;
    QTest::ignoreMessage(QtDebugMsg, "About to open port: ttyS1");
    QTest::ignoreMessage(QtDebugMsg, "Error opening port: ttyS1");
    // One missing device makes the call return false, yet ports 0 and 2 are open and port 1 still
    // has a reader to ask.
    QVERIFY(!ports.createPorts());
    QVERIFY(ports.getPort(0)->isOpen());
    QVERIFY(!ports.getPort(1)->isOpen());
    QVERIFY(ports.getPort(2)->isOpen());
}

void TestNmeaPorts::getPort_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("one past the last") << 3;
    QTest::newRow("negative") << -1;
}

void TestNmeaPorts::getPort()
{
    QFETCH(int, index);
    NmeaPorts ports;
    // No terminal is linked here, so the result is left unread: the index check must not depend on
    // open ports.
    ports.createPorts();
    QTest::ignoreMessage(QtDebugMsg, "Wrong index/name of NMEA port!!!");
    QCOMPARE(ports.getPort(index), nullptr);
}

void TestNmeaPorts::baudRates_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("baudRate");
    QTest::newRow("1") << 1 << 38400;
    QTest::newRow("2") << 2 << 115200;
    QTest::newRow("0") << 0 << 4800;
    QTest::newRow("5") << 5 << 4800;
}

void TestNmeaPorts::baudRates()
{
    QFETCH(int, index);
    QFETCH(int, baudRate);
    SerialReader reader("ttyS3", 0, SerialReader::ReadWrite, 38400);
    // Moves the rate off the constructor's 38400, so that row "1" can reach 38400 only through its
    // index.
    reader.setBaudRate(4800);
    QVERIFY(reader.setBaudRateFromIndex(index));
    QCOMPARE(reader.getBaudRate(), baudRate);
    // 9600 is refused: the call returns false and the rate set by the index stays.
    QVERIFY(!reader.setBaudRate(9600));
    QCOMPARE(reader.getBaudRate(), baudRate);
}

void TestNmeaPorts::baudRateOfAnOpenPortReopensIt()
{
    QVERIFY(linkTerminal("ttyS2"));
    SerialReader reader("ttyS2", 2, SerialReader::ReadWrite, 4800);
    QVERIFY(reader.openPort());
    // Shows that the rate change closes the open port first; the reader must then be open again at
    // 115200.
    QTest::ignoreMessage(QtDebugMsg, "Closed port ttyS2");
    QVERIFY(reader.setBaudRateFromIndex(2));
    QVERIFY(reader.isOpen());
    QCOMPARE(reader.getBaudRate(), 115200);
}

QTEST_GUILESS_MAIN(TestNmeaPorts)
#include "tst_nmeaports.moc"
