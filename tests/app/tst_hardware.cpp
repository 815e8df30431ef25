/*
 * Checks the services that Hardware creates, and several of them on their own, on a build that
 * SystemInformation reports as Windows. Around every test row, init() sets up a new
 * TemporaryBoardRoot and cleanup() deletes it, so rows share no files. Tests that expect no board
 * access first create the folders where a write could land, run the operations and then compare
 * filesBelowRoot() with an empty list. The other tests compare what the services hold or answer:
 * port names, GPIO numbers, interface texts, brightness limits and readings.
 */
#include <QtTest>

#include <QNetworkInterface>
#include <QSignalSpy>

#include "../core/BoardTexts.h"
#include "../core/PlatformRecorders.h"
#include "../core/TemporaryBoardRoot.h"
#include "comms/NmeaPorts.h"
#include "comms/SerialReader.h"
#include "core/DimmingController.h"
#include "core/ESStorageDeviceController.h"
#include "core/EthInterfaceData.h"
#include "core/EthernetInterfaces.h"
#include "unconstructed/AD7997.h"
#include "core/GpioContainer.h"
#include "core/GpioInterrupt.h"
#include "app/Hardware.h"
#include "core/SupplyVoltageReader.h"
#include "core/SystemInformation.h"

// The board services on this build's "WINDOWS" identity: they exist with their data, and their board
// operations touch nothing below the platform layer's root (a temporary folder).
class TestHardware : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void initCreatesTheServicesInOrder();
    void initWithoutSerialDevicesWritesTheBanner();
    void initWithSerialDevicesSucceeds();
    // A slot ending in _data fills the table for the slot of the same name without the suffix;
    // QTest does not run it as a test of its own.
    void brightness_data();
    void brightness();
    void brightnessIsNeverWrittenHere();
    void ethernetTexts();
    void interfaceRecordByName();
    void ethernetOperationsDoNothingHere();
    void gpioLines_data();
    void gpioLines();
    void gpioNeutralAnswersAndNoLineTouched();
    void supplyVoltagesAreZeroHere();
    void converterGivesFixedValuesHere();

private:
    QStringList filesBelowRoot() const;

    // Owned by the fixture: set in init(), deleted in cleanup(), and null while no test is
    // running.
    TemporaryBoardRoot* root = nullptr;
};

void TestHardware::initTestCase()
{
    // The expected values below belong to this identity. A failure here makes QTest skip the test
    // functions instead of reporting each of them.
    QVERIFY(SystemInformation::instance()->isWindows);
}

void TestHardware::init()
{
    root = new TemporaryBoardRoot;
}

void TestHardware::cleanup()
{
    delete root;
    root = nullptr;
}

