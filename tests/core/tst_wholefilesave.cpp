/*
 * Runs WholeFileSave against real files in temporary folders and checks, after each call, the
 * outcome, the bytes under the file's name and, in several tests, what else lies in the folder. A
 * failed write is provoked by a file size limit that holds for one scope, and the order of the
 * system calls is read back from a recorder made just before the call. Tests that use the shared
 * member folder keep to file names of their own or clear what an earlier row left there. Those
 * that compare a whole listing work in a folder that holds nothing else.
 */
#include <QtTest>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/types.h>

#include "FileSizeLimit.h"
#include "KeptTemporaryDir.h"
#include "RecordedFileSteps.h"
#include "core/WholeFileSave.h"

namespace {

// An unreadable file and an empty one both give an empty array, so a comparison shows that the
// file is there only where the expected content is not empty.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QFile buffers, so a full count from write() only says that the buffer took the bytes; the flush
// brings out an error of the system. The file is closed on return, before the code under test
// opens it.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

} // namespace

// Test data columns travel in a QVariant, which has to know the enum. The macro must stand at
// global scope and before the first column of this type.
Q_DECLARE_METATYPE(WholeFileSave::Sync)

// A file replaced whole or not at all: on a file system that takes only part of the new content, on one
// that takes none of it, and in place of a link, a FIFO or a folder.
class TestWholeFileSave : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheFile();
    void fullFileSystemKeepsTheLastContent_data();
    void fullFileSystemKeepsTheLastContent();
    void symbolicLink_data();
    void symbolicLink();
    void neitherFifoNorFolderIsReplaced();
    void stepsOfEachWay_data();
    void stepsOfEachWay();
    void keepsThePermissions_data();
    void keepsThePermissions();
    void nothingBesideIsInTheWay_data();
    void nothingBesideIsInTheWay();

private:
    // One folder for the whole test object: what one test function or row leaves in it is still
    // there for the next.
    KeptTemporaryDir dir;
};

void TestWholeFileSave::replacesTheFile()
{
    const QString path = dir.filePath("CU_DisplaySetup.txt");
    // The old content is longer than the 11 bytes that replace it, so a write over it without
    // truncation would show as a tail of 'o'.
    QVERIFY(writeFile(path, QByteArray(300, 'o')));
    QString problem;
    QCOMPARE(WholeFileSave::save(path, "Name=Bridge", RegularFile::Links::Refused, &problem), WholeFileSave::Outcome::Saved);
    QCOMPARE(contentOf(path), QByteArray("Name=Bridge"));
    QCOMPARE(problem, QString());

    // Nothing at all is content too; a missing file is made.
    QCOMPARE(WholeFileSave::save(path, QByteArray(), RegularFile::Links::Refused), WholeFileSave::Outcome::Saved);
    QCOMPARE(QFileInfo(path).size(), 0);
    const QString fresh = dir.filePath("fresh.txt");
    QCOMPARE(WholeFileSave::save(fresh, "new", RegularFile::Links::Refused), WholeFileSave::Outcome::Saved);
    QCOMPARE(contentOf(fresh), QByteArray("new"));
}

// The column room is the limit in bytes and size is the length of the new content. The old content
// has 215 bytes in each row, so in the short rows old and new differ in their letters only, not in
// their length.
void TestWholeFileSave::fullFileSystemKeepsTheLastContent_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("size");
    QTest::addColumn<WholeFileSave::Sync>("sync");
    const auto toDisk = WholeFileSave::Sync::ToDisk;
    const auto bySystem = WholeFileSave::Sync::ByTheSystem;
    // Short content stays in a buffered file's buffer until the commit; long content goes past it.
    QTest::newRow("no room at all") << 0 << 215 << toDisk;
    QTest::newRow("room for part of it") << 100 << 215 << toDisk;
    // Under a limit of 214 bytes only the last of the 215 fails to fit, the smallest shortfall
    // there can be.
    QTest::newRow("room for all but the last byte") << 214 << 215 << toDisk;
    QTest::newRow("long content, cut beyond the buffer") << 40000 << 100000 << toDisk;
    // Left to the system's write-back, as the communication logs are.
    QTest::newRow("not synced, no room at all") << 0 << 215 << bySystem;
    QTest::newRow("not synced, room for all but the last byte") << 214 << 215 << bySystem;
    QTest::newRow("not synced, long content") << 40000 << 100000 << bySystem;
}

