#include <QtTest>

#include <QSignalSpy>
#include <QThreadPool>

#include "BoardTexts.h"
#include "PlatformRecorders.h"
#include "TemporaryBoardRoot.h"
#include "core/DimmingController.h"
#include "core/ESStorageDeviceController.h"
#include "core/EthInterfaceData.h"
#include "core/EthernetInterfaces.h"
#include "core/GpioContainer.h"
#include "core/SerialNumberStore.h"
#include "core/SupplyVoltageReader.h"
#include "core/SystemInformation.h"

// The board services of a "LINUX" display unit, with the platform layer's root at a temporary folder and
// its command runner recorded.
class TestBoardLinux : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void brightnessIsWrittenOnlyOnRequest();
    void ipIsTakenAndWritten();
    void addressTextsAreChecked_data();
    void addressTextsAreChecked();
    void macAddressIsChecked_data();
    void macAddressIsChecked();
    void interfaceIsRestartedWithoutShell();
    void buzzerDrivesItsLine_data();
    void buzzerDrivesItsLine();
    void supplyVoltages();
    void serialNumbersBelowTheRoot();
    void usbStickIsAnnouncedAfterItsFolder();
    void mountTableLinesThatAreNotTheStick_data();
    void mountTableLinesThatAreNotTheStick();
    void sdCardRemoved();
    void serialNumberNamesTheFolders();
    void serialNumberTextsRefused_data();
    void serialNumberTextsRefused();

private:
    QString rootPath(const QString& boardPath) const { return root->path(boardPath); }
    void writeFile(const QString& boardPath, const QByteArray& content);
    QByteArray readFile(const QString& boardPath);
    void check(ESStorageDeviceController& controller);

    TemporaryBoardRoot* root = nullptr;
};

void TestBoardLinux::initTestCase()
{
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "LINUX", "HDX200", "SD", "161")));
    QVERIFY(SystemInformation::instance()->isLinux);
}

void TestBoardLinux::init()
{
    root = new TemporaryBoardRoot;
}

void TestBoardLinux::cleanup()
{
    QThreadPool::globalInstance()->waitForDone();
    PlatformLayer::setBuzzerLineNumber("152");
    delete root;
    root = nullptr;
}

