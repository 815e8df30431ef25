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
    QTest::newRow("FIFO read") << "fifo" << int(QIODevice::ReadOnly);
    QTest::newRow("FIFO write") << "fifo" << int(QIODevice::WriteOnly);
    QTest::newRow("FIFO append") << "fifo" << int(QIODevice::WriteOnly | QIODevice::Append);
    QTest::newRow("link to a device, read") << "device" << int(QIODevice::ReadOnly);
    QTest::newRow("link to a device, write") << "device" << int(QIODevice::WriteOnly);
    QTest::newRow("folder") << "folder" << int(QIODevice::ReadOnly);
}

void TestRegularFile::refusesWhatIsNotARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CU_LocalSetup.txt"));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    else
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("CU_LocalSetup.txt")));

    QVERIFY(RegularFile::isSpecial(path));
    QFile file(path);
    QString problem;
    // Neither end of the FIFO is open elsewhere: an ordinary open would wait here for ever.
    QVERIFY(!RegularFile::open(file, QIODevice::OpenMode(mode), &problem));
    QCOMPARE(problem, QStringLiteral("not a regular file"));
    QVERIFY(!file.isOpen());
}

void TestRegularFile::opensRegularFilesAsQFileWould()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    QVERIFY(!RegularFile::isSpecial(path));

    QFile created(path);
    QVERIFY(RegularFile::open(created, QIODevice::WriteOnly | QIODevice::Text));
    QCOMPARE(created.fileName(), path);
    created.write("first line\nsecond line\n");
    created.close();

    QFile appended(path);
    QVERIFY(RegularFile::open(appended, QIODevice::WriteOnly | QIODevice::Append));
    appended.write("third line\n");
    appended.close();

    QFile read(path);
    QVERIFY(RegularFile::open(read, QIODevice::ReadOnly));
    QCOMPARE(read.size(), qint64(34));
    QCOMPARE(read.readLine(), QByteArray("first line\n"));
    QCOMPARE(read.readAll(), QByteArray("second line\nthird line\n"));
    read.close();

    // Writing without appending starts the file again, as QFile does.
    QFile rewritten(path);
    QVERIFY(RegularFile::open(rewritten, QIODevice::WriteOnly));
    rewritten.write("new");
    rewritten.close();
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("new"));
}

void TestRegularFile::reportsAMissingFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("missing.txt")));
    QString problem;
    QVERIFY(!RegularFile::open(file, QIODevice::ReadOnly, &problem));
    QCOMPARE(problem, QStringLiteral("No such file or directory"));
    QVERIFY(!file.exists());
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
