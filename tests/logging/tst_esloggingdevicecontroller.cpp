/*
 * Builds the controller over temporary folders and a fake volume, then reads what it leaves
 * behind: the ordinal file below the platform root, the path getters and the deviceInfoChanged
 * signal. The platform root and the device path have to be redirected before a controller exists,
 * because its constructor already reads and writes the ordinal file and starts the first disk
 * check. Checks run in another thread, so the tests wait on a signal spy and compare the volume's
 * check counter before and after a request. The spies are connected after construction, which
 * relies on results being published only once the event loop runs.
 */
#include <QtTest>

#include <QSignalSpy>
#include <memory>

#include "FileSizeLimit.h"
#include "KeptTemporaryDir.h"
#include "LoggingFixtures.h"
#include "NamedChild.h"
#include "core/ESStorageDeviceController.h"
#include "core/GpioLine.h"
#include "core/PlatformLayer.h"
#include "logging/ESLoggingDeviceController.h"

using namespace LoggingFiles;

// The logging device controller on a unit whose devices are one folder, always present: the numbered log
// folder of each run, the stored ordinal, and the disk checks it asks for and publishes.
class TestESLoggingDeviceController : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so a row
    // never sees the ordinal file or log folders of the one before.
    void init();
    void cleanup();

    void firstStartBeginsFolderOne();
    void storedOrdinal_data();
    void storedOrdinal();
    void fullDiskKeepsTheStoredOrdinal();
    void requestsDuringACheckGiveOneMore();
    void modeChange_data();
    void modeChange();
    void sameDeviceStillMovesThePaths();
    void anyPresenceChangeRequestsACheck_data();
    void anyPresenceChangeRequestsACheck();
    void statusLampFollowsThePublishedState();

private:
    QString ordinalFile() const { return root->path() + "/opt/Logging_Ordinal_Number/Current_Ordinal_Number"; }
    QString device() const { return dir->path(); }
    // A controller on the fake volume; returns once its first check is published.
    ESLoggingDeviceController* start(enum_LoggingMode mode, qint64 available);

    std::unique_ptr<KeptTemporaryDir> root;
    std::unique_ptr<KeptTemporaryDir> dir;
    std::unique_ptr<ESStorageDeviceController> storage;
    std::unique_ptr<ESLoggingDeviceController> controller;
    // Handed to the controller, which the tests leave to dispose of it. The pointer is good only
    // as long as that controller lives, so it is cleared whenever the controller is reset for
    // good.
    FakeStorageVolume* volume = nullptr;
    // No test passes this object on: its existence is enough to fix the time. The expected folder
    // names carry it, 7 March 2016 14:05:09 UTC becoming utc2016_Mar_07-14_05_09.
    const FixedClock clock{QDateTime(QDate(2016, 3, 7), QTime(14, 5, 9), Qt::UTC)};
};

namespace {
// The ordinal is padded with zeros to five digits, so run 1 is n00001.
const QString firstName = "/Log_n00001_utc2016_Mar_07-14_05_09";

// A status line that records what its lamp is told.
class RecordingLamp : public GpioLine
{
public:
    RecordingLamp() : GpioLine("0", "lamp") {}
    // The overrides only append a word, so the list holds the calls in order and a repeated call
    // shows up as a repeated word.
    void gpioSignalLoggingDeviceAbsent() override { states << "dark"; }
    void gpioSignalLoggingDeviceFull() override { states << "full"; }
    void gpioSignalLoggingDeviceOk() override { states << "lit"; }

    QStringList states;
};

// The form of the ordinal file: QDataStream writes the high byte first by default, so 41 becomes
// the four bytes 00 00 00 29 and -1 becomes FF FF FF FF.
QByteArray bigEndian(qint32 value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}
}

void TestESLoggingDeviceController::init()
{
    root.reset(new KeptTemporaryDir);
    dir.reset(new KeptTemporaryDir);
    QVERIFY(root->isValid() && dir->isValid());
    // Without this the controller's constructor would write its number below the real /opt.
    PlatformLayer::setRootFolder(root->path());
    storage.reset(new ESStorageDeviceController);
    storage->setDevicePath(dir->path());
}

void TestESLoggingDeviceController::cleanup()
{
    if (volume && volume->hold)
        volume->release(); // a check still held would keep the checker thread from finishing
    // The controller was given a plain pointer to the storage controller, so it has to go first.
    controller.reset();
    volume = nullptr;
    storage.reset();
    // The root is shared by the whole process; it is set back before the folder it points to is
    // removed.
    PlatformLayer::setRootFolder("/");
    root.reset();
    dir.reset();
}

