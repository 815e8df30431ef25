/*
 * Runs a disk check against temporary folders and a fake volume, then compares what is left on
 * disk and what diskFullSig reports. Enough space means the limit for logs plus whatever the raw
 * data still lack of their own allowance. Tests of the check lay out their files first, announce
 * the expected warnings and only then call checkDisk(), which has emitted its signal when it
 * returns. The temporary folder is made anew for each test function and data row.
 */
#include <QtTest>

#include <QSignalSpy>
#include <memory>

#include "KeptTemporaryDir.h"
#include "LoggingFixtures.h"
#include "logging/DiskSpaceChecker.h"

using namespace LoggingFiles;

// The disk check with a volume whose free space grows by what is deleted: when it deletes, what, in which
// order, and what it reports.
class TestDiskSpaceChecker : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void check_data();
    void check();
    void onlyLogFoldersAreEverDeleted();
    void largerNumbersAreNewer();
    void refusesFoldersOtherThanLogs_data();
    void refusesFoldersOtherThanLogs();
    void folderSizeCountsEverything();

private:
    QString logs() const { return dir->path() + "/Logs"; }
    QString raw() const { return dir->path() + "/Raw_Echo_Data"; }
    // A checker set up as the logging device controller sets it up, on the fake volume.
    DiskSpaceChecker* checker(FakeStorageVolume* volume, bool loop);

    std::unique_ptr<KeptTemporaryDir> dir;
    // Owns the checker that checker() returns, so that pointer is good until the next call of
    // checker() or cleanup().
    std::unique_ptr<DiskSpaceChecker> made;
};

namespace {
const QString first = "Log_n00001_utc2016_Mar_07-14_05_09";
const QString second = "Log_n00002_utc2016_Mar_08-14_05_09";
const QString third = "Log_n00003_utc2016_Mar_09-14_05_09";
}

void TestDiskSpaceChecker::init()
{
    dir.reset(new KeptTemporaryDir);
    QVERIFY(dir->isValid());
    // The raw-data folder is not made here: rows with raw data create it with their file, and the
    // others check a path that does not exist.
    QVERIFY(QDir(dir->path()).mkdir("Logs"));
}

void TestDiskSpaceChecker::cleanup()
{
    made.reset();
    dir.reset();
}

