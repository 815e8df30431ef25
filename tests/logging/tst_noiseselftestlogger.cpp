/*
 * Runs a results logger against real files in a temporary folder that stands in for the USB
 * device. init() points a new storage controller at that folder and make() builds the logger on
 * it; a test then logs a result or emits the storage's presence signal and looks at what is on
 * disk. Writing goes through the global thread pool, so a logged result is read back only after
 * writesFinished().
 */
#include <QtTest>

#include <QThreadPool>
#include <memory>

#include "KeptTemporaryDir.h"
#include "LoggingFixtures.h"
#include "core/ESStorageDeviceController.h"
#include "logging/NoiseSelfTestLogger.h"

using namespace LoggingFiles;

// The noise self-test results: a rolling file of 100 lines on the USB device and its folder.
class TestNoiseSelfTestLogger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void oldestLineGivesWay();
    void lineBreaksAreMarked();
    void folderFollowsItsOwnDevice_data();
    void folderFollowsItsOwnDevice();

private:
    QString folder() const { return dir->path() + "/Diagnostic_Files"; }
    QString file() const { return folder() + "/Noise_Self_Tests"; }
    NoiseSelfTestLogger* make();
    // Waits for the pool first, then delivers what its jobs may have queued for this thread.
    static void writesFinished() { QThreadPool::globalInstance()->waitForDone(); QCoreApplication::processEvents(); }

    std::unique_ptr<KeptTemporaryDir> dir;
    std::unique_ptr<ESStorageDeviceController> storage;
    std::unique_ptr<NoiseSelfTestLogger> logger;
};

void TestNoiseSelfTestLogger::init()
{
    dir.reset(new KeptTemporaryDir);
    storage.reset(new ESStorageDeviceController);
    storage->setDevicePath(dir->path());
}

void TestNoiseSelfTestLogger::cleanup()
{
    // No write may still be under way when the logger and its folder go. The logger goes before
    // the storage controller whose pointer it holds.
    writesFinished();
    logger.reset();
    storage.reset();
    dir.reset();
}

NoiseSelfTestLogger* TestNoiseSelfTestLogger::make()
{
    // Stands before the construction because that prints the line; an expected message that does
    // not come fails the test.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("DIR : " + folder()));
    logger.reset(new NoiseSelfTestLogger(storage.get(), USB, "/Diagnostic_Files/", "Noise_Self_Tests"));
    return logger.get();
}

void TestNoiseSelfTestLogger::oldestLineGivesWay()
{
    QByteArray lines;
    // Fills the file to its limit, so that one more line pushes out "result 1" and leaves 2 to
    // 101.
    for (int i = 1; i <= 100; ++i)
        lines += "result " + QByteArray::number(i) + "\n";
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(write(file(), lines));
    make()->logTestResults("result 101");
    writesFinished();
    const QByteArray after = read(file());
    QCOMPARE(after.count('\n'), 100);
    QVERIFY(after.startsWith("result 2\n"));
    QVERIFY(after.endsWith("result 100\nresult 101\n"));
}

void TestNoiseSelfTestLogger::lineBreaksAreMarked()
{
    make()->logTestResults("a\nb");
    writesFinished();
    // A break inside a result would otherwise count as a line of its own in the rolling file.
    QCOMPARE(read(file()), QByteArray("a<LF>b\n"));
}

void TestNoiseSelfTestLogger::folderFollowsItsOwnDevice_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("made");
    QTest::newRow("SD arrives") << int(SD) << true << false;
    QTest::newRow("Internal") << int(Internal) << true << false;
    QTest::newRow("USB goes") << int(USB) << false << false;
    QTest::newRow("USB arrives") << int(USB) << true << true;
}

void TestNoiseSelfTestLogger::folderFollowsItsOwnDevice()
{
    QFETCH(int, dev);
    QFETCH(bool, present);
    QFETCH(bool, made);
    make();
    QVERIFY(QFileInfo(folder()).isDir());
    // The constructor has already made the folder; with it removed, a folder found below can only
    // come from the signal.
    QVERIFY(QDir(folder()).removeRecursively());
    if (made)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("DIR : " + folder()));
    emit storage->esDevicePresenceChanged(enum_LogToDevice(dev), present);
    QCOMPARE(QFileInfo(folder()).isDir(), made);
    if (!made)
        return;
    // An existing folder is left as it is.
    QVERIFY(write(file(), "kept\n"));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("DIR : " + folder()));
    emit storage->esDevicePresenceChanged(USB, true);
    QCOMPARE(read(file()), QByteArray("kept\n"));
}

QTEST_GUILESS_MAIN(TestNoiseSelfTestLogger)
#include "tst_noiseselftestlogger.moc"
