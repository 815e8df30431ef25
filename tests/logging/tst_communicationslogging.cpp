/*
 * Drives the communication logs through their root object and judges them by the files left on the
 * disk. Each test builds the instance over a fresh temporary folder that stands for the storage
 * device, logs through its three loggers, lets write periods elapse or the program end, then
 * counts records by their closing "<<". The instance is global to the process, so it has to be
 * gone before the next test can create its own. Expected records carry a fixed stamp, which ties
 * the texts compared here to the clock held by the test object.
 */
#include <QtTest>

#include <QTimer>
#include <memory>

#include "KeptTemporaryDir.h"
#include "LoggingFixtures.h"
#include "NamedChild.h"
#include "core/ESStorageDeviceController.h"
#include "core/ProgramEnding.h"
#include "data/CommsLoggingSetup.h"
#include "logging/BufferedRecorder.h"
#include "logging/CommunicationsLogging.h"
#include "logging/InputErrorLogger.h"
#include "logging/MessageLogger.h"

using namespace LoggingFiles;

// The root of the communication logs on a unit whose every device is one folder, always present: the
// folders, the switches, the write period with its atomic save every eleventh time, and the last write
// when the application quits.
class TestCommunicationsLogging : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createdOnceWithItsFolders();
    void tenWritesOfTheChangedThenOneSaveOfAll();
    void switchesFollowTheirOwnSetting_data();
    void switchesFollowTheirOwnSetting();
    void everyEndingWritesEveryLog_data();
    void everyEndingWritesEveryLog();
    void largeLogsAreTakenOverFromTheirEnds();

private:
    // Also takes a bare folder name, as the checks of the three folders do.
    QString logs(const QString& file) const { return dir->path() + "/Communication_Logs/" + file; }

    // Declared first so that, should cleanup not run, the folder is still destroyed after the
    // objects that point into it.
    std::unique_ptr<KeptTemporaryDir> dir;
    std::unique_ptr<ESStorageDeviceController> storage;
    std::unique_ptr<CommsLoggingSetup> setup;
    // The same instant as in stamp below. Records are compared byte for byte, so the two have to
    // change together.
    const FixedClock clock{QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9), Qt::UTC)};
};

