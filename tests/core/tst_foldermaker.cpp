#include <QtTest>

#include <QDir>
#include <QFile>

#include "KeptTemporaryDir.h"
#include "ReadOnlyMount.h"
#include "core/FolderMaker.h"
#include "core/WholeFileSave.h"

// Folders made with their parents, and the system's reason when one cannot be: given by the maker, and by a
// file written later into the folder that is still missing, instead of "No such file or directory". The test
// runs in a private mount namespace (tests/run_in_mountns.sh), where it mounts a read-only folder of its own.
class TestFolderMaker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void makesTheFolder_data();
    void makesTheFolder();
    void cleanupTestCase();
    void laterFileFailureGivesTheFolderReason();
    void reasonGoesOnceTheFolderIsMade();
    void reasonGoesOnceTheFolderAboveIsMade_data();
    void reasonGoesOnceTheFolderAboveIsMade();

private:
    KeptTemporaryDir dir;
    QString base;
};

void TestFolderMaker::init()
{
    base = dir.filePath(QTest::currentTestFunction() + QString(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(QDir().mkpath(base));
    QFile file(base + "/file");
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestFolderMaker::makesTheFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("isFolder");

    QTest::newRow("with its parents") << "a/b/c" << "" << true;
    QTest::newRow("already there") << "." << "" << true;
    QTest::newRow("given with a slash at its end") << "d/e/" << "" << true;
    QTest::newRow("a file in its place") << "file" << "Not a directory" << false;
    QTest::newRow("a file in a parent's place") << "file/f" << "Not a directory" << false;
}

void TestFolderMaker::makesTheFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QFETCH(bool, isFolder);
    QCOMPARE(FolderMaker::make(base + '/' + folder), reason);
    QCOMPARE(QFileInfo(base + '/' + folder).isDir(), isFolder);
    // A relative path is taken from the working folder.
    QVERIFY(QDir::setCurrent(base));
    QCOMPARE(FolderMaker::make(folder), reason);
    QVERIFY(QDir::setCurrent(dir.path()));
}

void TestFolderMaker::cleanupTestCase()
{
    // The folder goes with the test: its read-only mount first.
    unmountReadOnly(dir.filePath("laterFileFailureGivesTheFolderReason"));
}

void TestFolderMaker::laterFileFailureGivesTheFolderReason()
{
    // The working folder on a read-only volume, as the print jobs' folders are made below it.
    const QString mounted = mountReadOnly(base);
    QVERIFY2(mounted.isEmpty(), qPrintable(mounted));

    QCOMPARE(FolderMaker::make(base + "/Tmp_Pdf_Echogram_Files/Ch1"), QString("Read-only file system"));
    QString problem;
    // In the folder asked for, and beside it in the part above that could not be made.
    for (const QString& file : {"/Tmp_Pdf_Echogram_Files/Ch1/print.pdf", "/Tmp_Pdf_Echogram_Files/Newest_File_Number_Ch1"}) {
        QCOMPARE(WholeFileSave::save(base + file, "1", RegularFile::Links::Refused, &problem),
                 WholeFileSave::Outcome::OpenFailed);
        QCOMPARE(problem, QString("Read-only file system"));
    }

    // A file in a folder that nobody tried to make keeps the system's own word.
    QCOMPARE(WholeFileSave::save(base + "/missing/Newest_File_Number_Ch1", "1", RegularFile::Links::Refused, &problem),
             WholeFileSave::Outcome::OpenFailed);
    QVERIFY2(problem.contains("No such file or directory"), qPrintable(problem));
}

void TestFolderMaker::reasonGoesOnceTheFolderIsMade()
{
    QCOMPARE(FolderMaker::make(base + "/file/Ch1"), QString("Not a directory"));
    QVERIFY(QFile::remove(base + "/file"));
    QCOMPARE(FolderMaker::make(base + "/file/Ch1"), QString());
    QVERIFY(QDir(base).rmpath("file/Ch1"));
    // Gone again, and not asked for since: the file's own reason.
    QString problem;
    QCOMPARE(WholeFileSave::save(base + "/file/Ch1/Newest_File_Number_Ch1", "1", RegularFile::Links::Refused, &problem),
             WholeFileSave::Outcome::OpenFailed);
    QVERIFY2(problem.contains("No such file or directory"), qPrintable(problem));
}

void TestFolderMaker::reasonGoesOnceTheFolderAboveIsMade_data()
{
    QTest::addColumn<bool>("byTheMaker");
    QTest::newRow("made by the maker") << true;
    QTest::newRow("made by someone else") << false;
}

// The part that could not be made is there now, the folder asked for below it still missing: a file in it
// is not given the old reason, which no longer holds, but its own.
void TestFolderMaker::reasonGoesOnceTheFolderAboveIsMade()
{
    QFETCH(bool, byTheMaker);
    QCOMPARE(FolderMaker::make(base + "/file/Ch1"), QString("Not a directory"));
    QVERIFY(QFile::remove(base + "/file"));
    if (byTheMaker)
        QCOMPARE(FolderMaker::make(base + "/file"), QString());
    else
        QVERIFY(QDir(base).mkdir("file"));
    QString problem;
    QCOMPARE(WholeFileSave::save(base + "/file/Ch1/Newest_File_Number_Ch1", "1", RegularFile::Links::Refused, &problem),
             WholeFileSave::Outcome::OpenFailed);
    QVERIFY2(problem.contains("No such file or directory"), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestFolderMaker)
#include "tst_foldermaker.moc"