void TestWholeFileSave::fullFileSystemKeepsTheLastContent()
{
    QFETCH(int, room);
    QFETCH(int, size);
    QFETCH(WholeFileSave::Sync, sync);
    // A folder of the row's own, so that its listing can be compared whole.
    KeptTemporaryDir folder;
    const QString path = folder.filePath("JB_OptionsSetup.txt");
    // Written before the limit is set, since its 215 bytes would themselves exceed the smaller
    // ones.
    const QByteArray old(215, 'o');
    QVERIFY(writeFile(path, old));

    WholeFileSave::Outcome outcome;
    QString problem;
    {
        // The limit holds until the closing brace. The outcome is kept in a variable declared
        // outside, so that the comparisons and the second save run with the limit lifted.
        FileSizeLimit full{rlim_t(room)};
        QVERIFY(full.isActive());
        outcome = WholeFileSave::save(path, QByteArray(size, 'n'), RegularFile::Links::Refused, &problem, sync);
    }
    QCOMPARE(outcome, WholeFileSave::Outcome::WriteFailed);
    // The system's text for a file grown beyond the limit; it depends on messages that are not
    // translated.
    QCOMPARE(problem, QString("File too large"));
    QCOMPARE(contentOf(path), old);
    // No temporary file is left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"JB_OptionsSetup.txt"});

    // With room again the same save goes through.
    QCOMPARE(WholeFileSave::save(path, QByteArray(size, 'n'), RegularFile::Links::Refused, nullptr, sync),
             WholeFileSave::Outcome::Saved);
    // Nothing the failed attempt did may hinder the second one: the file now holds the new content
    // in full, up to 100000 bytes.
    QCOMPARE(contentOf(path), QByteArray(size, 'n'));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"JB_OptionsSetup.txt"});
}

void TestWholeFileSave::symbolicLink_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("dangling");
    QTest::newRow("refused") << true << false;
    QTest::newRow("refused, leading nowhere") << true << true;
    // The system's own files (the network configuration) may be kept behind a link.
    QTest::newRow("followed") << false << false;
}

void TestWholeFileSave::symbolicLink()
{
    QFETCH(bool, refused);
    QFETCH(bool, dangling);
    KeptTemporaryDir folder;
    const QString target = folder.filePath("elsewhere.txt");
    const QString path = folder.filePath("Current_Ordinal_Number");
    // A dangling link needs only that the target is never made; creating the link succeeds all the
    // same.
    if (!dangling)
        QVERIFY(writeFile(target, "kept"));
    QVERIFY(QFile::link(target, path));

    QString problem;
    const WholeFileSave::Outcome outcome =
        WholeFileSave::save(path, "written", refused ? RegularFile::Links::Refused : RegularFile::Links::Followed, &problem);
    // Holds for each row: a rename onto the link's own name would have put a regular file in its
    // place, and the link target would read empty.
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    if (refused) {
        QCOMPARE(outcome, WholeFileSave::Outcome::SymbolicLink);
        QCOMPARE(problem, QString("a symbolic link"));
        // For the dangling row this expects no target: opening the link for writing could have
        // created the file it leads to.
        QCOMPARE(QFileInfo::exists(target), !dangling);
        if (!dangling)
            QCOMPARE(contentOf(target), QByteArray("kept"));
    } else {
        QCOMPARE(outcome, WholeFileSave::Outcome::Saved);
        // When the link is followed, the new content arrives in the file it leads to, while the
        // link checked above stays a link.
        QCOMPARE(contentOf(target), QByteArray("written"));
    }
}