DiskSpaceChecker* TestDiskSpaceChecker::checker(FakeStorageVolume* volume, bool loop)
{
    // Without raw data the check needs 20,000,000 + 40,000,000 = 60,000,000 free bytes. With
    // 39,000,000 bytes of raw data it needs 21,000,000, and with 40,000,000 just the 20,000,000
    // for logs.
    made.reset(new DiskSpaceChecker(logs(), loop, 20000000, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    made->setVolume(volume);
    made->setRawDataPath(raw());
    made->setRawDataReservedBytesMax(40000000);
    return made.get();
}

void TestDiskSpaceChecker::check_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<qint64>("rawData"); // -1: no raw-data folder
    QTest::addColumn<QStringList>("folders"); // log folders of 1,000,000 bytes each
    QTest::addColumn<qint64>("available");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("left");
    // The arguments of diskFullSig, in this order. They are independent: a full disk still reports
    // the reserve when the raw data already fill their allowance.
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("reserve");
    QTest::addColumn<QStringList>("warnings");

    const QStringList two{first, second};
    const QString deleted = "Disk check: log folder deleted to make room: %1/Logs/";
    // One byte short of 60,000,000; deleting the oldest folder gives 60,999,999, so the second
    // stays.
    QTest::newRow("no raw data, Loop") << true << qint64(-1) << two << qint64(59999999) << true
                                       << QStringList{second} << false << true << QStringList{deleted + first};
    // Stop mode deletes log folders too while the raw data are below their allowance.
    QTest::newRow("no raw data, Stop") << false << qint64(-1) << two << qint64(59999999) << true
                                       << QStringList{second} << false << true << QStringList{deleted + first};
    // The raw data have their allowance, so 20,000,000 bytes are needed. Stop mode deletes nothing
    // for new logs and reports a full disk; Loop mode, in the next row, deletes one folder and
    // reaches 20,500,000.
    QTest::newRow("raw data fill the allowance, Stop")
        << false << qint64(40000000) << two << qint64(10000000) << true << two << true << true << QStringList();
    QTest::newRow("raw data fill the allowance, Loop")
        << true << qint64(40000000) << two << qint64(19500000) << true << QStringList{second} << false << true
        << QStringList{deleted + first};
    // 21,000,000 are needed: one folder gives 20,500,000, still short, the second gives
    // 21,500,000, so the third survives.
    QTest::newRow("raw data 39,000,000, Stop, short by 1,500,000")
        << false << qint64(39000000) << QStringList{first, second, third} << qint64(19500000) << true
        << QStringList{third} << false << true << QStringList{deleted + first, deleted + second};
    // One folder gives exactly the 21,000,000 needed. Reaching the limit is enough, so the second
    // folder must stay.
    QTest::newRow("raw data 39,000,000, Stop, short by exactly 1,000,000")
        << false << qint64(39000000) << QStringList{first, second, third} << qint64(20000000) << true
        << QStringList{second, third} << false << true << QStringList{deleted + first};
    QTest::newRow("empty log folder, short")
        << true << qint64(-1) << QStringList() << qint64(59999999) << true << QStringList() << true << false
        << QStringList{"Disk check: space short with no log folder left to delete: 59999999 bytes available, "
                       "60000000 needed"};
    // The warning gives the figure after the deletions: 30,000,000 + 2 * 1,000,000 = 32,000,000.
    // The disk counts as full although this exceeds the 20,000,000 for logs alone.
    QTest::newRow("every folder deleted, still short")
        << true << qint64(-1) << two << qint64(30000000) << true << QStringList() << true << false
        << QStringList{deleted + first, deleted + second,
                       "Disk check: space short with no log folder left to delete: 32000000 bytes available, "
                       "60000000 needed"};
    QTest::newRow("enough space") << true << qint64(-1) << two << qint64(60000000) << true << two << false << true
                                  << QStringList();
    // The figure of an invalid volume is not used: despite 1,000,000,000 bytes the disk is
    // reported full, and nothing is deleted.
    QTest::newRow("volume not valid") << true << qint64(-1) << two << qint64(1000000000) << false << two << true
                                      << false << QStringList();
    // 70,000,000 bytes exceed the allowance, so the reserve is reported even without a usable
    // measurement.
    QTest::newRow("volume not valid, raw data over the allowance")
        << true << qint64(70000000) << two << qint64(0) << false << two << true << true << QStringList();
}

void TestDiskSpaceChecker::check()
{
    QFETCH(bool, loop);
    QFETCH(qint64, rawData);
    QFETCH(QStringList, folders);
    QFETCH(qint64, available);
    QFETCH(bool, valid);
    QFETCH(QStringList, left);
    QFETCH(bool, full);
    QFETCH(bool, reserve);
    QFETCH(QStringList, warnings);
    for (const QString& folder : folders)
        QVERIFY(sparseFile(logs() + "/" + folder + "/data.bin", 1000000));
    // The file lies one level down, so it counts only if the size includes subfolders.
    if (rawData >= 0)
        QVERIFY(sparseFile(raw() + "/ch1/raw.bin", rawData));
    FakeStorageVolume* volume = new FakeStorageVolume(logs(), available, valid);
    DiskSpaceChecker* diskCheck = checker(volume, loop);
    QSignalSpy spy(diskCheck, &DiskSpaceChecker::diskFullSig);
    // ignoreMessage() silences the warning and also fails the test if it does not come. arg() is
    // kept from texts without %1, where it would print a warning of its own.
    for (const QString& warning : warnings)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning.contains("%1") ? warning.arg(dir->path()) : warning));
    diskCheck->checkDisk();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), full);
    QCOMPARE(spy.at(0).at(1).toBool(), reserve);
    QCOMPARE(QDir(logs()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), left);
    QCOMPARE(volume->checks.loadAcquire(), 1);
    // The volume that holds the logs folder is measured.
    QCOMPARE(volume->measuredPath, logs());
}

// Each decoy resembles a log folder but misses one condition: it is a link, is hidden, has another
// name, has no digits as its number, or is a plain file. With 1,000 bytes free against 60,000,000
// needed, the check goes through all it may delete, so whatever is left was refused.
void TestDiskSpaceChecker::onlyLogFoldersAreEverDeleted()
{
    KeptTemporaryDir outside;
    QVERIFY(sparseFile(outside.path() + "/precious.bin", 5000000));
    QVERIFY(QFile::link(outside.path(), logs() + "/" + third));
    for (const QString& name : {QString(".Log_n00000_utc_hidden"), QString("Other"), QString("Log_nX_utc")})
        QVERIFY(sparseFile(logs() + "/" + name + "/data.bin", 1000000));
    QVERIFY(sparseFile(logs() + "/Log_n00004_utc_file", 1000000));
    QVERIFY(sparseFile(logs() + "/" + first + "/data.bin", 1000000));

    DiskSpaceChecker* diskCheck = checker(new FakeStorageVolume(logs(), 1000), true);
    QSignalSpy spy(diskCheck, &DiskSpaceChecker::diskFullSig);
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Disk check: log folder deleted to make room: " + logs() + "/" + first));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Disk check: space short with no log folder left"));
    diskCheck->checkDisk();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(QDir(logs()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{".Log_n00000_utc_hidden", "Log_n00003_utc2016_Mar_09-14_05_09", "Log_n00004_utc_file",
                          "Log_nX_utc", "Other"}));
    QVERIFY(QFileInfo(logs() + "/" + third).isSymLink());
    // The target must survive as well as the link: a recursive delete through it would empty the
    // outside folder.
    QCOMPARE(QFileInfo(outside.path() + "/precious.bin").size(), 5000000);
}

