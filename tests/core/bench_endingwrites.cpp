#include <QtTest>

#include <QElapsedTimer>
#include <memory>

#include "KeptTemporaryDir.h"
#include "core/ESStorageDeviceController.h"
#include "core/ProgramEnding.h"
#include "data/CoalescedSetupWriter.h"
#include "data/CommsLoggingSetup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "data/SerializableClass.h"
#include "logging/BufferedRecorder.h"
#include "logging/CommunicationsLogging.h"

// The writes an ending makes on the main thread besides the print jobs' wait, on ProgramEnding::beforeEnding:
// every communication log at the largest its bounds allow (fourteen files of 500 records of a refused datagram
// of 1460 "<", each escaped, with the longest code), replaced whole (CommunicationsLogging::flushLogsToFiles),
// and every setup file of the data tree held back by CoalescedSetupWriter (CoalescedSetupWriter::flush). Prints
// the longest of ten runs of each and of both together, as the restart has them.
//
// The files go below the folder the benchmark runs in. A slow volume is emulated by preloading the library
// tests/app/SlowSyncPreload.cpp (built as echo_slowsync), which makes each file sync slower by the milliseconds
// its flag file holds: 400 for a log of 1.5 MB on a volume writing 4 MB/s, 30 for flash slow with small files:
//   echo 400 > /tmp/slow
//   ECHO_SLOW_SYNC_FLAG=/tmp/slow LD_PRELOAD=<build>/tests/libecho_slowsync.so <build>/tests/bench_endingwrites
// RestartWaits::heldBackWritesMs takes the worst of them: the logs at 400 and the setups at 30.
class BenchEndingWrites : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void largestCommunicationLogs();
    void everySetupHeldBack();
    void bothAsTheEndingHasThem();

private:
    // Has every setup file of the data tree held back: the first save is done at once, the second waits.
    void holdBackEverySetup();
    qint64 longestOfRuns(const std::function<void()>& prepare, const std::function<void()>& write);

    std::unique_ptr<KeptTemporaryDir> folder;
    QString startFolder;
    std::unique_ptr<ESStorageDeviceController> storage;
    std::unique_ptr<CommsLoggingSetup> loggingSetup;
    QList<SerializableClass*> setupFiles;
};

namespace {
const int runs = 10;
// The fourteen logs: a file per NMEA port in each folder, and the two of refused datagrams.
QStringList logFiles()
{
    QStringList files;
    for (const char* folder : {"Input_Messages/", "Output_Messages/", "Input_Errors/"}) {
        for (const char* port : {"NMEA_1", "NMEA_2", "NMEA_3", "NMEA_UDP"})
            files << QString(folder) + port + ".txt";
    }
    return files << "Input_Errors/UDP_NMEA_Datagrams.txt" << "Input_Errors/UDP_Binary_Datagrams.txt";
}

// The longest record a log holds: a refused datagram of 1460 "<", each written "<~".
QByteArray longestRecord()
{
    QByteArray text;
    for (int i = 0; i < 1460; ++i)
        text += "<~";
    return "05-September-2019_14:07:09 (UTC) >> -2147483648: " + text + "<<";
}
} // namespace

void BenchEndingWrites::initTestCase()
{
    startFolder = QDir::currentPath();
    folder.reset(new KeptTemporaryDir(startFolder + "/bench_endingwrites-XXXXXX"));
    QVERIFY(folder->isValid());
    QVERIFY(QDir::setCurrent(folder->path()));

    QByteArray log;
    for (int i = 0; i < 500; ++i)
        log += longestRecord();
    const QStringList files = logFiles();
    for (const QString& file : files) {
        const QString path = folder->path() + "/Communication_Logs/" + file;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(log), qint64(log.size()));
    }
    storage.reset(new ESStorageDeviceController);
    storage->setDevicePath(folder->path());
    loggingSetup.reset(new CommsLoggingSetup(nullptr, QStringLiteral("CommunicationsLoggingSetup")));
    CommunicationsLogging::createInstance(loggingSetup.get(), storage.get(), true);
    QVERIFY(CommunicationsLogging::instance());
    qInfo("Communication logs: %d files of %lld bytes (the bound of one: %lld)", int(files.size()),
          qint64(log.size()), BufferedRecorder::largestFileTakenOver(500));

    ESDataClass* data = ESDataClass::instance();
    for (SerializableClass* root : {static_cast<SerializableClass*>(data->getSetup()),
                                    static_cast<SerializableClass*>(data->getLocalSetup())}) {
        QList<SerializableClass*> tree = root->findChildren<SerializableClass*>();
        tree.prepend(root);
        for (SerializableClass* setup : qAsConst(tree)) {
            if (setup->serializableChildren().isEmpty() && !setup->getFileName().isEmpty())
                setupFiles << setup;
        }
    }
    // The first save of each is made now, once.
    for (SerializableClass* setup : qAsConst(setupFiles))
        CoalescedSetupWriter::instance()->save(setup);
    qint64 bytes = 0;
    for (SerializableClass* setup : qAsConst(setupFiles))
        bytes += QFileInfo(setup->filePath()).size();
    qInfo("Setups: %d files, %lld bytes together", setupFiles.size(), bytes);
}

void BenchEndingWrites::cleanupTestCase()
{
    delete CommunicationsLogging::instance();
    QDir::setCurrent(startFolder);
    folder->keepIfFailed();
}

void BenchEndingWrites::holdBackEverySetup()
{
    CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
    for (SerializableClass* setup : qAsConst(setupFiles)) {
        writer->save(setup);
        writer->save(setup);
    }
}

qint64 BenchEndingWrites::longestOfRuns(const std::function<void()>& prepare, const std::function<void()>& write)
{
    qint64 longest = 0;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        write();
        longest = qMax(longest, timer.elapsed());
    }
    return longest;
}

void BenchEndingWrites::largestCommunicationLogs()
{
    CommunicationsLogging* logging = CommunicationsLogging::instance();
    const qint64 longest = longestOfRuns([] {}, [logging] {
        QVERIFY(QMetaObject::invokeMethod(logging, "flushLogsToFiles", Qt::DirectConnection));
    });
    qInfo("CommunicationsLogging::flushLogsToFiles, the largest logs: longest %lld ms of %d runs", longest, runs);
}

void BenchEndingWrites::everySetupHeldBack()
{
    const qint64 longest = longestOfRuns([this] { holdBackEverySetup(); },
                                         [] { CoalescedSetupWriter::instance()->flush(); });
    qInfo("CoalescedSetupWriter::flush, every setup held back: longest %lld ms of %d runs", longest, runs);
}

void BenchEndingWrites::bothAsTheEndingHasThem()
{
    const qint64 longest = longestOfRuns([this] { holdBackEverySetup(); }, [] { ProgramEnding::writeHeldBack(); });
    qInfo("ProgramEnding::writeHeldBack, both: longest %lld ms of %d runs", longest, runs);
}

QTEST_MAIN(BenchEndingWrites)
#include "bench_endingwrites.moc"