void TestBoardLinux::writeFile(const QString& boardPath, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(rootPath(boardPath)).path()));
    QFile file(rootPath(boardPath));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray TestBoardLinux::readFile(const QString& boardPath)
{
    QFile file(rootPath(boardPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One check of the mount table, and the USB stick's listing and announcement if one was started.
void TestBoardLinux::check(ESStorageDeviceController& controller)
{
    QVERIFY(QMetaObject::invokeMethod(&controller, "checkForDevices"));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void TestBoardLinux::brightnessIsWrittenOnlyOnRequest()
{
    const QString path = "/sys/class/backlight/backlight/brightness";
    QVERIFY(QDir().mkpath(QFileInfo(rootPath(path)).path()));
    DimmingController dimming;
    dimming.init();
    dimming.setBrightness(40);
    dimming.setBrightness(128);
    dimming.increaseBrightness();
    dimming.decreaseBrightness();
    QVERIFY(!QFile::exists(rootPath(path)));
    dimming.writeBrightness();
    QCOMPARE(readFile(path), QByteArray("128\n"));
}

void TestBoardLinux::ipIsTakenAndWritten()
{
    QVERIFY(QDir().mkpath(rootPath("/etc/network")));
    EthernetInterfaces ethernet(nullptr, "eth0");
    EthInterfaceData* record = ethernet.getPrimaryInterface();
    QSignalSpy changed(record, &EthInterfaceData::changedIP);
    QSignalSpy overwritten(record, &EthInterfaceData::owerwriteInterfacesFile);
    record->setIP("192.168.1.20");
    QCOMPARE(changed.count(), 1);
    record->setIP("192.168.1.20");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(record->getIP(), QString("192.168.1.20"));
    QCOMPARE(overwritten.count(), 0);

    ethernet.writeToInterfaces();
    QCOMPARE(QString::fromLatin1(readFile("/etc/network/interfaces")), handWrittenFullText("192.168.1.20"));
    QCOMPARE(overwritten.count(), 1);
}

void TestBoardLinux::addressTextsAreChecked_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("IP with a command line") << "IP" << "10.0.0.1\nup rm -rf /" << false;
    QTest::newRow("IP out of range") << "IP" << "300.1.1.1" << false;
    QTest::newRow("IP with three parts") << "IP" << "10.0.1" << false;
    QTest::newRow("IP as one number") << "IP" << "167772161" << false;
    QTest::newRow("IP in IPv6 form") << "IP" << "::ffff:10.0.0.1" << false;
    QTest::newRow("IP with blanks") << "IP" << " 10.0.0.1" << false;
    QTest::newRow("IP") << "IP" << "10.0.0.1" << true;
    QTest::newRow("netmask with a line") << "netmask" << "255.255.255.0\nup reboot" << false;
    QTest::newRow("netmask") << "netmask" << "255.255.0.0" << true;
    QTest::newRow("gateway with a line") << "gateway" << "10.0.0.1\n" << false;
    QTest::newRow("gateway") << "gateway" << "10.0.0.254" << true;
}

void TestBoardLinux::addressTextsAreChecked()
{
    QFETCH(QString, setter);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QVERIFY(QDir().mkpath(rootPath("/etc/network")));
    EthernetInterfaces ethernet(nullptr, "eth0");
    EthInterfaceData* record = ethernet.getPrimaryInterface();
    QSignalSpy changed(record, &EthInterfaceData::changedIP);
    if (!taken)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("EthInterfaceData - " + setter + " refused: " + text));
    const char* slot = setter == "IP" ? "setIP" : setter == "netmask" ? "setNetmask" : "setGateway";
    QVERIFY(QMetaObject::invokeMethod(record, slot, Q_ARG(QString, text)));
    const QString kept = setter == "IP" ? record->getIP() : setter == "netmask" ? record->getNetmask()
                                                                                : record->getGateway();
    QCOMPARE(kept, taken ? text : QString());
    QCOMPARE(changed.count(), taken && setter == "IP" ? 1 : 0);

    ethernet.writeToInterfaces();
    const QString written = QString::fromLatin1(readFile("/etc/network/interfaces"));
    QCOMPARE(written.count('\n'), handWrittenFullText().count('\n'));
    QCOMPARE(written.contains(text), taken);
}

void TestBoardLinux::macAddressIsChecked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("six pairs") << "00:1A:2b:3C:4d:5E" << true;
    QTest::newRow("five pairs") << "00:1A:2B:3C:4D" << false;
    QTest::newRow("not hexadecimal") << "00:1A:2B:3C:4D:5G" << false;
    QTest::newRow("with a line") << "00:1A:2B:3C:4D:5E\nup reboot" << false;
    QTest::newRow("trailing line feed") << "00:1A:2B:3C:4D:5E\n" << false;
}

void TestBoardLinux::macAddressIsChecked()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    EthInterfaceData record("eth0");
    if (!taken)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("EthInterfaceData - MAC refused: " + text));
    record.setMAC(text);
    QCOMPARE(record.getMAC(), taken ? text : QString());
}

void TestBoardLinux::interfaceIsRestartedWithoutShell()
{
    RecordingCommandRunner runner;
    EthInterfaceData record("eth0; reboot");
    record.restart();
    record.stopInterface();
    record.startInterface();
    QCOMPARE(runner.commands.size(), 4);
    const QStringList programs{"/sbin/ifdown", "/sbin/ifup", "/sbin/ifdown", "/sbin/ifup"};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!runner.commands.at(i).detached);
        QCOMPARE(runner.commands.at(i).program, programs.at(i));
        QCOMPARE(runner.commands.at(i).arguments, QStringList{"eth0; reboot"});
    }
}

void TestBoardLinux::buzzerDrivesItsLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("first line by default") << QString();
    QTest::newRow("line set in the platform layer") << "151";
}

void TestBoardLinux::buzzerDrivesItsLine()
{
    QFETCH(QString, line);
    for (const QString& number : QStringList{"152", "151", "114"})
        QVERIFY(QDir().mkpath(rootPath("/sys/class/gpio/gpio" + number)));
    if (!line.isEmpty())
        PlatformLayer::setBuzzerLineNumber(line);
    const QString value = "/sys/class/gpio/gpio" + (line.isEmpty() ? QString("152") : line) + "/value";
    GpioContainer gpio;
    QCOMPARE(readFile("/sys/class/gpio/gpio152/direction"), QByteArray("out"));
    QCOMPARE(readFile("/sys/class/gpio/gpio151/direction"), QByteArray("in"));
    QCOMPARE(readFile("/sys/class/gpio/gpio152/edge"), QByteArray("both"));
    QCOMPARE(gpio.getFirstLine()->getEdge(), QString("both"));
    gpio.buzzerOn();
    QCOMPARE(readFile(value), QByteArray("1"));
    QVERIFY(gpio.findLine(line.isEmpty() ? "152" : line, line.isEmpty() ? "E24" : "E23")->readValue());
    gpio.buzzerOff();
    QCOMPARE(readFile(value), QByteArray("0"));
    QVERIFY(!QFile::exists(rootPath("/sys/class/gpio/gpio114/value")));
}