// Neither waits on the FIFO nor takes its name; a folder fails the open.
void TestWholeFileSave::neitherFifoNorFolderIsReplaced()
{
    const QString fifo = dir.filePath("Info.txt");
    // mkfifo fails on a name already taken, so no other test may use this one in the shared
    // folder. Nobody opens the FIFO for reading, so a plain blocking open for writing would hang
    // the test.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QString problem;
    QCOMPARE(WholeFileSave::save(fifo, "entry", RegularFile::Links::Refused, &problem), WholeFileSave::Outcome::NotRegular);
    QCOMPARE(problem, QString("not a regular file"));
    QVERIFY(RegularFile::isSpecial(fifo));

    const QString folder = dir.filePath("Serial_Number.txt");
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(WholeFileSave::save(folder, "entry", RegularFile::Links::Refused, &problem), WholeFileSave::Outcome::OpenFailed);
    // The variable still held the FIFO's text, so this also shows that a later failure replaces an
    // earlier one.
    QCOMPARE(problem, QString("Is a directory"));
    QVERIFY(QFileInfo(folder).isDir());
}

namespace {
// Each value picks a branch of the switch in stepsOfEachWay(); the two saves share one and differ
// only in the sync argument.
enum class Way { SaveToDisk, SaveBySystem, PutInPlace, Copy, Move };
}
Q_DECLARE_METATYPE(Way)

void TestWholeFileSave::stepsOfEachWay_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("renameKeepsData");
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<QStringList>("steps");

    // On vfat the new name reaches the disk only with the file's own metadata: the sync after the rename.
    const QStringList synced = {"make a.txt~", "write a.txt~", "sync a.txt~", "rename a.txt~ a.txt", "sync a.txt",
                                "sync folder ways"};
    // Inserting at index 1 puts the mode step between make and write: the temporary file has the
    // permissions of the file it replaces before it holds any content.
    QStringList over = synced;
    over.insert(1, "mode a.txt~ 640");
    QTest::newRow("saved, a new file") << Way::SaveToDisk << false << false << synced;
    QTest::newRow("saved over a file") << Way::SaveToDisk << false << true << over;
    // A save to disk expects all seven steps even where the file system orders data before
    // renames; that property matters only to the saves left to the system.
    QTest::newRow("saved, on ext4 too") << Way::SaveToDisk << true << true << over;
    QTest::newRow("left to the system, where renames may come first")
        << Way::SaveBySystem << false << true << over;
    // Of the seven steps the three syncs fall away, which leaves make, mode, write and rename.
    QTest::newRow("left to the system on ext4")
        << Way::SaveBySystem << true << true << QStringList({"make a.txt~", "mode a.txt~ 640", "write a.txt~", "rename a.txt~ a.txt"});
    // The fetched file itself takes the name, so nothing is made or written; it still gets the
    // mode of the file it replaces, ahead of its sync.
    QTest::newRow("put in place") << Way::PutInPlace << false << true
                                  << QStringList({"mode fetched 640", "sync fetched", "rename fetched a.txt", "sync a.txt",
                                                  "sync folder ways"});
    // In this row and the next a.txt does not exist beforehand, so there is no mode to carry over.
    QTest::newRow("copied") << Way::Copy << false << false
                            << QStringList({"make a.txt~", "write a.txt~", "sync a.txt~", "move a.txt~ a.txt",
                                            "sync a.txt", "sync folder ways"});
    // No sync is expected before the name is taken, only the two after it.
    QTest::newRow("moved") << Way::Move << false << false
                           << QStringList({"move fetched a.txt", "sync a.txt", "sync folder ways"});
}

