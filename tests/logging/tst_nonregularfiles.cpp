#include <QtTest>

#include <QThreadPool>

#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "KeptTemporaryDir.h"
#include "comms/Port.h"
#include "core/ApplicationClock.h"
#include "core/ESStorageDeviceController.h"
#include "core/RegularFile.h"
#include "core/ThreadedFileWriter.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/SetupFileController.h"
#include "echogram/EchosounderDataLogger.h"
#include "HistoryFixtures.h"
#include "logging/BufferedRecorder.h"
#include "logging/LongTermLogger.h"
#include "logging/MessageLogger.h"

namespace {

enum Kind { Fifo, Device };

QDateTime fixedUtc()
{
    return QDateTime(QDate(2024, 3, 5), QTime(8, 0, 0), Qt::UTC);
}

// A FIFO, or the null device bind-mounted over an empty file, at a path; the mount goes with the object.
class NonRegularFile
{
public:
    NonRegularFile(const QString& path, Kind kind)
        : path(path)
        , kind(kind)
    {
        QDir().mkpath(QFileInfo(path).path());
        const QByteArray name = QFile::encodeName(path);
        if (kind == Fifo) {
            made = ::mkfifo(name.constData(), 0644) == 0;
        } else {
            QFile file(path);
            made = file.open(QIODevice::WriteOnly) && (file.close(), true)
                && ::mount("/dev/null", name.constData(), nullptr, MS_BIND, nullptr) == 0;
        }
    }
    ~NonRegularFile()
    {
        if (kind == Device)
            ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
        QFile::remove(path);
    }
    // Made, and still there as it was made.
    bool isThere() const { return made && RegularFile::isSpecial(path); }

private:
    QString path;
    Kind kind;
    bool made = false;
};

// A small tmpfs at a folder, filled up but for a few bytes: a full disk that is not a device. Unmounted
// with the object.
class FullDisk
{
public:
    explicit FullDisk(const QString& folder)
        : folder(folder)
    {
        QDir().mkpath(folder);
        mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
        QFile filler(folder + "/filler");
        if (mounted && filler.open(QIODevice::WriteOnly)) {
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
    }
    ~FullDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }
    bool isFull() const { return mounted && QFileInfo(folder + "/filler").size() > 0; }
    bool makeRoom() { return QFile::remove(folder + "/filler"); }

private:
    QString folder;
    bool mounted = false;
};

const QString standardInfo = "05-03-2024,08-00-00-500,12.7,11.2,13.5,50,-1,0,0,0,0,0,-3.5,0,300,0,0";

} // namespace

// FIFOs and devices on a storage device, named like the files the unit reads and writes there: in a stored
// setup, among the communication logs, in the raw-data folder and the history folders. Each is refused with
// a line naming it and left as it is; nothing waits on it (an open that blocked would hang this test).
// The devices are bind-mounted, so the program runs as root of a private user and mount namespace
// (tests/run_in_mountns.sh).
class TestNonRegularFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void storedSetup_data();
    void storedSetup();
    void communicationLog_data();
    void communicationLog();
    void rawDataInfo_data();
    void rawDataInfo();
    void rawDataFile_data();
    void rawDataFile();
    void longTermHistoryCopy_data();
    void longTermHistoryCopy();
    void diagnosticFile_data();
    void diagnosticFile();
    void fullDiskKeepsLogRecordsPending();
    void fullDiskFailsLongTermHistory();

private:
    static void kinds();
    static void runCommands();
    QString savedSetupsPath() const { return device.path() + "/Saved_Setup_Files/"; }

    KeptTemporaryDir device;
    QObject owner;
    ESStorageDeviceController storage;
    ESSetup* setup = nullptr;
    ESOptionsSetup* options = nullptr;
};

void TestNonRegularFiles::initTestCase()
{
    QVERIFY2(qgetenv("ECHO_PRIVATE_MOUNTNS") == "1",
             "run through tests/run_in_mountns.sh: the test mounts devices over files of its folder");
    QVERIFY(device.isValid());
    setup = ESDataClass::instance()->getSetup();
    options = setup->getSetupSetup()->OptionsSetup();
    storage.setDevicePath(device.path());
    // Stored-setup commands are paced by the setup writer's interval; here each may start at once.
    CoalescedSetupWriter::instance()->setIntervalMs(0);
    new SetupFileController(&storage, USB, "/Saved_Setup_Files/", &owner);
    emit storage.esDevicePresenceChanged(USB, true);
}

void TestNonRegularFiles::init()
{
    setSystemUtcClock(&fixedUtc);
}