void TestBoardLinux::supplyVoltages()
{
    writeFile("/sys/bus/iio/devices/iio:device0/in_voltage11_raw", "2480\n");
    writeFile("/sys/bus/iio/devices/iio:device0/in_voltage10_raw", "3103\n");
    writeFile("/sys/bus/iio/devices/iio:device0/in_voltage6_raw", "not a count");
    SupplyVoltageReader reader;
    QVERIFY(qAbs(reader.read24V() - 24.02f) < 0.01f);
    QVERIFY(qAbs(reader.read5V() - 5.0012f) < 0.001f);
    QCOMPARE(reader.read3V3(), 0.0f);
    QCOMPARE(reader.readChannel("7"), 0.0f); // no file
}

void TestBoardLinux::serialNumbersBelowTheRoot()
{
    const QString folder = PlatformLayer::path("/opt/Serial_Number/");
    QCOMPARE(folder, root->path() + "/opt/Serial_Number/");
    writeFile("/opt/Serial_Number/Serial_Number.txt", "DisplaySerialNumber=12345\nSecondSerialNumber=678\n");
    SerialNumberStore store(folder, true);
    QCOMPARE(store.displaySerialNumber(), 12345);
    QCOMPARE(store.secondSerialNumber(), 678);

    // The program's own store reads and writes the same file below the root.
    SerialNumberStore* shared = SerialNumberStore::instance();
    QCOMPARE(shared->displaySerialNumber(), 12345);
    QCOMPARE(shared->secondSerialNumber(), 678);
    shared->setDisplaySerialNumber(4000000000u);
    QVERIFY(readFile("/opt/Serial_Number/Serial_Number.txt").contains("DisplaySerialNumber=4000000000"));
}

void TestBoardLinux::usbStickIsAnnouncedAfterItsFolder()
{
    writeFile("/etc/mtab", "");
    ESStorageDeviceController controller;
    QSignalSpy announced(&controller, &StorageDeviceController::devicePresenceChanged);
    QSignalSpy logging(&controller, &ESStorageDeviceController::esDevicePresenceChanged);
    bool folderAtAnnouncement = false;
    connect(&controller, &StorageDeviceController::devicePresenceChanged, this,
            [&] { folderAtAnnouncement = QDir(rootPath("/media/usb0/trelvik/HDX200_99999")).exists(); });

    writeFile("/etc/mtab", "/dev/root / ext4 rw 0 0\n/dev/sda1 /media/usb0 vfat rw 0 0\n");
    QVERIFY(QMetaObject::invokeMethod(&controller, "checkForDevices"));
    QCOMPARE(announced.count(), 0); // only once the stick's files have been listed
    QVERIFY(announced.wait(10000));
    QVERIFY(folderAtAnnouncement);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).value<StorageDevice>(), UsbStick);
    QCOMPARE(announced.at(0).at(1).toBool(), true);
    QCOMPARE(logging.count(), 1);
    QCOMPARE(logging.at(0).at(0).value<enum_LogToDevice>(), USB);
    QCOMPARE(logging.at(0).at(1).toBool(), true);
    QVERIFY(controller.isDevicePresent(USB));
    QVERIFY(!controller.isDevicePresent(SD));
    QCOMPARE(controller.getDevicePath(USB), rootPath("/media/usb0/trelvik/HDX200_99999"));
    QCOMPARE(controller.getDevicePath(SD), rootPath("/media/sd0/trelvik/HDX200_99999"));

    check(controller);
    QCOMPARE(announced.count(), 1); // no change, no announcement
}