// Always starts on Internal, with the volume placed on the Logs folder, which therefore has to
// exist first. Gives nullptr when nothing is published within 5 seconds; QVERIFY cannot be used in
// here because it returns without a value, so callers wrap the call in their own QVERIFY.
ESLoggingDeviceController* TestESLoggingDeviceController::start(enum_LoggingMode mode, qint64 available)
{
    QDir().mkpath(device() + "/Logs");
    volume = new FakeStorageVolume(device() + "/Logs", available);
    controller.reset(new ESLoggingDeviceController(storage.get(), Internal, mode, nullptr, volume));
    QSignalSpy published(controller.get(), &ESLoggingDeviceController::deviceInfoChanged);
    if (!published.wait(5000))
        return nullptr;
    return controller.get();
}

void TestESLoggingDeviceController::firstStartBeginsFolderOne()
{
    // With no file to continue from, counting has to begin at 1.
    QVERIFY(!QFileInfo::exists(ordinalFile()));
    volume = new FakeStorageVolume(device(), 100000000);
    controller.reset(new ESLoggingDeviceController(storage.get(), USB, Loop, nullptr, volume));
    // Before the first check: not full, room for the raw data.
    QVERIFY(controller->isReservedSpaceAvailable());
    // The length is given because the content begins with zero bytes; without it the array would
    // end at the first one and be empty.
    QCOMPARE(read(ordinalFile()), QByteArray("\x00\x00\x00\x01", 4));
    // The mask leaves out the bits for the current user, which depend on who runs the test, and
    // keeps owner, group and others. Group write is the telling bit: under the common umask 022 a
    // plainly created folder would lack it.
    QCOMPARE(QFile::permissions(root->path() + "/opt/Logging_Ordinal_Number") & 0x7077,
             QFileDevice::Permissions(0x7075)); // rwxrwxr-x
    QCOMPARE(controller->getLogsPath(), device() + "/Logs");
    QCOMPARE(controller->getRawDataPath(), device() + "/Raw_Echo_Data");
    QCOMPARE(controller->getCurrentLogPath(), device() + "/Logs" + firstName);
    QCOMPARE(controller->getStoragePath(), device());
    // Tests that need the raw data to fill their allowance write a file of exactly this size.
    QCOMPARE(controller->getRawDataReservedBytesMax(), qint64(40000000));
    QCOMPARE(controller->getRawDataFileSizeFactor(), 1800);
    // The constructor has worked out the paths by now, but the Logs folder is not there yet.
    QVERIFY(!QFileInfo::exists(device() + "/Logs"));

    QSignalSpy published(controller.get(), &ESLoggingDeviceController::deviceInfoChanged);
    QVERIFY(published.wait(5000));
    QCOMPARE(published.count(), 1);
    // The first value tells whether there is room, the last is the folder of the current run.
    QCOMPARE(published.at(0), (QVariantList{true, true, device() + "/Logs" + firstName}));
    QVERIFY(volume->lastThread && volume->lastThread != QThread::currentThread());

    // Every run counts one up.
    controller.reset();
    volume = nullptr;
    // A volume with no space at all shows that numbering does not depend on room: the number is
    // taken in the constructor, before a check is published. The volume member stays null, so
    // cleanup has nothing to release.
    controller.reset(new ESLoggingDeviceController(storage.get(), USB, Loop, nullptr, new FakeStorageVolume(device(), 0)));
    QCOMPARE(read(ordinalFile()), QByteArray("\x00\x00\x00\x02", 4));
    QCOMPARE(controller->getCurrentLogPath(), device() + "/Logs/Log_n00002_utc2016_Mar_07-14_05_09");
}