// By name Log_n100000 sorts before Log_n99999, as '1' comes before '9', and the newer folder is
// also created first. So neither the name order given to the constructor nor the age on disk picks
// the right one.
void TestDiskSpaceChecker::largerNumbersAreNewer()
{
    const QString older = "Log_n99999_utc2016_Mar_07-14_05_09";
    const QString newer = "Log_n100000_utc2016_Mar_08-14_05_09";
    QVERIFY(sparseFile(logs() + "/" + newer + "/data.bin", 1000000));
    QVERIFY(sparseFile(logs() + "/" + older + "/data.bin", 1000000));
    // One deletion gives 60,500,000 and is enough, so a wrong first choice would leave the older
    // folder standing.
    DiskSpaceChecker* diskCheck = checker(new FakeStorageVolume(logs(), 59500000), true);
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Disk check: log folder deleted to make room: " + logs() + "/" + older));
    diskCheck->checkDisk();
    QCOMPARE(QDir(logs()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{newer});
}

void TestDiskSpaceChecker::refusesFoldersOtherThanLogs_data()
{
    QTest::addColumn<QString>("path");
    // QDir takes an empty path for the working folder and resolves a relative one against it.
    QTest::newRow("empty") << "";
    QTest::newRow("relative") << "Logs";
    QTest::newRow("not the logs folder") << "%1";
    // This path ends in the letters "Logs", so comparing just the end of the text would let it
    // through.
    QTest::newRow("logs folder with a longer name") << "%1/OldLogs";
}

void TestDiskSpaceChecker::refusesFoldersOtherThanLogs()
{
    QFETCH(QString, path);
    if (path.contains("%1"))
        path = path.arg(dir->path());
    // Log folders wherever the path might lead: the working folder, the temporary folder, its "OldLogs".
    for (const QString& folder : {QDir::currentPath() + "/Logs", dir->path(), dir->path() + "/OldLogs"})
        QVERIFY(sparseFile(folder + "/" + first + "/data.bin", 1000000));
    DiskSpaceChecker* diskCheck = checker(new FakeStorageVolume(dir->path(), 1000), true);
    diskCheck->setPath(path);
    QSignalSpy spy(diskCheck, &DiskSpaceChecker::diskFullSig);
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Disk check: nothing is deleted outside an absolute logs folder: " + path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Disk check: space short with no log folder left"));
    diskCheck->checkDisk();
    QCOMPARE(spy.count(), 1);
    // A refused path does not end the check early: the signal still comes and reports a full disk.
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    for (const QString& folder : {QDir::currentPath() + "/Logs", dir->path(), dir->path() + "/OldLogs"})
        QVERIFY2(QFileInfo::exists(folder + "/" + first + "/data.bin"), qPrintable(folder));
    // This folder lies outside the temporary one, so cleanup() does not remove it.
    QVERIFY(QDir(QDir::currentPath() + "/Logs").removeRecursively());
}

// The sizes use separate digits, so a wrong sum shows which file was missed: 4103, for example,
// means the hidden one.
void TestDiskSpaceChecker::folderSizeCountsEverything()
{
    QVERIFY(sparseFile(raw() + "/a.bin", 100));
    QVERIFY(sparseFile(raw() + "/.hidden", 20));
    QVERIFY(sparseFile(raw() + "/ch1/deeper/b.bin", 3));
    QVERIFY(sparseFile(raw() + "/.hiddenfolder/c.bin", 4000));
    // A link to a folder above: followed, it would count forever.
    QVERIFY(QFile::link(dir->path(), raw() + "/ch1/loop"));
    DiskSpaceChecker diskCheck;
    QCOMPARE(diskCheck.getFolderSize(raw()), qlonglong(4123));
    QCOMPARE(diskCheck.getFolderSize(dir->path() + "/absent"), qlonglong(0));
    // An empty path gives 0 and not the size of the working folder.
    QCOMPARE(diskCheck.getFolderSize(QString()), qlonglong(0));
}

QTEST_GUILESS_MAIN(TestDiskSpaceChecker)
#include "tst_diskspacechecker.moc"
