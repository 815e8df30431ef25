/*
 * Checks which folder an ESStorageDeviceController takes from ECHO_LOGS_FOLDER, how
 * setDevicePath() moves it, and that the presence signals can be carried but are not sent by the
 * controller itself. The variable and PlatformLayer's root folder are shared by the whole process,
 * so the tests that change them set them again before comparing results.
 */
#include <QtTest>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>

#include <QThreadPool>

#include "KeptTemporaryDir.h"
#include "core/ESStorageDeviceController.h"
#include "core/PlatformLayer.h"

// On this build every storage device is the logs' folder, the application's own unless the environment names
// another, and always present.
class TestESStorageDeviceController : public QObject
{
    Q_OBJECT
private slots:
    void everyDeviceIsTheLogsFolder_data();
    void everyDeviceIsTheLogsFolder();
    void devicePathCanBeMoved();
    void presenceSignalCarriesDeviceAndState();
    void nothingIsEverAnnounced_data();
    void nothingIsEverAnnounced();
};

void TestESStorageDeviceController::everyDeviceIsTheLogsFolder_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QByteArray>("named"); // ECHO_LOGS_FOLDER; null: not set
    QTest::addColumn<QString>("folder"); // empty: the application's folder
    // Each device gets the same four rows, as the folder must not depend on the device.
    for (const int device : {int(Internal), int(USB), int(SD)}) {
        const char* name = device == Internal ? "Internal" : device == USB ? "USB" : "SD";
        QTest::addRow("%s, no folder named", name) << device << QByteArray() << QString();
        // Empty but not null, so the variable is set to nothing; the outcome must be the same as
        // for an unset one.
        QTest::addRow("%s, an empty folder named", name) << device << QByteArray("") << QString();
        QTest::addRow("%s, a folder named", name) << device << QByteArray("/tmp/named logs") << "/tmp/named logs";
        // Taken relative to the working folder, for every kind of log alike: none may refuse it.
        QTest::addRow("%s, a relative folder named", name)
            << device << QByteArray("relative/logs/") << QDir::currentPath() + "/relative/logs";
    }
}

void TestESStorageDeviceController::everyDeviceIsTheLogsFolder()
{
    QFETCH(int, device);
    QFETCH(QByteArray, named);
    QFETCH(QString, folder);
    // The rows carry the device as a plain int, so the numbers behind the names are pinned here.
    QCOMPARE(int(Internal), 0);
    QCOMPARE(int(USB), 1);
    QCOMPARE(int(SD), 2);
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    // The test runner names the test's own folder; each row names its own, and the runner's is put back.
    const QByteArray runners = qgetenv("ECHO_LOGS_FOLDER");
    // Asked separately, because putting back an unset variable means removing it, not setting it
    // to an empty value.
    const bool runnerNamed = qEnvironmentVariableIsSet("ECHO_LOGS_FOLDER");
    if (named.isNull())
        qunsetenv("ECHO_LOGS_FOLDER");
    else
        qputenv("ECHO_LOGS_FOLDER", named);
    // Only the construction sees the row's value. The variable is put back before the comparisons
    // below, since a failing one returns at once; they therefore also require that the controller
    // has read the folder by then.
    ESStorageDeviceController controller;
    if (runnerNamed)
        qputenv("ECHO_LOGS_FOLDER", runners);
    else
        qunsetenv("ECHO_LOGS_FOLDER");
    // For "relative/logs/" this means an absolute path without the closing slash.
    QCOMPARE(controller.getDevicePath(enum_LogToDevice(device)), folder);
    QVERIFY(controller.isDevicePresent(enum_LogToDevice(device)));
    QCOMPARE(controller.getStoragePath(), folder);
}

void TestESStorageDeviceController::devicePathCanBeMoved()
{
    ESStorageDeviceController controller;
    // The call names no device: one path serves them all, and getStoragePath() follows it.
    controller.setDevicePath("/somewhere/else");
    QCOMPARE(controller.getDevicePath(USB), QString("/somewhere/else"));
    QCOMPARE(controller.getDevicePath(SD), QString("/somewhere/else"));
    QCOMPARE(controller.getStoragePath(), QString("/somewhere/else"));
    controller.setDevicePath("relative");
    QCOMPARE(controller.getStoragePath(), QDir::currentPath() + "/relative");
}

void TestESStorageDeviceController::presenceSignalCarriesDeviceAndState()
{
    ESStorageDeviceController controller;
    QSignalSpy spy(&controller, &ESStorageDeviceController::esDevicePresenceChanged);
    // A spy that could not connect to the signal would just count nothing.
    QVERIFY(spy.isValid());
    emit controller.esDevicePresenceChanged(SD, false);
    QCOMPARE(spy.count(), 1);
    // SD is 2, so it cannot be mistaken for a default value of 0, which would read as Internal.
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
    // Made for both rows. In the second it is never handed to PlatformLayer and has to stay empty.
    KeptTemporaryDir root;
    if (temporaryRoot) {
        QVERIFY(QDir(root.path()).mkpath("etc"));
        QFile mountTable(root.path() + "/etc/mtab");
        QVERIFY(mountTable.open(QIODevice::WriteOnly));
        // Two mounted devices, so a controller that went by this table would have something to
        // announce.
        mountTable.write("/dev/sda1 /media/usb0 vfat rw 0 0\n/dev/mmcblk0p1 /media/sd0 vfat rw 0 0\n");
        PlatformLayer::setRootFolder(root.path());
    }
    ESStorageDeviceController controller;
    // Both the signal inherited from StorageDeviceController and the class's own have to stay
    // silent.
    QSignalSpy announced(&controller, &StorageDeviceController::devicePresenceChanged);
    QSignalSpy logging(&controller, &ESStorageDeviceController::esDevicePresenceChanged);
    // Called by name through the meta-object; the result is false if no invokable method of that
    // name without arguments exists.
    QVERIFY(QMetaObject::invokeMethod(&controller, "checkForDevices"));
    // First any work in the global pool ends, then processEvents() delivers what it queued for
    // this thread. Counting earlier could miss a late signal.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    controller.setProductSerialNumber(1234);
    PlatformLayer::setRootFolder("/");
    QCOMPARE(announced.count(), 0);
    QCOMPARE(logging.count(), 0);
    // Both are false although isDevicePresent() is true for the same devices: the two answer
    // different questions.
    QVERIFY(!controller.isUsbPresent());
    QVERIFY(!controller.isSdPresent());
    // The controller must leave nothing of its own below the root: only the etc folder made above,
    // or nothing.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             temporaryRoot ? QStringList{"etc"} : QStringList());
    QCOMPARE(controller.getDevicePath(USB), PlatformLayer::logsFolder());
}

QTEST_GUILESS_MAIN(TestESStorageDeviceController)
#include "tst_esstoragedevicecontroller.moc"