void TestESLoggingDeviceController::storedOrdinal_data()
{
    QTest::addColumn<QByteArray>("stored"); // file content; "folder is a file": the ordinal folder is a file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("after");
    // Five digits are a minimum, not a limit: 99999 + 1 is written with six.
    QTest::newRow("99999") << bigEndian(99999) << "/Log_n100000_utc2016_Mar_07-14_05_09" << bigEndian(100000);
    QTest::newRow("41") << bigEndian(41) << "/Log_n00042_utc2016_Mar_07-14_05_09" << bigEndian(42);
    // Half a number is not read as 7; a file shorter than four bytes counts as holding none.
    QTest::newRow("two bytes") << QByteArray("\x00\x07", 2) << firstName << bigEndian(1);
    // A damaged file counts from 1 again: the largest number is followed by 1, a negative one is not used.
    QTest::newRow("largest number") << bigEndian(2147483647) << firstName << bigEndian(1);
    // The highest number that can still be reached by counting up; the start after it is the row
    // above.
    QTest::newRow("one below the largest") << bigEndian(2147483646) << "/Log_n2147483647_utc2016_Mar_07-14_05_09"
                                           << bigEndian(2147483647);
    QTest::newRow("-43") << bigEndian(-43) << firstName << bigEndian(1);
    // Simply adding one would give 0 here, and -42 in the row before; both have to become 1.
    QTest::newRow("-1") << bigEndian(-1) << firstName << bigEndian(1);
    // Zero is in range and reaches 1 by ordinary counting, so no message is expected for it.
    QTest::newRow("0") << bigEndian(0) << firstName << bigEndian(1);
    // The stored text is a marker for the test, not file content. A plain file takes the folder's
    // name, so the number cannot be stored, yet the run still gets folder 1; "<missing>" is what
    // read is expected to give for the absent file.
    QTest::newRow("folder is a file") << QByteArray("folder is a file") << firstName << QByteArray("<missing>");
}

void TestESLoggingDeviceController::storedOrdinal()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, name);
    QFETCH(QByteArray, after);
    QVERIFY(QDir().mkpath(root->path() + "/opt/Logging_Ordinal_Number"));
    if (stored == "folder is a file") {
        QVERIFY(QDir(root->path() + "/opt/Logging_Ordinal_Number").removeRecursively());
        QVERIFY(write(root->path() + "/opt/Logging_Ordinal_Number", "plain file"));
        // An announced message that does not arrive fails the test. The pattern leaves the reason
        // after the path open, as that text comes from the system.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Logging ordinal number not stored, it may repeat at the next start: "
                                                + QRegularExpression::escape(ordinalFile()) + ": .+"));
    } else {
        QVERIFY(write(ordinalFile(), stored));
        qint32 number = 0;
        // In the two-byte row the stream runs out and number is 0, so only the rows with -43 and
        // -1 announce the out-of-range message.
        QDataStream(stored) >> number;
        if (number < 0)
            QTest::ignoreMessage(QtDebugMsg, qPrintable("Logging ordinal number out of range, counting from 1 again: "
                                                        + QString::number(number)));
    }
    volume = new FakeStorageVolume(device(), 100000000);
    controller.reset(new ESLoggingDeviceController(storage.get(), SD, Stop, nullptr, volume));
    // Name and file are checked separately because they can part: when storing fails, the run
    // still uses its number.
    QCOMPARE(controller->getCurrentLogPath(), device() + "/Logs" + name);
    QCOMPARE(read(ordinalFile()), after);
}

// A number that cannot be stored whole leaves the one stored before as it was, not a part of the new one.
void TestESLoggingDeviceController::fullDiskKeepsTheStoredOrdinal()
{
    QVERIFY(QDir().mkpath(root->path() + "/opt/Logging_Ordinal_Number"));
    QVERIFY(write(ordinalFile(), bigEndian(41)));
    volume = new FakeStorageVolume(device(), 100000000);
    // The text at the end is the system's wording for a write beyond the file size limit.
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Logging ordinal number not stored, it may repeat at the next start: "
                                                  + ordinalFile() + ": File too large"));
    {
        // A limit of 2 cannot take the four bytes of a number. Overwriting the file in place would
        // leave two bytes, which the next start would count from 1. The limit covers just the
        // constructor, where the number is stored.
        FileSizeLimit full(2);
        QVERIFY(full.isActive());
        controller.reset(new ESLoggingDeviceController(storage.get(), SD, Stop, nullptr, volume));
    }
    // This run is 42 while the file still says 41, so the next start would arrive at 42 again;
    // that is the repeat the warning speaks of.
    QCOMPARE(controller->getCurrentLogPath(), device() + "/Logs/Log_n00042_utc2016_Mar_07-14_05_09");
    QCOMPARE(read(ordinalFile()), bigEndian(41));
}

