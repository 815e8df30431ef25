#include <QtTest>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/types.h>

#include "FileSizeLimit.h"
#include "KeptTemporaryDir.h"
#include "core/WholeFileSave.h"

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

} // namespace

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

private:
    KeptTemporaryDir dir;
};

void TestWholeFileSave::replacesTheFile()
{
    const QString path = dir.filePath("CU_DisplaySetup.txt");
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
    KeptTemporaryDir folder;
    const QString path = folder.filePath("JB_OptionsSetup.txt");
    const QByteArray old(215, 'o');
    QVERIFY(writeFile(path, old));

    WholeFileSave::Outcome outcome;
    QString problem;
    {
        FileSizeLimit full{rlim_t(room)};
        QVERIFY(full.isActive());
        outcome = WholeFileSave::save(path, QByteArray(size, 'n'), RegularFile::Links::Refused, &problem, sync);
    }
    QCOMPARE(outcome, WholeFileSave::Outcome::WriteFailed);
    QCOMPARE(problem, QString("File too large"));
    QCOMPARE(contentOf(path), old);
    // No temporary file is left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"JB_OptionsSetup.txt"});

    // With room again the same save goes through.
    QCOMPARE(WholeFileSave::save(path, QByteArray(size, 'n'), RegularFile::Links::Refused, nullptr, sync),
             WholeFileSave::Outcome::Saved);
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
    if (!dangling)
        QVERIFY(writeFile(target, "kept"));
    QVERIFY(QFile::link(target, path));

    QString problem;
    const WholeFileSave::Outcome outcome =
        WholeFileSave::save(path, "written", refused ? RegularFile::Links::Refused : RegularFile::Links::Followed, &problem);
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    if (refused) {
        QCOMPARE(outcome, WholeFileSave::Outcome::SymbolicLink);
        QCOMPARE(problem, QString("a symbolic link"));
        QCOMPARE(QFileInfo::exists(target), !dangling);
        if (!dangling)
            QCOMPARE(contentOf(target), QByteArray("kept"));
    } else {
        QCOMPARE(outcome, WholeFileSave::Outcome::Saved);
        QCOMPARE(contentOf(target), QByteArray("written"));
    }
}

// Neither waits on the FIFO nor takes its name; a folder fails the open.
void TestWholeFileSave::neitherFifoNorFolderIsReplaced()
{
    const QString fifo = dir.filePath("Info.txt");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QString problem;
    QCOMPARE(WholeFileSave::save(fifo, "entry", RegularFile::Links::Refused, &problem), WholeFileSave::Outcome::NotRegular);
    QCOMPARE(problem, QString("not a regular file"));
    QVERIFY(RegularFile::isSpecial(fifo));

    const QString folder = dir.filePath("Serial_Number.txt");
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(WholeFileSave::save(folder, "entry", RegularFile::Links::Refused), WholeFileSave::Outcome::OpenFailed);
    QVERIFY(QFileInfo(folder).isDir());
}

QTEST_GUILESS_MAIN(TestWholeFileSave)
#include "tst_wholefilesave.moc"