void TestNonRegularFiles::cleanup()
{
    setSystemUtcClock(nullptr);
    device.keepIfFailed();
}

void TestNonRegularFiles::kinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("FIFO") << int(Fifo);
    QTest::newRow("device") << int(Device);
}

// The command runs from the event loop; a store's files are written on a thread of the pool.
void TestNonRegularFiles::runCommands()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

void TestNonRegularFiles::storedSetup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("save");
    QTest::newRow("FIFO, restore") << int(Fifo) << false;
    QTest::newRow("device, restore") << int(Device) << false;
    QTest::newRow("FIFO, save") << int(Fifo) << true;
    QTest::newRow("device, save") << int(Device) << true;
}

// The other files of the stored setup are missing: only the special one is named as such.
void TestNonRegularFiles::storedSetup()
{
    QFETCH(int, kind);
    QFETCH(bool, save);
    const QString path = savedSetupsPath() + "Good/JB_KX70Setup.txt";
    NonRegularFile special(path, Kind(kind));
    QVERIFY(special.isThere());
    const QString systemName = setup->getKX70Setup()->SystemName();

    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Settings file is not a regular file, not %1: %2")
                                                    .arg(save ? "written" : "read", path)));
    save ? options->setSetupSave("Good") : options->setSetupRestore("Good");
    runCommands();

    QVERIFY(special.isThere());
    QCOMPARE(setup->getKX70Setup()->SystemName(), systemName);
    QCOMPARE(options->SetupSave(), QString("_"));
    QCOMPARE(options->SetupRestore(), QString("_"));
}

void TestNonRegularFiles::communicationLog_data()
{
    kinds();
}

// Never taken over nor replaced; the records stay in memory.
void TestNonRegularFiles::communicationLog()
{
    QFETCH(int, kind);
    const QString folder = device.path() + "/Communication_Logs/Input_Messages/";
    const QString path = folder + "NMEA_1.txt";
    NonRegularFile special(path, Kind(kind));
    QVERIFY(special.isThere());

    QTest::ignoreMessage(QtDebugMsg, qPrintable("Log file is not a regular file, not taken over: " + path));
    auto logger = std::make_unique<MessageLogger>(folder, 500);
    logger->logMessageToFile(Serial_1, "$SDDBT,1.0,f,0.3,M,0.2,F*00\r\n");
    logger->logMessageToFile(Serial_2, "$SDDBT,2.0,f,0.6,M,0.3,F*00\r\n");
    // Writing in place neither waits for a reader of the FIFO nor writes into the device; said once.
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Log file not written, its records are kept: " + path + ": not a regular file"));
    logger->writeToFiles();
    logger->flushToFiles();
    logger.reset();

    QVERIFY(special.isThere());
    QFile other(folder + "NMEA_2.txt");
    QVERIFY(other.open(QIODevice::ReadOnly));
    QVERIFY(other.readAll().endsWith(" (UTC) >> $SDDBT,2.0,f,0.6,M,0.3,F*00\r\n<<"));
}

void TestNonRegularFiles::rawDataInfo_data()
{
    kinds();
}

// The counters come from the folder instead, and the pings are still recorded.
void TestNonRegularFiles::rawDataInfo()
{
    QFETCH(int, kind);
    const QString folder = device.path() + "/Raw_Data_" + QTest::currentDataTag();
    const QString info = folder + "/info";
    NonRegularFile special(info, Kind(kind));
    QVERIFY(special.isThere());

    for (int i = 0; i < 2; ++i) {
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Raw data info file is not a regular file, not read: " + info));
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable("Raw data counters rebuilt from the folder: " + info + " (count 0, newest -1, oldest 0)"));
    }
    EchosounderDataLogger logger(folder, 1800);
    logger.setDeviceInfo(true, folder);
    logger.startStopLogging(true);
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Raw data info file is not a regular file, not written: " + info));
    logger.receivedDataForLogging(QByteArray("\x01\x02", 2), standardInfo, 0);

    QVERIFY(special.isThere());
    QCOMPARE(QFileInfo(folder + "/EchoData_ch1_n0_utc2024_Mar_05-08_00_00.bin").size(), qint64(32 + 2));
}

void TestNonRegularFiles::rawDataFile_data()
{
    kinds();
}

