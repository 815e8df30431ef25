/*
 * Exercises RegularFile against real entries in a fresh temporary folder: FIFOs, links, folders, a
 * missing name and plain files. Tables feed two of the tests: a row names the kind of entry or the
 * state to build, and the test builds it before it opens the file. The checks compare the returned
 * Opening value and the problem text, then look at the disk through a separate QFile or the bare
 * descriptor. No folder is shared, so the tests do not depend on each other's order.
 */
#include <QtTest>

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "KeptTemporaryDir.h"
#include "core/RegularFile.h"

// Qt Test runs the private slots in the order declared; a slot ending in _data is not a test
// itself but supplies the rows for the slot of the same name.
class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void opensRegularFilesAsQFileWould();
    void reportsAMissingFile();
    void keepsItsName_data();
    void keepsItsName();
    void destructionCloses();
};

void TestRegularFile::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("linksRefused");
    QTest::addColumn<int>("opening");
    // The Opening values are held as int, a type the table's columns and QCOMPARE take as it is;
    // the test casts the result of open the same way.
    const int notRegular = int(RegularFile::Opening::NotRegular);
    const int link = int(RegularFile::Opening::SymbolicLink);
    QTest::newRow("FIFO read") << "fifo" << int(QIODevice::ReadOnly) << false << notRegular;
    QTest::newRow("FIFO write") << "fifo" << int(QIODevice::WriteOnly) << false << notRegular;
    QTest::newRow("FIFO append") << "fifo" << int(QIODevice::WriteOnly | QIODevice::Append) << false << notRegular;
    QTest::newRow("FIFO read and write") << "fifo" << int(QIODevice::ReadWrite) << false << notRegular;
    // The device rows use a symbolic link to /dev/null. With links followed, the device behind it
    // decides and the answer is NotRegular; the last row refuses links, and the same entry then
    // gives SymbolicLink.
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
    KeptTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CU_LocalSetup.txt"));
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    } else if (kind == QLatin1String("link")) {
        // The target gets content first, so that an open which followed the link and truncated the
        // file would show at the end of the test.
        QFile target(outside);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("outside");
        target.close();
        QVERIFY(QFile::link(outside, path));
    } else {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("CU_LocalSetup.txt")));
    }

    RegularFile file(path);
    QString problem;
    const RegularFile::Links links = linksRefused ? RegularFile::Links::Refused : RegularFile::Links::Followed;
    QCOMPARE(int(file.open(QIODevice::OpenMode(mode), links, &problem)), opening);
    // The expected text follows from the expected result: SymbolicLink goes with "a symbolic
    // link", and the table's other value, NotRegular, with "not a regular file".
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

// One object is opened again and again on the same path, and each step relies on the content the
// step before left there, so the order of the blocks matters.
void TestRegularFile::opensRegularFilesAsQFileWould()
{
    KeptTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    // Nothing exists at the path yet: a free name does not count as special.
    QVERIFY(!RegularFile::isSpecial(path));
    const RegularFile::Opening opened = RegularFile::Opening::Opened;

    RegularFile file(path);
    QCOMPARE(file.open(QIODevice::WriteOnly | QIODevice::Text), opened);
    file.device().write("first line\nsecond line\n");
    file.close();
    QCOMPARE(file.fileName(), path);

    QCOMPARE(file.open(QIODevice::WriteOnly | QIODevice::Append), opened);
    file.device().write("third line\n");
    file.close();

    QCOMPARE(file.open(QIODevice::ReadOnly, RegularFile::Links::Refused), opened);
    // 11 + 12 + 11 bytes, newlines included: the append kept the first two lines, and Text mode
    // added no carriage returns.
    QCOMPARE(file.device().size(), qint64(34));
    QCOMPARE(file.device().readLine(), QByteArray("first line\n"));
    QCOMPARE(file.device().readAll(), QByteArray("second line\nthird line\n"));
    file.close();

    // Writing without appending starts the file again, as QFile does; writing and reading keeps it.
    QCOMPARE(file.open(QIODevice::ReadWrite), opened);
    QCOMPARE(file.device().readAll(), QByteArray("first line\nsecond line\nthird line\n"));
    file.close();
    QCOMPARE(file.open(QIODevice::WriteOnly), opened);
    // Shorter than the 34 bytes before it, so anything left of the old content would show in the
    // check below.
    file.device().write("new");
    file.close();
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("new"));

    // A new file only where there is none.
    RegularFile fresh(path);
    QString problem;
    QCOMPARE(fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly, RegularFile::Links::Followed, &problem),
             RegularFile::Opening::Failed);
    QCOMPARE(problem, QStringLiteral("File exists"));
}

