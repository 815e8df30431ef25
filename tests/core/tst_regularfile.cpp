#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/types.h>

#include "core/RegularFile.h"

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void opensRegularFilesAsQFileWould();
    void reportsAMissingFile();
};

void TestRegularFile::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("linksRefused");
    QTest::addColumn<int>("opening");
    const int notRegular = int(RegularFile::Opening::NotRegular);
    const int link = int(RegularFile::Opening::SymbolicLink);
    QTest::newRow("FIFO read") << "fifo" << int(QIODevice::ReadOnly) << false << notRegular;
    QTest::newRow("FIFO write") << "fifo" << int(QIODevice::WriteOnly) << false << notRegular;
    QTest::newRow("FIFO append") << "fifo" << int(QIODevice::WriteOnly | QIODevice::Append) << false << notRegular;
    QTest::newRow("FIFO read and write") << "fifo" << int(QIODevice::ReadWrite) << false << notRegular;
    QTest::newRow("link to a device, read") << "device" << int(QIODevice::ReadOnly) << false << notRegular;
    QTest::newRow("link to a device, write") << "device" << int(QIODevice::WriteOnly) << false << notRegular;
    QTest::newRow("folder, read") << "folder" << int(QIODevice::ReadOnly) << false << notRegular;
    QTest::newRow("folder, write") << "folder" << int(QIODevice::WriteOnly) << false << notRegular;
    QTest::newRow("link to a file, links refused, read") << "link" << int(QIODevice::ReadOnly) << true << link;
    QTest::newRow("link to a file, links refused, write") << "link" << int(QIODevice::WriteOnly) << true << link;
    QTest::newRow("link to a device, links refused") << "device" << int(QIODevice::ReadOnly) << true << link;
}

// Refused without waiting (neither end of the FIFO is open elsewhere: an ordinary open would wait here for
// ever) and without touching what the name leads to.
void TestRegularFile::refusesWhatIsNotARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(bool, linksRefused);
    QFETCH(int, opening);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CU_LocalSetup.txt"));
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    } else if (kind == QLatin1String("link")) {
        QFile target(outside);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("outside");
        target.close();
        QVERIFY(QFile::link(outside, path));
    } else {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("CU_LocalSetup.txt")));
    }

    QFile file(path);
    QString problem;
    const RegularFile::Links links = linksRefused ? RegularFile::Links::Refused : RegularFile::Links::Followed;
    QCOMPARE(int(RegularFile::open(file, QIODevice::OpenMode(mode), links, &problem)), opening);
    QCOMPARE(problem, opening == int(RegularFile::Opening::SymbolicLink) ? QStringLiteral("a symbolic link")
                                                                        : QStringLiteral("not a regular file"));
    QVERIFY(!file.isOpen());
    QCOMPARE(file.fileName(), path);
    if (kind == QLatin1String("link")) {
        QFile target(outside);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("outside"));
    }
}

// Once closed through RegularFile, the same QFile opens again by its name (Qt forgets the name of a file it
// was handed open).
void TestRegularFile::opensRegularFilesAsQFileWould()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    QVERIFY(!RegularFile::isSpecial(path));
    const RegularFile::Opening opened = RegularFile::Opening::Opened;

    QFile file(path);
    QCOMPARE(RegularFile::open(file, QIODevice::WriteOnly | QIODevice::Text), opened);
    file.write("first line\nsecond line\n");
    RegularFile::close(file);
    QCOMPARE(file.fileName(), path);

    QCOMPARE(RegularFile::open(file, QIODevice::WriteOnly | QIODevice::Append), opened);
    file.write("third line\n");
    RegularFile::close(file);

    QCOMPARE(RegularFile::open(file, QIODevice::ReadOnly, RegularFile::Links::Refused), opened);
    QCOMPARE(file.size(), qint64(34));
    QCOMPARE(file.readLine(), QByteArray("first line\n"));
    QCOMPARE(file.readAll(), QByteArray("second line\nthird line\n"));
    RegularFile::close(file);

    // Writing without appending starts the file again, as QFile does; writing and reading keeps it.
    QCOMPARE(RegularFile::open(file, QIODevice::ReadWrite), opened);
    QCOMPARE(file.readAll(), QByteArray("first line\nsecond line\nthird line\n"));
    RegularFile::close(file);
    QCOMPARE(RegularFile::open(file, QIODevice::WriteOnly), opened);
    file.write("new");
    RegularFile::close(file);
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("new"));

    // A new file only where there is none.
    QFile fresh(path);
    QString problem;
    QCOMPARE(RegularFile::open(fresh, QIODevice::WriteOnly | QIODevice::NewOnly, RegularFile::Links::Followed, &problem),
             RegularFile::Opening::Failed);
    QCOMPARE(problem, QStringLiteral("File exists"));
}

void TestRegularFile::reportsAMissingFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("missing.txt")));
    QString problem;
    QCOMPARE(RegularFile::open(file, QIODevice::ReadOnly, RegularFile::Links::Followed, &problem), RegularFile::Opening::Failed);
    QCOMPARE(problem, QStringLiteral("No such file or directory"));
    QVERIFY(!file.exists());
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