void TestESLoggingDeviceController::requestsDuringACheckGiveOneMore()
{
    volume = new FakeStorageVolume(device(), 100000000);
    // Set before the constructor, which starts the first check; later would be a race with the
    // checker thread.
    volume->hold = true;
    // One entry per check: the first finds the volume unusable, the second usable.
    volume->validity = {false, true};
    controller.reset(new ESLoggingDeviceController(storage.get(), Internal, Loop, nullptr, volume));
    QSignalSpy published(controller.get(), &ESLoggingDeviceController::deviceInfoChanged);
    // The first check is held open in the checker thread.
    volume->entered.acquire();
    // Three requests by three routes, a new device, a new number and a presence signal, all while
    // the first check is open. They have to merge into one further check, not three.
    controller->setLoggingDevice(USB);
    controller->incrementOrdinalNumber();
    emit storage->esDevicePresenceChanged(SD, true);
    // One release for the held check and one in advance for the follow-up check, which would
    // otherwise stop at the hold as well.
    volume->release();
    volume->release();
    QVERIFY(published.wait(5000));
    // The held check found the volume unusable; only the second check's result is published.
    QCOMPARE(published.count(), 1);
    // The path already carries number 2, since the increment came before the check that is
    // published.
    QCOMPARE(published.at(0), (QVariantList{true, true, device() + "/Logs/Log_n00002_utc2016_Mar_07-14_05_09"}));
    QCOMPARE(volume->checks.loadAcquire(), 2);
    // Gives a surplus publication still in the event queue the chance to arrive before the count
    // is taken again.
    QCoreApplication::processEvents();
    QCOMPARE(published.count(), 1);
}

void TestESLoggingDeviceController::modeChange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("full");
    // incrementOrdinalNumber asks for one check in each row; this column counts only what
    // setLoggingMode adds.
    QTest::addColumn<int>("modeChecks"); // checks the mode change asks for
    QTest::addColumn<bool>("deleted");   // an old log folder is gone after the next check

    QTest::newRow("Stop to Stop, full") << int(Stop) << int(Stop) << true << 0 << false;
    // The one row where the mode change itself asks for a check: the disk is short and Loop,
    // unlike Stop, can do something about it. With room left, as in the next row, there is no
    // hurry.
    QTest::newRow("Stop to Loop, full") << int(Stop) << int(Loop) << true << 1 << true;
    QTest::newRow("Stop to Loop, not full") << int(Stop) << int(Loop) << false << 0 << false;
    QTest::newRow("Loop to Stop, full") << int(Loop) << int(Stop) << true << 0 << false;
    // Setting the same mode again asks for nothing, but the check after the increment still
    // deletes.
    QTest::newRow("Loop to Loop, full") << int(Loop) << int(Loop) << true << 0 << true;
}

void TestESLoggingDeviceController::modeChange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, full);
    QFETCH(int, modeChecks);
    QFETCH(bool, deleted);
    // The raw data fill their allowance: Stop never deletes, Loop deletes while short. Short by 500,000.
    QVERIFY(sparseFile(device() + "/Raw_Echo_Data/raw.bin", 40000000));
    // In Loop the check inside start already looks for something to delete, and the old folder is
    // created only afterwards, so this warning comes first.
    if (full && from == Loop)
        QTest::ignoreMessage(QtWarningMsg, "Disk check: space short with no log folder left to delete: "
                                           "19500000 bytes available, 20000000 needed");
    QVERIFY(start(enum_LoggingMode(from), full ? 19500000 : 100000000));
    // Number 0 lies below the controller's own folder 1, so this is a past run and not the current
    // one.
    const QString old = device() + "/Logs/Log_n00000_utc2016_Mar_01-00_00_00";
    QVERIFY(sparseFile(old + "/data.bin", 1000000));
    // Measured again with the old folder in place, so that adding it does not count as space used
    // and deleting it counts as a gain: 19,500,000 + 1,000,000 = 20,500,000, above the 20,000,000
    // needed.
    volume->startSize = treeSize(volume->watched);
    const int before = volume->checks.loadAcquire();

    // Announced before the mode is set, because the check which that call requests may delete the
    // folder at once in the other thread.
    if (deleted)
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Disk check: log folder deleted to make room: " + old));
    controller->setLoggingMode(enum_LoggingMode(to));
    QSignalSpy published(controller.get(), &ESLoggingDeviceController::deviceInfoChanged);
    controller->incrementOrdinalNumber();
    QVERIFY(published.wait(5000));
    // Stop to Loop on a full disk gives 2, the other rows 1.
    QCOMPARE(volume->checks.loadAcquire() - before, 1 + modeChecks);
    QCOMPARE(QFileInfo::exists(old), !deleted);
    // Both requests are made before the event loop runs again, so even the row with two checks
    // publishes once.
    QCOMPARE(published.count(), 1);
}