namespace {
const QByteArray stamp = "05-Mar-2019_14:07:09 (UTC) >> ";
// Four ports in each of three folders make twelve, and the two datagram logs make fourteen. The
// tests loop over this list to say "every log", so a log added to the program needs its entry
// here.
const QStringList allFiles = {"Input_Messages/NMEA_1.txt",         "Input_Messages/NMEA_2.txt",
                              "Input_Messages/NMEA_3.txt",         "Input_Messages/NMEA_UDP.txt",
                              "Output_Messages/NMEA_1.txt",        "Output_Messages/NMEA_2.txt",
                              "Output_Messages/NMEA_3.txt",        "Output_Messages/NMEA_UDP.txt",
                              "Input_Errors/NMEA_1.txt",           "Input_Errors/NMEA_2.txt",
                              "Input_Errors/NMEA_3.txt",           "Input_Errors/NMEA_UDP.txt",
                              "Input_Errors/UDP_NMEA_Datagrams.txt", "Input_Errors/UDP_Binary_Datagrams.txt"};

// Bytes this process has read so far, from files or anything else.
qint64 bytesRead()
{
    // The rchar line counts the bytes handed over by read calls, whether they came from the disk,
    // the cache or a hole. That makes it fit to show how much of a file was really read. -1 means
    // that no count could be had; the caller checks for it before taking a difference.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // The prefix is seven characters long, so "rchar: 4096" gives 4096.
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

// A refused datagram of the largest size that is logged, with line ends inside, as the error log keeps it.
QByteArray largestRecord(int number)
{
    // The filler shrinks as the number grows, so every datagram has 1460 bytes: for 1, 3 + 1455 +
    // 2; for 600, 5 + 1453 + 2. With the stamp of 30 bytes, the code and the end mark, a record is
    // 1496 bytes. The text holds no "<", so each record adds exactly one "<<" to a count.
    const QByteArray first = QByteArray::number(number) + "\r\n";
    const QByteArray datagram = first + QByteArray(1460 - first.size() - 2, 'd') + "\r\n";
    return stamp + "82: " + datagram + "<<";
}
}

// Runs before every test and every data row. The folder comes first because the storage controller
// is given its path.
void TestCommunicationsLogging::init()
{
    dir.reset(new KeptTemporaryDir);
    QVERIFY(dir->isValid());
    storage.reset(new ESStorageDeviceController);
    storage->setDevicePath(dir->path());
    setup.reset(new CommsLoggingSetup(nullptr, QStringLiteral("CommunicationsLoggingSetup")));
}

void TestCommunicationsLogging::cleanup()
{
    // The instance was created with pointers to the setup and the storage, so it goes before them,
    // and the folder goes last. Deleting is harmless when a test failed before creating it.
    delete CommunicationsLogging::instance();
    QVERIFY(!CommunicationsLogging::instance());
    setup.reset();
    storage.reset();
    dir.reset();
}

void TestCommunicationsLogging::createdOnceWithItsFolders()
{
    QVERIFY(!CommunicationsLogging::instance());
    CommunicationsLogging::createInstance(setup.get(), storage.get(), true);
    CommunicationsLogging* logging = CommunicationsLogging::instance();
    QVERIFY(logging);
    // Without a parent nothing else deletes the instance, which leaves that to cleanup.
    QVERIFY(!logging->parent());
    for (const char* folder : {"Input_Messages", "Output_Messages", "Input_Errors"})
        QVERIFY2(QDir(logs(folder)).exists(), folder);

    // These two die at the end of this function while the instance lives on until cleanup. The
    // second call must therefore change nothing: same instance, still a single timer.
    ESStorageDeviceController otherStorage;
    CommsLoggingSetup otherSetup(nullptr, QStringLiteral("CommunicationsLoggingSetup"));
    CommunicationsLogging::createInstance(&otherSetup, &otherStorage, false);
    QCOMPARE(CommunicationsLogging::instance(), logging);
    QCOMPARE(logging->findChildren<QTimer*>().size(), 1);

    QTimer* timer = NAMED_CHILD(QTimer, logging, "writeTimer");
    QCOMPARE(timer->interval(), 60000);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QVERIFY(logging->inputMessageLogger() != logging->outputMessageLogger());
    QVERIFY(logging->inputErrorLogger());
}

namespace {
// The file a held descriptor reads is still the one at the path: it was neither replaced nor removed.
bool stillAtThePath(const QFile& held, const QString& path)
{
    // The descriptor keeps its file alive after the name has gone to another one, and an inode in
    // use is not given out again. A different number at the path therefore proves a replacement.
    struct stat info;
    return ::fstat(held.handle(), &info) == 0 && qulonglong(info.st_ino) == inode(path);
}
}

void TestCommunicationsLogging::tenWritesOfTheChangedThenOneSaveOfAll()
{
    CommunicationsLogging::createInstance(setup.get(), storage.get(), true);
    MessageLogger* input = CommunicationsLogging::instance()->inputMessageLogger();

    for (int period = 1; period <= 10; ++period) {
        // Each write replaces the log whole: the file written before keeps its content.
        QFile before(logs("Input_Messages/NMEA_1.txt"));
        // False in the first period, when no log exists yet; the replacement is checked from the
        // second on.
        const bool held = before.open(QIODevice::ReadOnly);
        const QByteArray previous = read(logs("Input_Messages/NMEA_1.txt"));
        input->logMessageToFile(Serial_1, "r" + QString::number(period));
        periodElapses();
        QCOMPARE(read(logs("Input_Messages/NMEA_1.txt")).count("<<"), period);
        if (held) {
            QVERIFY(!stillAtThePath(before, logs("Input_Messages/NMEA_1.txt")));
            QCOMPARE(before.readAll(), previous);
        }
        // Nothing else changed, so nothing else is written.
        QVERIFY(!QFile::exists(logs("Output_Messages/NMEA_1.txt")));
    }

    // The eleventh period saves all fourteen files, changed or not.
    QFile changed(logs("Input_Messages/NMEA_1.txt"));
    QVERIFY(changed.open(QIODevice::ReadOnly));
    // Nothing was logged since the tenth write, so a new file here can only come from the save of
    // all.
    periodElapses();
    QVERIFY(!stillAtThePath(changed, logs("Input_Messages/NMEA_1.txt")));
    for (const QString& file : allFiles) {
        QVERIFY2(QFile::exists(logs(file)), qPrintable(file));
        if (file != "Input_Messages/NMEA_1.txt")
            QCOMPARE(QFileInfo(logs(file)).size(), 0);
    }
    QCOMPARE(read(logs("Input_Messages/NMEA_1.txt")).count("<<"), 10);

    // The count starts again: for ten more periods only the changed log is written, then all are.
    QFile unchanged(logs("Output_Messages/NMEA_1.txt"));
    // This file exists since the save of all. Holding it open lets the next ten periods show that
    // an unchanged log is left alone, which its mere existence no longer could.
    QVERIFY(unchanged.open(QIODevice::ReadOnly));
    for (int period = 1; period <= 10; ++period) {
        input->logMessageToFile(Serial_1, "again");
        periodElapses();
        QVERIFY(stillAtThePath(unchanged, logs("Output_Messages/NMEA_1.txt")));
    }
    QCOMPARE(read(logs("Input_Messages/NMEA_1.txt")).count("<<"), 20);
    periodElapses();
    QVERIFY(!stillAtThePath(unchanged, logs("Output_Messages/NMEA_1.txt")));
}

void TestCommunicationsLogging::switchesFollowTheirOwnSetting_data()
{
    QTest::addColumn<QString>("setting");  // settings object switched off
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("empty"); // files left without records

    QTest::newRow("error log of Serial_3") << "ErrorLoggingSetup" << "Nmea3"
                                           << QStringList{"Input_Errors/NMEA_3.txt"};
    QTest::newRow("received on Serial_3") << "InputLoggingSetup" << "Nmea3"
                                          << QStringList{"Input_Messages/NMEA_3.txt"};
    QTest::newRow("sent on UDP") << "OutputLoggingSetup" << "NmeaUdp"
                                 << QStringList{"Output_Messages/NMEA_UDP.txt"};
    QTest::newRow("sentence datagrams") << "ErrorLoggingSetup" << "UdpNmeaDatagram"
                                        << QStringList{"Input_Errors/UDP_NMEA_Datagrams.txt"};
    QTest::newRow("binary datagrams") << "ErrorLoggingSetup" << "UdpBinaryDatagram"
                                      << QStringList{"Input_Errors/UDP_Binary_Datagrams.txt"};
    // No setting is named, so the test switches one log off and on again and expects a record in
    // all fourteen files.
    QTest::newRow("switched on again") << "" << "" << QStringList();
}

void TestCommunicationsLogging::switchesFollowTheirOwnSetting()
{
    QFETCH(QString, setting);
    QFETCH(QString, property);
    QFETCH(QStringList, empty);
    // Created before the setting changes, so the change has to reach loggers that already exist.
    CommunicationsLogging::createInstance(setup.get(), storage.get(), true);
    if (!setting.isEmpty()) {
        QObject* object = NAMED_CHILD(QObject, setup.get(), setting);
        // setProperty returns false for a name the object does not declare, so a misspelt property
        // fails here instead of leaving the log switched on unnoticed.
        QVERIFY(object->setProperty(qPrintable(property), 1));
    } else {
        setup->ErrorLoggingSetup()->setNmea3(1);
        setup->ErrorLoggingSetup()->setNmea3(0);
    }
    CommunicationsLogging* logging = CommunicationsLogging::instance();
    for (Port port : {Serial_1, Serial_2, Serial_3, UDP}) {
        logging->inputMessageLogger()->logMessageToFile(port, "in");
        logging->outputMessageLogger()->logMessageToFile(port, "out");
        logging->inputErrorLogger()->logNmeaMessageErrorToFile(NmeaChecksumError, port, "bad");
    }
    // The two codes have to land in different files, as each datagram log is expected to hold
    // exactly one record.
    logging->inputErrorLogger()->logUdpDatagramErrorToFile(UdpTagFieldError, "tag");
    logging->inputErrorLogger()->logUdpDatagramErrorToFile(BinaryImageSizeError, "image");
    // A single period writes only the changed logs, so a log switched off has no file at all.
    // After an eleventh period it would exist, empty.
    periodElapses();
    for (const QString& file : allFiles) {
        if (empty.contains(file))
            QVERIFY2(!QFile::exists(logs(file)), qPrintable(file));
        else
            QCOMPARE(read(logs(file)).count("<<"), 1);
    }
}

void TestCommunicationsLogging::everyEndingWritesEveryLog_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("quit") << false;
    // The restart ends the process without destructors.
    QTest::newRow("restart") << true;
}