// The pings of that channel are dropped, said once; the other channel's file is written.
void TestNonRegularFiles::rawDataFile()
{
    QFETCH(int, kind);
    const QString folder = device.path() + "/Raw_Data_Files_" + QTest::currentDataTag();
    const QString path = folder + "/EchoData_ch1_n0_utc2024_Mar_05-08_00_00.bin";
    NonRegularFile special(path, Kind(kind));
    QVERIFY(special.isThere());
    // Counters of a fresh folder: without them the logger would clear the folder of its raw-data files.
    QFile info(folder + "/info");
    QVERIFY(info.open(QIODevice::WriteOnly));
    QCOMPARE(info.write(QByteArray::fromHex("00000000ffffffff00000000")), qint64(12));
    info.close();

    EchosounderDataLogger logger(folder, 1800);
    logger.setDeviceInfo(true, folder);
    logger.startStopLogging(true);
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Raw data file is not a regular file, records dropped: " + path));
    logger.receivedDataForLogging(QByteArray("\x01\x02", 2), standardInfo, 0);
    logger.receivedDataForLogging(QByteArray("\x01\x02", 2), standardInfo, 0);
    logger.receivedDataForLogging(QByteArray("\x01\x02\x03", 3), standardInfo, 1);

    QVERIFY(special.isThere());
    QCOMPARE(QFileInfo(folder + "/EchoData_ch2_n0_utc2024_Mar_05-08_00_00.bin").size(), qint64(32 + 3));
}

void TestNonRegularFiles::longTermHistoryCopy_data()
{
    kinds();
}

// The history file handed over for copying to the long-term folder of the device.
void TestNonRegularFiles::longTermHistoryCopy()
{
    QFETCH(int, kind);
    const QString path = QDir::currentPath() + "/History/Ch1/History_12h";
    NonRegularFile special(path, Kind(kind));
    QVERIFY(special.isThere());

    LongTermLogger logger(0, true, device.path(), true, QDir::currentPath() + "/Storage");
    QTest::ignoreMessage(QtDebugMsg, qPrintable("History file is not a regular file, not copied: " + path));
    logger.copyShortHistoryFiles(path);

    QVERIFY(special.isThere());
    QCOMPARE(QDir(device.path() + "/HDX_Long_Term_History/Ch0").entryList(QDir::Files), QStringList());
}

void TestNonRegularFiles::diagnosticFile_data()
{
    kinds();
}

// A diagnostic file of the device read back before it is written again.
void TestNonRegularFiles::diagnosticFile()
{
    QFETCH(int, kind);
    const QString path = device.path() + "/Diagnostic_Files/Noise_Self_Test.txt";
    NonRegularFile special(path, Kind(kind));
    QVERIFY(special.isThere());

    ThreadedFileWriter writer;
    writer.setFileName(path);
    QTest::ignoreMessage(QtDebugMsg, qPrintable("File is not a regular file, not read: " + path));
    writer.readFromFile();

    QVERIFY(writer.isEmpty());
    QVERIFY(special.isThere());
}

// The records stay in memory, the failure is said once, and the log reaches the disk once there is room.
void TestNonRegularFiles::fullDiskKeepsLogRecordsPending()
{
    FullDisk disk(device.path() + "/Full_Logs");
    QVERIFY(disk.isFull());
    const QString path = device.path() + "/Full_Logs/NMEA_1.txt";
    BufferedRecorder recorder(path, 500);
    recorder.addRecord(QString(8192, 'x'));
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Log file not written, its records are kept: " + path + ": No space left on device"));
    recorder.writeToFile();
    recorder.addRecord("second");
    recorder.writeToFile();

    QVERIFY(disk.makeRoom());
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Log file written again: " + path));
    recorder.writeToFile();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("<<"), 2);
    QVERIFY(bytes.endsWith(" (UTC) >> second<<"));
}

// A full disk lets the open succeed and fails the writes: reported, and the number still advances.
void TestNonRegularFiles::fullDiskFailsLongTermHistory()
{
    const QString logging = device.path() + "/Logs/Log_n00004";
    const QString folder = logging + "/HDX_Long_Term_History/Ch1";
    FullDisk disk(folder);
    QVERIFY(disk.isFull());
    LongTermLogger logger(1, true, logging, true, QDir::currentPath() + "/Storage");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Long-term history file " + QRegularExpression::escape(folder)
                                                          + "/HDX_History_n00000_ch1_\\S+ not written: No space left on device$"));
    QList<BasicHistoryPoint> points;
    for (int i = 0; i < 4000; ++i)
        points << HistoryFiles::dataPoint(fixedUtc().addSecs(10 * i));
    logger.recordToFile(points);
    QThreadPool::globalInstance()->waitForDone();
}

QTEST_GUILESS_MAIN(TestNonRegularFiles)
#include "tst_nonregularfiles.moc"