void TestESLoggingDeviceController::sameDeviceStillMovesThePaths()
{
    QVERIFY(start(Loop, 100000000));
    KeptTemporaryDir moved;
    QVERIFY(QDir(moved.path()).mkdir("Logs"));
    storage->setDevicePath(moved.path());
    QSignalSpy published(controller.get(), &ESLoggingDeviceController::deviceInfoChanged);
    // The same device as in start, but its path has changed meanwhile. Returning early on an equal
    // device would leave logs and raw data going to the old folder.
    controller->setLoggingDevice(Internal);
    QVERIFY(published.wait(5000));
    QCOMPARE(volume->measuredPath, moved.path() + "/Logs");
    // Moving the paths does not count up: the run keeps number 1.
    QCOMPARE(published.at(0).at(2).toString(), moved.path() + "/Logs" + firstName);
    QCOMPARE(controller->getRawDataPath(), moved.path() + "/Raw_Echo_Data");
}

void TestESLoggingDeviceController::anyPresenceChangeRequestsACheck_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<bool>("present");
    QTest::newRow("USB arrives") << int(USB) << true;
    QTest::newRow("SD goes") << int(SD) << false;
    QTest::newRow("Internal") << int(Internal) << true;
}

void TestESLoggingDeviceController::anyPresenceChangeRequestsACheck()
{
    QFETCH(int, dev);
    QFETCH(bool, present);
    QVERIFY(start(Loop, 100000000));
    const int before = volume->checks.loadAcquire();
    QSignalSpy published(controller.get(), &ESLoggingDeviceController::deviceInfoChanged);
    // The test raises the storage controller's signal itself. The controller logs to Internal, so
    // the USB and SD rows show that changes of devices not in use count too.
    emit storage->esDevicePresenceChanged(enum_LogToDevice(dev), present);
    QVERIFY(published.wait(5000));
    QCOMPARE(volume->checks.loadAcquire() - before, 1);
}

// The lamp set after the first publication shows each later one: an external device without room toggles it
// every 500 ms, one with room lights it, the unit's own storage darkens it; both stop the toggling.
void TestESLoggingDeviceController::statusLampFollowsThePublishedState()
{
    // The raw data fill their allowance, so that Stop deletes nothing: the disk stays full.
    QVERIFY(sparseFile(device() + "/Raw_Echo_Data/raw.bin", 40000000));
    QVERIFY(start(Stop, 19500000));
    // Looked up by object name, so renaming the timer in the controller breaks this test.
    auto* blink = NAMED_CHILD(QTimer, controller.get(), "status_led_timer");
    QCOMPARE(blink->interval(), 500);
    // The disk is already short, but the device is the unit's own storage and no lamp is set, so
    // nothing blinks.
    QVERIFY(!blink->isActive());
    RecordingLamp lamp;
    controller->setStatusLed(&lamp);
    QSignalSpy published(controller.get(), &ESLoggingDeviceController::deviceInfoChanged);

    controller->setLoggingDevice(USB);
    QVERIFY(published.wait(5000));
    QCOMPARE(published.takeFirst().at(0).toBool(), false);
    QVERIFY(blink->isActive());
    // Starting the timer does not touch the lamp; the first change comes with the first tick, 500
    // ms later, and lights it.
    QCOMPARE(lamp.states, QStringList());
    // The whole list is compared each time, so every step must be seen before the next tick; the
    // macro polls far more often than every 500 ms. Blinking is made of "lit" and "dark" alone,
    // "full" never appears.
    QTRY_COMPARE_WITH_TIMEOUT(lamp.states, QStringList({"lit"}), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(lamp.states, QStringList({"lit", "dark"}), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(lamp.states, QStringList({"lit", "dark", "lit"}), 2000);

    // Changed while no check is running; the increment below serves only to request one that sees
    // the new value.
    volume->startAvailable = 100000000;
    controller->incrementOrdinalNumber();
    QVERIFY(published.wait(5000));
    QCOMPARE(published.takeFirst().at(0).toBool(), true);
    QVERIFY(!blink->isActive());
    QCOMPARE(lamp.states.last(), QString("lit"));

    // Emptied so that the comparison below proves a single call, with no late tick after it.
    lamp.states.clear();
    controller->setLoggingDevice(Internal);
    QVERIFY(published.wait(5000));
    QVERIFY(!blink->isActive());
    QCOMPARE(lamp.states, QStringList({"dark"}));
}

// Provides the event loop that timers and published results need, without a display.
QTEST_GUILESS_MAIN(TestESLoggingDeviceController)
#include "tst_esloggingdevicecontroller.moc"