void TestCommunicationsLogging::everyEndingWritesEveryLog()
{
    QFETCH(bool, restart);
    CommunicationsLogging::createInstance(setup.get(), storage.get(), true);
    CommunicationsLogging::instance()->inputErrorLogger()->logNmeaMessageErrorToFile(NmeaTooLongError, UDP, "long");
    if (restart)
        ProgramEnding::writeHeldBack();
    else
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    // Read before cleanup deletes the instance, so a save made by destructors cannot hide a
    // missing one here. Only one log got a record, yet all files must exist.
    QCOMPARE(read(logs("Input_Errors/NMEA_UDP.txt")), QByteArray(stamp + "7: long<<"));
    for (const QString& file : allFiles)
        QVERIFY2(QFile::exists(logs(file)), qPrintable(file));
}

// Fourteen logs of 32 MB on the logging device, each ending in 600 records of the longest kind: each log
// takes over its newest 500 records, reading no more than their size from the end of its file.
void TestCommunicationsLogging::largeLogsAreTakenOverFromTheirEnds()
{
    const qint64 fileSize = 32 * 1000 * 1000;
    QByteArray tail;
    for (int i = 1; i <= 600; ++i)
        tail += largestRecord(i);
    for (const char* folder : {"Input_Messages", "Output_Messages", "Input_Errors"})
        QVERIFY(QDir().mkpath(logs(folder)));
    for (const QString& file : allFiles) {
        // A hole in front of the records: large on the device, cheap to make.
        QVERIFY(LoggingFiles::write(logs(file), QByteArray()));
        // The tail is 600 × 1496 = 897600 bytes, so the hole takes 31102400 and the file ends up
        // at exactly 32000000.
        QVERIFY(QFile::resize(logs(file), fileSize - tail.size()));
        QFile log(logs(file));
        QVERIFY(log.open(QIODevice::Append));
        QCOMPARE(log.write(tail), qint64(tail.size()));
    }

    // Taken after the files are prepared, so that the difference covers little more than the
    // creation of the instance.
    const qint64 before = bytesRead();
    QVERIFY(before >= 0);
    CommunicationsLogging::createInstance(setup.get(), storage.get(), true);
    // This name hides the read function of the fixtures, which is why the loop below calls it with
    // its namespace.
    const qint64 read = bytesRead() - before;
    const qint64 bound = BufferedRecorder::largestFileTakenOver(500);
    // Reading the files whole would come to 448000000 bytes. The 100000 leaves room for other
    // reads, such as that of the counter itself.
    QVERIFY2(read <= allFiles.size() * bound + 100000, qPrintable(QString::number(read)));

    CommunicationsLogging* logging = CommunicationsLogging::instance();
    // Replaces the large files by what the loggers hold in memory; only then do the files show
    // which records were taken over.
    logging->inputMessageLogger()->flushToFiles();
    logging->outputMessageLogger()->flushToFiles();
    logging->inputErrorLogger()->flushToFiles();
    qint64 held = 0;
    for (const QString& file : allFiles) {
        const QByteArray bytes = LoggingFiles::read(logs(file));
        held += bytes.size();
        QCOMPARE(bytes.count("<<"), 500);
        // Of 600 records the newest 500 remain, so the first is number 101.
        QVERIFY2(bytes.startsWith(largestRecord(101)), qPrintable(file));
        QVERIFY2(bytes.endsWith(largestRecord(600)), qPrintable(file));
    }
    QVERIFY2(held <= allFiles.size() * bound, qPrintable(QString::number(held)));
}

int main(int argc, char** argv)
{
    // Set before the application object, which takes up the locale from the environment when it is
    // built. The stamps expect the month as "Mar".
    qputenv("LC_ALL", "C");
    QCoreApplication app(argc, argv);
    TestCommunicationsLogging test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_communicationslogging.moc"
