/*
 * Builds an ESFileLogging on temporary folders for each test and observes it from outside: through
 * signal spies, printed debug lines, stored files and a recording watchdog. Part of the work runs
 * on the raw-data thread or the thread pool, so tests wait for that side before they check. The
 * watchdog and the history settings live through the whole run, while the folders, the storage
 * controller and the logging object are replaced for each test.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QThread>
#include <memory>

#include "KeptTemporaryDir.h"
#include "LoggingFixtures.h"
#include "core/ESStorageDeviceController.h"
#include "core/PlatformLayer.h"
#include "core/Watchdog.h"
#include "core/WatchdogSingletonWrapper.h"
#include "data/ESDataClass.h"
#include "data/ESHistorySetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/SetupFileController.h"
#include "echogram/EchosounderDataLogger.h"
#include "logging/ESFileLogging.h"
#include "logging/ESLoggingDeviceController.h"
#include "logging/NoiseSelfTestLogger.h"
#include "logging/PdfFileLogger.h"

using namespace LoggingFiles;

// A watchdog that only notes which threads are registered and unregistered.
class RecordingWatchdog : public Watchdog
{
    Q_OBJECT
public:
    struct Registration
    {
        QThread* thread;
        uint kick;
        uint timeout;
        QString name;
    };
    QList<Registration> registered;
    QList<QThread*> unregistered;

public slots:
    void registerThread(QThread* thread, uint kick_interval_msecs, uint timeout_interval_msecs, QString thread_name)
    {
        registered.append({thread, kick_interval_msecs, timeout_interval_msecs, thread_name});
    }
    void unregisterThread(QThread* thread) { unregistered.append(thread); }
};

// File logging of the echosounder: its three objects, the watched raw-data thread, the forwarding of the
// history settings and of the device information, the stored setups and the remaining logging time.
class TestESFileLogging : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rawDataThreadIsWatched();
    void reserveFlagReachesTheRawLogger_data();
    void reserveFlagReachesTheRawLogger();
    void historySettingsReachTheController();
    void setupsAreStoredOnTheDevice();
    void remainingTime_data();
    void remainingTime();

private:
    // Waits until everything queued to the raw-data thread so far has run there.
    void rawLoggerCatchesUp();

    RecordingWatchdog* watchdog = nullptr;
    std::unique_ptr<KeptTemporaryDir> root;
    std::unique_ptr<KeptTemporaryDir> dir;
    std::unique_ptr<ESStorageDeviceController> storage;
    // Belongs to the ESDataClass singleton: it is not deleted here, and values set in one test are
    // still there in the next.
    ESHistorySetup* history = nullptr;
    std::unique_ptr<ESFileLogging> logging;
    const FixedClock clock{QDateTime(QDate(2016, 3, 7), QTime(14, 5, 9), Qt::UTC)};
};

void TestESFileLogging::initTestCase()
{
    watchdog = new RecordingWatchdog;
    WatchdogSingletonWrapper::instance()->setWatchdog(watchdog);
    history = ESDataClass::instance()->getSetup()->getHistorySetup();
    QVERIFY(history);
}

void TestESFileLogging::init()
{
    root.reset(new KeptTemporaryDir);
    dir.reset(new KeptTemporaryDir);
    PlatformLayer::setRootFolder(root->path());
    storage.reset(new ESStorageDeviceController);
    storage->setDevicePath(dir->path());
    // The watchdog is shared by the tests, so entries of the previous logging object are dropped
    // before a new one registers.
    watchdog->registered.clear();
    watchdog->unregistered.clear();
    // The text has to match the printed line letter by letter, triple s included.
    QTest::ignoreMessage(QtDebugMsg, "logging posssible: true");
    logging.reset(new ESFileLogging(storage.get(), history));
    // The registration arrives as a posted event. It is delivered for this receiver alone, so
    // calls queued for other objects stay queued.
    QCoreApplication::sendPostedEvents(watchdog);
}

void TestESFileLogging::cleanup()
{
    // The logging object was given a plain pointer to the storage controller, so it goes first.
    // The root folder is set back before its directory is removed.
    logging.reset();
    storage.reset();
    PlatformLayer::setRootFolder("/");
    root.reset();
    dir.reset();
}

void TestESFileLogging::rawLoggerCatchesUp()
{
    // Calls queued to one thread run in order, so this empty one returns after the earlier ones.
    // Called on the raw-data thread itself, it would block forever.
    QVERIFY(QMetaObject::invokeMethod(logging->echosounderDataLogger(), [] {}, Qt::BlockingQueuedConnection));
}

void TestESFileLogging::rawDataThreadIsWatched()
{
    QVERIFY(logging->loggingDeviceController());
    QCOMPARE(logging->loggingDeviceController()->parent(), logging.get());
    QCOMPARE(logging->pdfFileLogger()->parent(), logging.get());
    EchosounderDataLogger* raw = logging->echosounderDataLogger();
    QVERIFY(raw);
    // Qt cannot move an object with a parent to another thread, so this logger has none and its
    // deletion does not come from the object tree.
    QVERIFY(!raw->parent());
    QThread* thread = raw->thread();
    QVERIFY(thread != QThread::currentThread());
    QVERIFY(thread->isRunning());
    QCOMPARE(thread->objectName(), QString("Raw data logging thread"));
    QCOMPARE(thread->parent(), logging.get());
    QCOMPARE(watchdog->registered.size(), 1);
    QCOMPARE(watchdog->registered.at(0).thread, thread);
    QCOMPARE(watchdog->registered.at(0).kick, 5000u);
    QCOMPARE(watchdog->registered.at(0).timeout, 60000u);
    QCOMPARE(watchdog->registered.at(0).name, QString("Raw data logging thread"));

    // Destruction ends the thread and the logger with it; the unregistration is dropped with the object.
    QPointer<EchosounderDataLogger> gone(raw);
    logging.reset();
    QVERIFY(gone.isNull());
    // Delivers whatever is still posted, so an unregistration left in the queue would show up
    // here.
    QCoreApplication::sendPostedEvents();
    QVERIFY(watchdog->unregistered.isEmpty());
}

void TestESFileLogging::reserveFlagReachesTheRawLogger_data()
{
    QTest::addColumn<bool>("loggingSpace");
    QTest::addColumn<bool>("reserve");
    // The flags are opposite in each row, so passing on the wrong one prints the wrong text.
    QTest::newRow("room for logs, none for the reserve") << true << false;
    QTest::newRow("room for the reserve, none for logs") << false << true;
}

void TestESFileLogging::reserveFlagReachesTheRawLogger()
{
    QFETCH(bool, loggingSpace);
    QFETCH(bool, reserve);
    // Lets work queued during construction finish first, so its output is not mixed up with the
    // line expected below.
    rawLoggerCatchesUp();
    QTest::ignoreMessage(QtDebugMsg, reserve ? "logging posssible: true" : "logging posssible: false");
    emit logging->loggingDeviceController()->deviceInfoChanged(loggingSpace, reserve, "/elsewhere");
    // The line is printed on the other thread. Without this wait the function could end first, and
    // an announced line that is missing counts as a failure.
    rawLoggerCatchesUp();
}

void TestESFileLogging::historySettingsReachTheController()
{
    ESLoggingDeviceController* controller = logging->loggingDeviceController();
    QSignalSpy published(controller, &ESLoggingDeviceController::deviceInfoChanged);
    // Takes in the publication that comes without a change of settings, so the second one can be
    // put down to setLogToDevice().
    QVERIFY(published.wait(5000));
    // A device setting asks for a check at once; its result is published.
    history->setLogToDevice(SD);
    QVERIFY(published.wait(5000));
    QCOMPARE(published.count(), 2);
    QCOMPARE(published.at(1).at(2).toString(), controller->getCurrentLogPath());
}

void TestESFileLogging::setupsAreStoredOnTheDevice()
{
    QCOMPARE(logging->findChildren<SetupFileController*>().size(), 1);
    ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    options->setSetupSave("Alpha");
    // Queued calls have to be delivered before the pool is waited for, since waitForDone() covers
    // just the jobs already handed to it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    // The files are written on a thread of the pool.
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(QFileInfo(dir->path() + "/Saved_Setup_Files/Alpha/").isDir());
    QVERIFY(!QDir(dir->path() + "/Saved_Setup_Files/Alpha/").entryList(QDir::Files).isEmpty());
}

void TestESFileLogging::remainingTime_data()
{
    QTest::addColumn<int>("setting"); // every logging setting
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("hours");
    // Hours are whole and rounded down. Ten hours from 23,100,000 bytes and none from 2,200,000
    // put the rate for both channels above 2,200,000 and at most 2,310,000 bytes an hour. One
    // channel gets the same ten hours from half the bytes.
    QTest::newRow("ten hours, both channels") << 3 << qint64(23100000) << qint64(10);
    QTest::newRow("less than an hour") << 3 << qint64(2200000) << qint64(0);
    QTest::newRow("one channel") << 1 << qint64(11550000) << qint64(10);
    // -1 means that no time can be given: the byte count is negative or, in the next row, nothing
    // is logged that would use up space.
    QTest::newRow("negative bytes") << 3 << qint64(-1) << qint64(-1);
    QTest::newRow("nothing logged") << 0 << qint64(23100000) << qint64(-1);
}

void TestESFileLogging::remainingTime()
{
    QFETCH(int, setting);
    QFETCH(qint64, bytes);
    QFETCH(qint64, hours);
    history->setLongTermLogging(setting);
    history->setEchogramPdfLogging(setting);
    history->setMarksPdfLogging(setting);
    QSignalSpy hoursSpy(logging.get(), &ESFileLogging::hoursAvailableForLogging);
    QSignalSpy bytesSpy(logging.get(), &ESFileLogging::bytesAvailableForLogging);
    using DeviceFigures = QMap<enum_LogToDevice, qint64>;
    // The alias keeps the comma of the map type out of QCOMPARE, which would take it for the end
    // of an argument.
    DeviceFigures available;
    available.insert(USB, bytes);
    DeviceFigures expected;
    expected.insert(USB, hours);
    logging->availableBytesCalculatedSlot(available);
    QCOMPARE(hoursSpy.count(), 1);
    QCOMPARE(bytesSpy.at(0).at(0).value<DeviceFigures>(), available);
    QCOMPARE(hoursSpy.at(0).at(0).value<DeviceFigures>(), expected);

    // Followed settings recompute from the stored bytes.
    logging->followLoggingSettings();
    // The value is the one already set, yet it must bring a second result, without the bytes being
    // handed over again.
    history->setMarksPdfLogging(setting);
    QCOMPARE(hoursSpy.count(), 2);
    NoiseSelfTestLogger* noise = logging->noiseSelfTestLogger();
    QCOMPARE(logging->noiseSelfTestLogger(), noise);
    QCOMPARE(noise->parent(), logging.get());
}

QTEST_MAIN(TestESFileLogging)
#include "tst_esfilelogging.moc"