// Counts files only, so folders made with mkpath() leave the list empty. The iterator does not
// sort, so comparing against several files would need a sort first.
QStringList TestHardware::filesBelowRoot() const
{
    QStringList files;
    QDirIterator it(root->path(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

void TestHardware::initCreatesTheServicesInOrder()
{
    Hardware hardware;
    // The constructor creates no services; they appear only with init(), which is why the getter
    // still gives null here.
    QCOMPARE(hardware.children().size(), 0);
    QVERIFY(!hardware.getDimmingController());
    // The result is not checked, because init() returns false without serial devices. The services
    // are created all the same.
    hardware.init("lo");
    QStringList classes;
    // QObject keeps children in the order they were added, so the class names show the order of
    // creation.
    for (QObject* child : hardware.children())
        classes << child->metaObject()->className();
    QCOMPARE(classes, QStringList({"DimmingController", "EthernetInterfaces", "NmeaPorts", "GpioContainer",
                                   "ESStorageDeviceController"}));
    // The reader is not among the children listed above, so only its getter can show that it
    // exists.
    QVERIFY(hardware.getSupplyVoltageReader());
    QCOMPARE(hardware.getDimmingController()->brightness(), 128);
    QCOMPARE(hardware.getEthernetInterfaces()->getPrimaryInterface()->getName(), QString("lo"));
    // Position and device number differ: the first port is ttyS3, the second ttyS1 and the third
    // ttyS2.
    QCOMPARE(hardware.getFirstSerialPort()->getPortName(), QString("ttyS3"));
    QCOMPARE(hardware.getSecondSerialPort()->getPortName(), QString("ttyS1"));
    QCOMPARE(hardware.getThirdSerialPort()->getPortName(), QString("ttyS2"));
}

void TestHardware::initWithoutSerialDevicesWritesTheBanner()
{
    const QString line(81, '!');
    const QStringList banner{line,
                             "!!!!!!!!!!!!!!!!!!!!!!!!!!!!  Hardware init failed   !!!!!!!!!!!!!!!!!!!!!!!!!!!!",
                             "!!!!!!!!!!!!!!!!!!!!!!!!!!!!  Check Hardware!        !!!!!!!!!!!!!!!!!!!!!!!!!!!!",
                             line};
    // Guards the hand-typed texts: both must be as wide as the 81 exclamation marks above and
    // below them.
    QCOMPARE(banner.at(1).size(), 81);
    QCOMPARE(banner.at(2).size(), 81);
    Hardware hardware;
    // Must exist before init() runs, so that it collects what init() logs.
    DebugLog log;
    QVERIFY(!hardware.init("lo"));
    const QStringList lines = log.lines();
    // The banner has to be the last four lines logged. The counts below then show that it appears
    // once, its border line twice.
    QCOMPARE(lines.mid(lines.size() - 4), banner);
    QCOMPARE(lines.count(line), 2);
    QCOMPARE(lines.count(banner.at(1)), 1);
    QCOMPARE(lines.count(banner.at(2)), 1);
    // A failed init() still leaves the services in place, so callers get non-null pointers after a
    // false result.
    QVERIFY(hardware.getDimmingController());
    QVERIFY(hardware.getEthernetInterfaces());
    QVERIFY(hardware.getNmeaPorts());
    QVERIFY(hardware.getGpioContainer());
    QVERIFY(hardware.getSupplyVoltageReader());
    QVERIFY(hardware.getStorageDeviceController());
}

void TestHardware::initWithSerialDevicesSucceeds()
{
    // With these three names linked below the root, init() returns true; with none of them, the
    // test above gets false.
    for (const QString& name : QStringList{"ttyS3", "ttyS1", "ttyS2"})
        QVERIFY(root->linkTerminal(name));
    Hardware hardware;
    DebugLog log;
    QVERIFY(hardware.init("lo"));
    QVERIFY(log.lines().filter("Hardware").isEmpty());
    QVERIFY(!log.lines().contains(QString(81, '!')));
}

void TestHardware::brightness_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("level");
    // The level is limited to 0 to 255: 300 becomes 255 and -5 becomes 0.
    QTest::newRow("above the range") << 128 << "set" << 300 << 255;
    QTest::newRow("below the range") << 128 << "set" << -5 << 0;
    QTest::newRow("inside the range") << 128 << "set" << 17 << 17;
    QTest::newRow("increase at the top") << 255 << "increase" << 1 << 255;
    QTest::newRow("increase") << 100 << "increase" << 10 << 110;
    // 5 - 10 would be -5, which the lower limit turns into 0.
    QTest::newRow("decrease below zero") << 5 << "decrease" << 10 << 0;
    QTest::newRow("decrease by one") << 5 << "decrease" << 1 << 4;
}

void TestHardware::brightness()
{
    QFETCH(int, start);
    QFETCH(QString, operation);
    QFETCH(int, argument);
    QFETCH(int, level);
    DimmingController dimming;
    QVERIFY(dimming.init());
    QCOMPARE(dimming.brightness(), 128);
    dimming.setBrightness(start);
    // An argument of 1 selects the overload without a parameter, which tests its step of one: 5
    // becomes 4. Other arguments, such as 10, go to the overload that takes the step.
    if (operation == "set")
        dimming.setBrightness(argument);
    else if (operation == "increase" && argument == 1)
        dimming.increaseBrightness();
    else if (operation == "increase")
        dimming.increaseBrightness(argument);
    else if (argument == 1)
        dimming.decreaseBrightness();
    else
        dimming.decreaseBrightness(argument);
    QCOMPARE(dimming.brightness(), level);
}

void TestHardware::brightnessIsNeverWrittenHere()
{
    // With the folder present, a write could succeed, so an empty file list is not merely the
    // result of a missing path.
    QVERIFY(QDir(root->path()).mkpath("sys/class/backlight/backlight"));
    DimmingController dimming;
    dimming.init();
    dimming.setBrightness(200);
    dimming.increaseBrightness(3);
    dimming.writeBrightness();
    QCOMPARE(filesBelowRoot(), QStringList());
}

void TestHardware::ethernetTexts()
{
    EthernetInterfaces ethernet(nullptr, "lo");
    QVERIFY(ethernet.init());
    QCOMPARE(ethernet.getInterfacesPath(), QString("/etc/network/interfaces"));
    // The comparison text comes from a helper, so the length and the first lines are also checked
    // against literals here.
    QCOMPARE(ethernet.getLoopbackOnlyText(), handWrittenLoopbackText());
    QCOMPARE(ethernet.getLoopbackOnlyText().size(), 209);
    QVERIFY(ethernet.getLoopbackOnlyText().startsWith("auto lo\niface lo inet loopback\n\n\nauto lo:1\n"));
    QCOMPARE(ethernet.getFullText(), handWrittenFullText());
    QCOMPARE(ethernet.getFullText().size(), 378);
    QVERIFY(ethernet.getFullText().endsWith("netmask 255.255.255.0"));
    // With "lo" as the name, both getters return the same record, so a change through one would
    // show in the other.
    QCOMPARE(ethernet.getPrimaryInterface(), ethernet.getSecondaryInterface());
}

void TestHardware::interfaceRecordByName()
{
    // The record is looked up by the name the host displays, so the test asks the host for it
    // instead of assuming "lo".
    const QString loopbackName = QNetworkInterface::interfaceFromName("lo").humanReadableName();
    QVERIFY(!loopbackName.isEmpty());
    EthInterfaceData loopback(loopbackName);
    QVERIFY(loopback.isValid());
    QVERIFY(loopback.getNetworkInterface()->flags() & QNetworkInterface::IsLoopBack);
    QCOMPARE(loopback.getName(), loopbackName);
    // The address texts stay empty even for a valid interface.
    for (const QString& text : {loopback.getIP(), loopback.getNetmask(), loopback.getGateway(), loopback.getMAC()})
        QCOMPARE(text, QString());

    // An unknown name falls back to the interface with index 3. The host may have none, so the
    // result is compared with what Qt gives for that index, valid or not.
    EthInterfaceData unknown("no such interface");
    const QNetworkInterface third = QNetworkInterface::interfaceFromIndex(3);
    QCOMPARE(unknown.isValid(), third.isValid());
    QCOMPARE(unknown.getNetworkInterface()->index(), third.index());
    QCOMPARE(unknown.getNetworkInterface()->name(), third.name());
}

void TestHardware::ethernetOperationsDoNothingHere()
{
    QVERIFY(QDir(root->path()).mkpath("etc/network"));
    // Created before the operations so that any command they start is recorded.
    RecordingCommandRunner runner;
    EthernetInterfaces ethernet(nullptr, "lo");
    EthInterfaceData* record = ethernet.getPrimaryInterface();
    QSignalSpy changed(record, &EthInterfaceData::changedIP);
    QSignalSpy overwritten(record, &EthInterfaceData::owerwriteInterfacesFile);
    DebugLog log;
    record->setIP("192.168.1.20");
    record->setNetmask("255.255.0.0");
    record->setGateway("192.168.1.1");
    record->setMAC("00:11:22:33:44:55");
    record->restart();
    record->stopInterface();
    record->startInterface();
    ethernet.writeToInterfaces();
    for (const QString& text : {record->getIP(), record->getNetmask(), record->getGateway(), record->getMAC()})
        QCOMPARE(text, QString());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(overwritten.count(), 0);
    QCOMPARE(runner.commands.size(), 0);
    QCOMPARE(filesBelowRoot(), QStringList());
    QCOMPARE(log.lines(), QStringList());
}

void TestHardware::gpioLines_data()
{
    // The column "line" is a position in the list built by gpioLines(): 0 is null, 1 the first
    // line, 2 the second.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("line");
    QTest::newRow("first") << "152" << "E24" << 1;
    QTest::newRow("second") << "151" << "E23" << 2;
    QTest::newRow("third is not looked up") << "114" << "D18" << 0;
    // The name alone decides: "152" is the first line's number, but "E23" finds the second.
    QTest::newRow("number of the first, name of the second") << "152" << "E23" << 2;
    QTest::newRow("number of the second, name of the first") << "151" << "E24" << 1;
    QTest::newRow("name matches neither") << "152" << "D18" << 0;
}

void TestHardware::gpioLines()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(int, line);
    GpioContainer gpio;
    QCOMPARE(gpio.getFirstLine()->getNumber(), QString("152"));
    QCOMPARE(gpio.getFirstLine()->getName(), QString("E24"));
    QCOMPARE(gpio.getSecondLine()->getNumber(), QString("151"));
    QCOMPARE(gpio.getSecondLine()->getName(), QString("E23"));
    QCOMPARE(gpio.getThirdLine()->getNumber(), QString("114"));
    QCOMPARE(gpio.getThirdLine()->getName(), QString("D18"));
    const QList<GpioLine*> lines{nullptr, gpio.getFirstLine(), gpio.getSecondLine()};
    QCOMPARE(gpio.findLine(number, name), lines.at(line));
}

void TestHardware::gpioNeutralAnswersAndNoLineTouched()
{
    QVERIFY(QDir(root->path()).mkpath("sys/class/gpio/gpio152"));
    GpioContainer gpio;
    QSignalSpy interrupts(&gpio, &GpioContainer::signalAuxInterrupt);
    QCOMPARE(gpio.getAuxSource(0), QString("No_Aux"));
    QCOMPARE(gpio.getAuxName(1), QString("No_Aux"));
    QCOMPARE(gpio.getAuxInputs(), QStringList());
    QVERIFY(!gpio.isAuxInputActive(0));
    gpio.touchBeep();
    gpio.buzzerOn();
    gpio.sounderTestOn();
    gpio.buzzerOff();
    QCOMPARE(filesBelowRoot(), QStringList());
    QCOMPARE(interrupts.count(), 0);
    QCOMPARE(gpio.getFirstLine()->getEdge(), QString());
    // The gpio152 folder holds no value file, yet the line reports itself active.
    QVERIFY(gpio.getFirstLine()->isActive());

    // No line is watched here: the container starts no thread, and a started one ends at once.
    QVERIFY(!gpio.startAuxInterrupts());
    QCOMPARE(gpio.getInterrupts(), static_cast<GpioInterrupt*>(nullptr));
    // Gives the second line, 151, an empty value file before the watcher starts.
    QVERIFY(QDir(root->path()).mkpath("sys/class/gpio/gpio151"));
    QFile value(root->path() + "/sys/class/gpio/gpio151/value");
    QVERIFY(value.open(QIODevice::WriteOnly));
    value.close();
    GpioInterrupt watcher;
    QCOMPARE(watcher.getLines().size(), 0);
    watcher.addLine(*gpio.getSecondLine());
    watcher.addLine(*gpio.getThirdLine());
    // Lines are removed by number. 114 is the third line, so only 151 is left to watch.
    watcher.removeLine("114");
    QCOMPARE(watcher.getLines().size(), 1);
    QSignalSpy reported(&watcher, &GpioInterrupt::emitInterrupt);
    watcher.start();
    // The thread must end within ten seconds without being told to stop, since stopWatching()
    // comes only afterwards. Waiting first also means that the spy is read when no emission can
    // still be under way.
    QVERIFY(watcher.wait(10000));
    QVERIFY(watcher.stopWatching());
    QCOMPARE(reported.count(), 0);
}

void TestHardware::converterGivesFixedValuesHere()
{
    QVERIFY(QDir(root->path()).mkpath("sys/bus/iio/devices/iio:device1"));
    AD7997 converter;
    // Every channel gets the same argument, so the differences between the readings come from the
    // channel alone.
    const QList<float> readings{converter.readChannel0(2.0f), converter.readChannel1(2.0f),
                                converter.readChannel2(2.0f), converter.readChannel3(2.0f),
                                converter.readChannel4(2.0f), converter.readChannel5(2.0f),
                                converter.readChannel6(2.0f), converter.readChannel7(2.0f)};
    QCOMPARE(readings, QList<float>({24.0f, 5.5f, 5.0f, 5.0f, 3.3f, 0.0f, 0.0f, 0.0f}));
    // Enabling and disabling both report success; channel 7 is the one that is switched off.
    QVERIFY(converter.enableChannel0(true) && converter.enableChannel1(true) && converter.enableChannel2(true)
            && converter.enableChannel3(true) && converter.enableChannel4(true) && converter.enableChannel5(true)
            && converter.enableChannel6(true) && converter.enableChannel7(false));
    QVERIFY(converter.setSamplingFrequency(1000));
    QVERIFY(converter.setBufferEnabled(true));
    QCOMPARE(converter.readBufferLength(), 0);
    // Reports success although nothing is stored, as the file list below confirms.
    QVERIFY(converter.writeAttribute("sampling_frequency", "10"));
    QCOMPARE(filesBelowRoot(), QStringList());
}

void TestHardware::supplyVoltagesAreZeroHere()
{
    const QString folder = root->path() + "/sys/bus/iio/devices/iio:device0";
    QVERIFY(QDir().mkpath(folder));
    // Readable raw values are in place, so the zeros below cannot be blamed on missing files. Each
    // QFile closes at the end of its pass, which flushes the text before the reader is created.
    for (const QString& channel : QStringList{"11", "10", "6"}) {
        QFile file(folder + "/in_voltage" + channel + "_raw");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2480\n");
    }
    SupplyVoltageReader reader;
    reader.update();
    QCOMPARE(reader.read24V(), 0.0f);
    QCOMPARE(reader.read5V(), 0.0f);
    QCOMPARE(reader.read3V3(), 0.0f);
    QCOMPARE(reader.readChannel("11"), 0.0f);
    // Zero readings do not mean an absent reader: it still reports itself as available.
    QVERIFY(reader.isAvailable());
}

// A core application is enough for these tests. The moc file is included below because the
// Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestHardware)
#include "tst_hardware.moc"
