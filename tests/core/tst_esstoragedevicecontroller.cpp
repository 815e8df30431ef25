#include <QtTest>

#include <QCoreApplication>
#include <QSignalSpy>

#include <QThreadPool>

#include "KeptTemporaryDir.h"
#include "core/ESStorageDeviceController.h"
#include "core/PlatformLayer.h"

// On this build every storage device is the application's own folder and always present.
class TestESStorageDeviceController : public QObject
{
    Q_OBJECT
private slots:
    void everyDeviceIsTheApplicationFolder_data();
    void everyDeviceIsTheApplicationFolder();
    void devicePathCanBeMoved();
    void presenceSignalCarriesDeviceAndState();
    void nothingIsEverAnnounced_data();
    void nothingIsEverAnnounced();
};

void TestESStorageDeviceController::everyDeviceIsTheApplicationFolder_data()
{
    QTest::addColumn<int>("device");
    QTest::newRow("Internal") << int(Internal);
    QTest::newRow("USB") << int(USB);
    QTest::newRow("SD") << int(SD);
}

void TestESStorageDeviceController::everyDeviceIsTheApplicationFolder()
{
    QFETCH(int, device);
    QCOMPARE(int(Internal), 0);
    QCOMPARE(int(USB), 1);
    QCOMPARE(int(SD), 2);
    ESStorageDeviceController controller;
    QCOMPARE(controller.getDevicePath(enum_LogToDevice(device)), QCoreApplication::applicationDirPath());
    QVERIFY(controller.isDevicePresent(enum_LogToDevice(device)));
    QCOMPARE(controller.getStoragePath(), QCoreApplication::applicationDirPath());
}

void TestESStorageDeviceController::devicePathCanBeMoved()
{
    ESStorageDeviceController controller;
    controller.setDevicePath("/somewhere/else");
    QCOMPARE(controller.getDevicePath(USB), QString("/somewhere/else"));
    QCOMPARE(controller.getDevicePath(SD), QString("/somewhere/else"));
    QCOMPARE(controller.getStoragePath(), QString("/somewhere/else"));
}

void TestESStorageDeviceController::presenceSignalCarriesDeviceAndState()
{
    ESStorageDeviceController controller;
    QSignalSpy spy(&controller, &ESStorageDeviceController::esDevicePresenceChanged);
    QVERIFY(spy.isValid());
    emit controller.esDevicePresenceChanged(SD, false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<enum_LogToDevice>(), SD);
    QCOMPARE(spy.at(0).at(1).toBool(), false);
}

void TestESStorageDeviceController::nothingIsEverAnnounced_data()
{
    QTest::addColumn<bool>("temporaryRoot");
    QTest::newRow("mount table listing the stick and the card") << true;
    QTest::newRow("the computer's own mount table") << false;
}

void TestESStorageDeviceController::nothingIsEverAnnounced()
{
    QFETCH(bool, temporaryRoot);
    KeptTemporaryDir root;
    if (temporaryRoot) {
        QVERIFY(QDir(root.path()).mkpath("etc"));
        QFile mountTable(root.path() + "/etc/mtab");
        QVERIFY(mountTable.open(QIODevice::WriteOnly));
        mountTable.write("/dev/sda1 /media/usb0 vfat rw 0 0\n/dev/mmcblk0p1 /media/sd0 vfat rw 0 0\n");
        PlatformLayer::setRootFolder(root.path());
    }
    ESStorageDeviceController controller;
    QSignalSpy announced(&controller, &StorageDeviceController::devicePresenceChanged);
    QSignalSpy logging(&controller, &ESStorageDeviceController::esDevicePresenceChanged);
    QVERIFY(QMetaObject::invokeMethod(&controller, "checkForDevices"));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    controller.setProductSerialNumber(1234);
    PlatformLayer::setRootFolder("/");
    QCOMPARE(announced.count(), 0);
    QCOMPARE(logging.count(), 0);
    QVERIFY(!controller.isUsbPresent());
    QVERIFY(!controller.isSdPresent());
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             temporaryRoot ? QStringList{"etc"} : QStringList());
    QCOMPARE(controller.getDevicePath(USB), QCoreApplication::applicationDirPath());
}

QTEST_GUILESS_MAIN(TestESStorageDeviceController)
#include "tst_esstoragedevicecontroller.moc"
