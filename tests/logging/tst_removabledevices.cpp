/*
 * Simulates plugging and unplugging storage by rewriting a mount table in a temporary root folder,
 * then checks where log records end up and what the logging device controller publishes. init()
 * builds a new root, storage controller and setup for each test, and cleanup() takes them down
 * again. The tests that log messages mount a device, choose it in the setup, create the logging
 * singleton, and then alternate logging a record with letting a write period elapse. The results
 * are read from the files below the root, so a record counts only once it is on disk.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <memory>

#include "KeptTemporaryDir.h"
#include "LoggingFixtures.h"
#include "core/ESStorageDeviceController.h"
#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"
#include "data/CommsLoggingSetup.h"
#include "logging/CommunicationsLogging.h"
#include "logging/ESLoggingDeviceController.h"
#include "logging/InputErrorLogger.h"
#include "logging/MessageLogger.h"

using namespace LoggingFiles;

// The logs on a board whose USB stick and SD card come and go with the mount table below the platform root.
class TestRemovableDevices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stickGetsOnlyChangedLogsAndIsFollowedAway();
    void absentPeriodRestartsTheCount();
    void forcedInternalIgnoresTheSettingAndTheCards();
    void absentDeviceHasNoRoom();

private:
    // Mounts exactly the given devices ("usb0", "sd0") and lets the storage controller look.
    void mount(const QStringList& devices);
    QString usb() const { return root->path() + "/media/usb0/trelvik/HDX200_99999"; }
    QString sd() const { return root->path() + "/media/sd0/trelvik/HDX200_99999"; }
    QString internal() const { return root->path() + "/opt"; }

    // The root comes first because the paths of the other objects lie below it; init() replaces
    // these three for each test.
    std::unique_ptr<KeptTemporaryDir> root;
    std::unique_ptr<ESStorageDeviceController> storage;
    std::unique_ptr<CommsLoggingSetup> setup;
    // Its time, 14:07:09 UTC, is the 14_07_09 in the log name that absentDeviceHasNoRoom()
    // expects.
    const FixedClock clock{QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9), Qt::UTC)};
};

void TestRemovableDevices::initTestCase()
{
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "LINUX", "HDX200", "SD", "161")));
}

void TestRemovableDevices::init()
{
    root.reset(new KeptTemporaryDir);
    // The root has to be redirected before the storage controller exists, and the empty table
    // makes each test start with no device mounted.
    PlatformLayer::setRootFolder(root->path());
    QVERIFY(QDir(root->path()).mkpath("etc"));
    QVERIFY(write(root->path() + "/etc/mtab", ""));
    storage.reset(new ESStorageDeviceController);
    setup.reset(new CommsLoggingSetup(nullptr, QStringLiteral("CommunicationsLoggingSetup")));
}

void TestRemovableDevices::cleanup()
{
    // The logging instance was given plain pointers to the setup and the storage controller, so it
    // has to go before both.
    delete CommunicationsLogging::instance();
    setup.reset();
    storage.reset();
    // Pool threads may still be listing files below the root, so they finish before the folder is
    // removed.
    QThreadPool::globalInstance()->waitForDone();
    PlatformLayer::setRootFolder("/");
    root.reset();
}

void TestRemovableDevices::mount(const QStringList& devices)
{
    QByteArray table = "/dev/root / ext4 rw 0 0\n";
    for (const QString& device : devices)
        table += "/dev/" + device.toLatin1() + " /media/" + device.toLatin1() + " vfat rw 0 0\n";
    QVERIFY(write(root->path() + "/etc/mtab", table));
    // Taken before the check, while the controller still holds the old state. With no stick known,
    // {"usb0"} gives false != true, so an announcement is due; a change of the SD card alone is
    // not waited for.
    const bool usbChanges = storage->isUsbPresent() != devices.contains("usb0");
    // The spy has to be connected before the check, or an announcement made during the call would
    // be missed and the wait below would time out.
    QSignalSpy announced(storage.get(), &ESStorageDeviceController::esDevicePresenceChanged);
    QVERIFY(QMetaObject::invokeMethod(storage.get(), "checkForDevices"));
    // The stick is announced once its files have been listed on a pool thread.
    if (usbChanges && announced.isEmpty())
        QVERIFY(announced.wait(5000));
}

void TestRemovableDevices::stickGetsOnlyChangedLogsAndIsFollowedAway()
{
    mount({"usb0"});
    setup->CommonLoggingSetup()->setLogToDevice(USB);
    CommunicationsLogging::createInstance(setup.get(), storage.get(), false);
    MessageLogger* output = CommunicationsLogging::instance()->outputMessageLogger();
    const QString log = usb() + "/Communication_Logs/Output_Messages/NMEA_2.txt";

    for (int period = 1; period <= 25; ++period) {
        output->logMessageToFile(Serial_2, period == 1 ? "first" : "next");
        periodElapses();
        // Each record ends in "<<", so counting the marks counts the records in the file.
        QCOMPARE(read(log).count("<<"), period);
    }
    // Only changed logs were ever written: no atomic save came.
    QVERIFY(!QFile::exists(usb() + "/Communication_Logs/Input_Messages/NMEA_1.txt"));

    // Registered before the unmount because the warning may come at any step after it; the test
    // also fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "Communication logs: the device USB is absent; the records are kept in "
                                       "memory, at most 500 per file");
    mount({});
    // With the folder gone as well, a write to the absent stick would have to recreate the path,
    // which the check after the period would notice.
    QVERIFY(QDir(root->path() + "/media/usb0").removeRecursively());
    output->logMessageToFile(Serial_2, "while away");
    periodElapses();
    QVERIFY(!QFileInfo::exists(usb()));

    mount({"usb0"});
    // Checked before the next period elapses, so the folders must come from the stick's return and
    // not from a write.
    for (const char* folder : {"Input_Messages", "Output_Messages", "Input_Errors"})
        QVERIFY2(QFileInfo(usb() + "/Communication_Logs/" + folder).isDir(), folder);
    periodElapses();
    const QByteArray back = read(log);
    // 25 records from before the removal, which the test deleted with the folder, plus the one
    // logged while away: the whole log is written again from memory.
    QCOMPARE(back.count("<<"), 26);
    QVERIFY(back.endsWith("while away<<"));
}

void TestRemovableDevices::absentPeriodRestartsTheCount()
{
    mount({"sd0"});
    setup->CommonLoggingSetup()->setLogToDevice(SD);
    CommunicationsLogging::createInstance(setup.get(), storage.get(), false);
    InputErrorLogger* errors = CommunicationsLogging::instance()->inputErrorLogger();
    const QString log = sd() + "/Communication_Logs/Input_Errors/UDP_NMEA_Datagrams.txt";
    for (int period = 1; period <= 5; ++period) {
        errors->logUdpDatagramErrorToFile(UdpHeaderError, "x");
        periodElapses();
    }
    // Nothing is logged to this file, so its appearance marks a save of every log.
    const QString unchanged = sd() + "/Communication_Logs/Input_Messages/NMEA_3.txt";
    QVERIFY(!QFile::exists(unchanged));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Communication logs: the device SD is absent"));
    mount({});
    errors->logUdpDatagramErrorToFile(UdpHeaderError, "away");
    periodElapses();
    // The card's folder is still there, yet the record logged while it is unmounted stays out of
    // the file.
    QCOMPARE(read(log).count("<<"), 5);
    mount({"sd0"});
    // Ten present periods write the changed log alone, the eleventh saves every log.
    for (int period = 1; period <= 10; ++period) {
        errors->logUdpDatagramErrorToFile(UdpHeaderError, "y");
        periodElapses();
        QVERIFY(!QFile::exists(unchanged));
    }
    // 5 records before the absence, 1 during it and 10 after it make 16. Had the first five
    // periods still counted, the full save would have come by the sixth pass of the loop.
    QCOMPARE(read(log).count("<<"), 16);
    periodElapses();
    QVERIFY(QFile::exists(unchanged));
}

void TestRemovableDevices::forcedInternalIgnoresTheSettingAndTheCards()
{
    mount({"usb0"});
    setup->CommonLoggingSetup()->setLogToDevice(USB);
    // The last argument forces internal storage here; the other tests pass false and so follow the
    // setting.
    CommunicationsLogging::createInstance(setup.get(), storage.get(), true);
    MessageLogger* input = CommunicationsLogging::instance()->inputMessageLogger();
    // Changing the setting and then passing through both devices to the card alone gives the
    // logger several occasions to move, and it must take none.
    setup->CommonLoggingSetup()->setLogToDevice(SD);
    mount({"usb0", "sd0"});
    mount({"sd0"});
    input->logMessageToFile(UDP, "kept inside");
    periodElapses();
    QCOMPARE(read(internal() + "/Communication_Logs/Input_Messages/NMEA_UDP.txt").count("<<"), 1);
    QVERIFY(!QFileInfo::exists(usb() + "/Communication_Logs"));
    QVERIFY(!QFileInfo::exists(sd() + "/Communication_Logs"));
}

void TestRemovableDevices::absentDeviceHasNoRoom()
{
    // The folder exists while the mount table is still empty, so presence cannot be inferred from
    // the folder.
    QVERIFY(QDir().mkpath(usb() + "/Logs"));
    FakeStorageVolume* volume = new FakeStorageVolume(usb() + "/Logs", 1000000000);
    ESLoggingDeviceController controller(storage.get(), USB, Loop, nullptr, volume);
    QVERIFY(!controller.isLoggingDevicePresent());
    QSignalSpy published(&controller, &ESLoggingDeviceController::deviceInfoChanged);
    QVERIFY(published.wait(5000));
    const QString path = usb() + "/Logs/Log_n00001_utc2019_Mar_05-14_07_09";
    // Both flags are false although the volume was set up with 1000000000, since the stick is not
    // mounted.
    QCOMPARE(published.at(0), (QVariantList{false, false, path}));
    QCOMPARE(controller.getCurrentLogPath(), path);
    mount({"usb0"});
    QVERIFY(published.wait(5000));
    // Mounting turns both flags true and keeps the path, so the log name chosen during the absence
    // stays in use.
    QCOMPARE(published.at(1), (QVariantList{true, true, path}));
}

// Provides the core application whose event loop the signal waits need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestRemovableDevices)
#include "tst_removabledevices.moc"
