#include <QtTest>

#include <QCoreApplication>
#include <QSignalSpy>

#include "core/ESStorageDeviceController.h"

// On this build every storage device is the application's own folder and always present.
class TestESStorageDeviceController : public QObject
{
    Q_OBJECT
private slots:
    void everyDeviceIsTheApplicationFolder_data();
    void everyDeviceIsTheApplicationFolder();
    void devicePathCanBeMoved();
    void presenceSignalCarriesDeviceAndState();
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
}

void TestESStorageDeviceController::devicePathCanBeMoved()
{
    ESStorageDeviceController controller;
    controller.setDevicePath("/somewhere/else");
    QCOMPARE(controller.getDevicePath(USB), QString("/somewhere/else"));
    QCOMPARE(controller.getDevicePath(SD), QString("/somewhere/else"));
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

QTEST_GUILESS_MAIN(TestESStorageDeviceController)
#include "tst_esstoragedevicecontroller.moc"