// Each way's system calls in their order: the content synced before it takes the name, and the file under its
// new name and its folder after, unless the file system keeps the order itself.
void TestWholeFileSave::stepsOfEachWay()
{
    QFETCH(Way, way);
    QFETCH(bool, renameKeepsData);
    QFETCH(bool, replacing);
    QFETCH(QStringList, steps);

    const QString folder = dir.filePath("ways");
    // Rows share the folder, and an a.txt from the row before would turn a new file into a
    // replaced one.
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/a.txt";
    const QString fetched = folder + "/fetched";
    QVERIFY(writeFile(fetched, "fetched"));
    if (replacing) {
        QVERIFY(writeFile(path, "old"));
        // Read and write for the owner plus read for the group is 0640, the "640" in the expected
        // steps.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    }
    // Constructed after the set-up, right before the call whose steps are compared.
    RecordedFileSteps recorded(renameKeepsData);
    QString problem;
    bool done = false;
    switch (way) {
    case Way::SaveToDisk:
    case Way::SaveBySystem:
        done = WholeFileSave::save(path, "fetched", RegularFile::Links::Refused, &problem,
                                   way == Way::SaveToDisk ? WholeFileSave::Sync::ToDisk : WholeFileSave::Sync::ByTheSystem)
            == WholeFileSave::Outcome::Saved;
        break;
    case Way::PutInPlace:
        done = WholeFileSave::putInPlace(fetched, path, &problem);
        break;
    case Way::Copy: {
        QFile source(fetched);
        QVERIFY(source.open(QIODevice::ReadOnly));
        done = WholeFileSave::copy(source, path, &problem);
        break;
    }
    case Way::Move:
        done = WholeFileSave::move(fetched, path, false, &problem);
        break;
    }
    QVERIFY2(done, qPrintable(problem));
    QCOMPARE(recorded.steps(), steps);
    QCOMPARE(contentOf(path), QByteArray("fetched"));
    // Putting in place and moving use up the fetched file, which leaves a.txt alone; the other
    // ways leave both. A temporary file left behind would raise the count.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), way == Way::PutInPlace || way == Way::Move ? 1 : 2);
}

void TestWholeFileSave::keepsThePermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("toDisk");

    QTest::newRow("rw-------, synced") << 0600 << true;
    QTest::newRow("rw-------, left to the system") << 0600 << false;
    QTest::newRow("rw-r-----") << 0640 << true;
    // A file its owner may not write can still be replaced, since a rename needs write permission
    // on the folder and not on the file.
    QTest::newRow("r--r--r--") << 0444 << false;
}

// A replaced file keeps the permissions of the file it replaces: a log kept from others stays so.
void TestWholeFileSave::keepsThePermissions()
{
    QFETCH(int, mode);
    QFETCH(bool, toDisk);

    const QString path = dir.filePath("NMEA_UDP.txt");
    // The rows share one name, and a read-only file left by another row could bar the write below.
    // The result is ignored because there may be nothing to remove.
    QFile::remove(path);
    QVERIFY(writeFile(path, "old"));
    // Set explicitly, because the mode a new file gets depends on the process's umask.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    QCOMPARE(WholeFileSave::save(path, "new", RegularFile::Links::Refused, nullptr,
                                 toDisk ? WholeFileSave::Sync::ToDisk : WholeFileSave::Sync::ByTheSystem),
             WholeFileSave::Outcome::Saved);
    QCOMPARE(contentOf(path), QByteArray("new"));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
    QCOMPARE(int(status.st_mode & 07777), mode);
}

void TestWholeFileSave::nothingBesideIsInTheWay_data()
{
    QTest::addColumn<QString>("beside");

    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a file") << "file";
}

// Whatever lies beside the file under the names a save once used stays as it is and keeps no save from
// replacing the file: each save writes through a temporary file made new for it.
void TestWholeFileSave::nothingBesideIsInTheWay()
{
    QFETCH(QString, beside);

    // Both kinds of sync run within one row, so the folder is rebuilt on each pass.
    for (const WholeFileSave::Sync sync : {WholeFileSave::Sync::ToDisk, WholeFileSave::Sync::ByTheSystem}) {
        const QString folder = dir.filePath("beside");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/NMEA_UDP.txt";
        QVERIFY(writeFile(path, "old"));
        for (const QString& name : {path + ".new", path + ".tmp"}) {
            // The inner folder keeps the outer one from being empty, so it could be neither
            // removed by a plain rmdir nor replaced by a rename.
            if (beside == "folder")
                QVERIFY(QDir().mkpath(name + "/inside"));
            else if (beside == "fifo")
                QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0644), 0);
            else
                QVERIFY(writeFile(name, "kept"));
        }
        QString problem;
        QCOMPARE(WholeFileSave::save(path, "new", RegularFile::Links::Refused, &problem, sync), WholeFileSave::Outcome::Saved);
        QCOMPARE(problem, QString());
        QCOMPARE(contentOf(path), QByteArray("new"));
        // QDir::System is needed for the FIFOs to be listed. A temporary file left over would
        // appear as a fourth entry.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({"NMEA_UDP.txt", "NMEA_UDP.txt.new", "NMEA_UDP.txt.tmp"}));
        if (beside == "file")
            QCOMPARE(contentOf(path + ".new"), QByteArray("kept"));
    }
}

// The test class is declared in this source file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestWholeFileSave)
#include "tst_wholefilesave.moc"