void TestRegularFile::reportsAMissingFile()
{
    KeptTemporaryDir dir;
    RegularFile file(dir.filePath(QStringLiteral("missing.txt")));
    QString problem;
    QCOMPARE(file.open(QIODevice::ReadOnly, RegularFile::Links::Followed, &problem), RegularFile::Opening::Failed);
    QCOMPARE(problem, QStringLiteral("No such file or directory"));
    // The device can still be asked after a failed open, and the attempt created no file.
    QVERIFY(!file.device().exists());
}

void TestRegularFile::keepsItsName_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("open") << "open";
    QTest::newRow("closed") << "closed";
    QTest::newRow("closed as a QFile") << "closed as a QFile";
    QTest::newRow("refused") << "refused";
    QTest::newRow("missing") << "missing";
}

// Qt forgets the name of a file handed to it open: whatever happened to the file, it is still known by its
// name and opens again by it.
void TestRegularFile::keepsItsName()
{
    QFETCH(QString, state);
    KeptTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sim_data.txt"));
    // A failing check in here leaves only the lambda; the test is marked failed but its body runs
    // on. The local QFile closes on return, so the 7 bytes are on disk before the next open.
    const auto writeContent = [&path] {
        QFile plain(path);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        QCOMPARE(plain.write("content"), qint64(7));
    };
    const RegularFile::Opening opened = RegularFile::Opening::Opened;

    RegularFile file(path);
    if (state == QLatin1String("refused")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        QCOMPARE(file.open(QIODevice::ReadOnly), RegularFile::Opening::NotRegular);
        // The FIFO makes way for a regular file of the same name, which the same object must then
        // open.
        QVERIFY(QFile::remove(path));
        writeContent();
    } else if (state == QLatin1String("missing")) {
        QCOMPARE(file.open(QIODevice::ReadOnly), RegularFile::Opening::Failed);
        writeContent();
    } else {
        writeContent();
        QCOMPARE(file.open(QIODevice::ReadOnly), opened);
        // The state "open" matches neither branch and leaves the file open.
        if (state == QLatin1String("closed"))
            file.close();
        else if (state == QLatin1String("closed as a QFile"))
            file.device().close();
    }
    QCOMPARE(file.fileName(), path);
    // Closing through device() bypasses RegularFile::close, yet isOpen must report it too.
    QCOMPARE(file.isOpen(), state == QLatin1String("open"));
    // In every state but "open" this closes a file that is not open, which must do no harm to the
    // name.
    file.close();
    // Closed, the file stands for the file by its name.
    QCOMPARE(file.device().fileName(), path);
    QCOMPARE(file.device().size(), qint64(7));

    QCOMPARE(file.open(QIODevice::ReadOnly), opened);
    QCOMPARE(file.fileName(), path);
    QCOMPARE(file.device().readAll(), QByteArray("content"));
}

// What was written and not yet flushed reaches the file, and the descriptor is given back.
void TestRegularFile::destructionCloses()
{
    KeptTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EchoData_ch1.bin"));
    int descriptor = -1;
    {
        RegularFile file(path);
        QCOMPARE(file.open(QIODevice::WriteOnly | QIODevice::Append), RegularFile::Opening::Opened);
        // Kept as a bare number, since the object is gone when the descriptor is checked.
        descriptor = file.device().handle();
        QVERIFY(descriptor >= 0);
        QCOMPARE(file.device().write("record"), qint64(6));
        // Size 0 shows that the record still sits in the buffer, so finding it later proves that
        // destruction flushed it.
        QCOMPARE(QFileInfo(path).size(), qint64(0));
    }
    errno = 0;
    // This has to come before the next open, which could be given the same descriptor number and
    // make the call succeed.
    QCOMPARE(::fcntl(descriptor, F_GETFD), -1);
    QCOMPARE(errno, EBADF);
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("record"));
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