void TestBoardLinux::mountTableLinesThatAreNotTheStick_data()
{
    QTest::addColumn<QByteArray>("mountTable");
    QTest::newRow("after an empty line") << QByteArray("/dev/root / ext4 rw 0 0\n\n/dev/sda1 /media/usb0 vfat rw 0 0\n");
    QTest::newRow("longer mount point") << QByteArray("/dev/sda1 /media/usb0x vfat rw 0 0\n");
    QTest::newRow("below the mount point") << QByteArray("/dev/sda1 /media/usb0/part vfat rw 0 0\n");
    QTest::newRow("other case") << QByteArray("/dev/sda1 /MEDIA/USB0 vfat rw 0 0\n");
    QTest::newRow("two blanks shift the fields") << QByteArray("/dev/sda1  /media/usb0 vfat rw 0 0\n");
}

void TestBoardLinux::mountTableLinesThatAreNotTheStick()
{
    QFETCH(QByteArray, mountTable);
    writeFile("/etc/mtab", mountTable);
    ESStorageDeviceController controller;
    QSignalSpy announced(&controller, &StorageDeviceController::devicePresenceChanged);
    check(controller);
    QCOMPARE(announced.count(), 0);
    QVERIFY(!controller.isDevicePresent(USB));
    QVERIFY(!QDir(rootPath("/media/usb0/trelvik")).exists());
}

void TestBoardLinux::sdCardRemoved()
{
    writeFile("/etc/mtab", "/dev/mmcblk0p1 /media/sd0 vfat rw 0 0\n");
    ESStorageDeviceController controller;
    QVERIFY(controller.isDevicePresent(SD));
    QVERIFY(QDir(rootPath("/media/sd0/trelvik/HDX200_99999")).exists());
    QVERIFY(QDir(rootPath("/media")).removeRecursively());
    QSignalSpy announced(&controller, &StorageDeviceController::devicePresenceChanged);
    QSignalSpy logging(&controller, &ESStorageDeviceController::esDevicePresenceChanged);

    writeFile("/etc/mtab", "/dev/root / ext4 rw 0 0\n");
    QVERIFY(QMetaObject::invokeMethod(&controller, "checkForDevices"));
    QCOMPARE(announced.count(), 1); // at once, within the check
    QCOMPARE(announced.at(0).at(0).value<StorageDevice>(), SdCard);
    QCOMPARE(announced.at(0).at(1).toBool(), false);
    QCOMPARE(logging.count(), 1);
    QCOMPARE(logging.at(0).at(0).value<enum_LogToDevice>(), SD);
    QCOMPARE(logging.at(0).at(1).toBool(), false);
    QVERIFY(!QDir(rootPath("/media")).exists());
}

void TestBoardLinux::serialNumberNamesTheFolders()
{
    writeFile("/etc/mtab", "/dev/sda1 /media/usb0 vfat rw 0 0\n/dev/mmcblk0p1 /media/sd0 vfat rw 0 0\n");
    ESStorageDeviceController controller;
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    controller.setProductSerialNumber(1234);
    QVERIFY(QDir(rootPath("/media/usb0/trelvik/HDX200_1234")).exists());
    QVERIFY(QDir(rootPath("/media/sd0/trelvik/HDX200_1234")).exists());
    QCOMPARE(controller.getDevicePath(USB), rootPath("/media/usb0/trelvik/HDX200_1234"));
    QCOMPARE(controller.getStoragePath(), rootPath("/opt"));
    QVERIFY(controller.isDevicePresent(Internal));
}

void TestBoardLinux::serialNumberTextsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("leaves the base folder") << "../../etc";
    QTest::newRow("not only digits") << "12a";
    QTest::newRow("empty") << "";
    QTest::newRow("sub-folder") << "12/34";
    QTest::newRow("trailing line feed") << "1234\n";
}

void TestBoardLinux::serialNumberTextsRefused()
{
    QFETCH(QString, text);
    writeFile("/etc/mtab", "/dev/mmcblk0p1 /media/sd0 vfat rw 0 0\n");
    ESStorageDeviceController controller;
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable("StorageDeviceController::setProductSerialNumber() - serial number refused: " + text));
    controller.setProductSerialNumber(text);
    QCOMPARE(controller.getDevicePath(SD), rootPath("/media/sd0/trelvik/HDX200_99999"));
    QCOMPARE(QDir(rootPath("/media/sd0/trelvik")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"HDX200_99999"});
    QCOMPARE(QDir(rootPath("/media/sd0")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"trelvik"});
    QVERIFY(!QDir(rootPath("/media/etc")).exists());
}

QTEST_GUILESS_MAIN(TestBoardLinux)
#include "tst_boardlinux.moc"
