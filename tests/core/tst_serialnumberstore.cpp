/*
 * Drives the store through its public calls and compares what it reports and what lands on disk.
 * Most tests make a temporary folder, put a number file there or leave it out, construct a store
 * on that folder and check the getters and the file bytes. The constructor's second argument
 * chooses whether the store uses the file at all. Expected log messages are registered before the
 * call that causes them, since Qt Test matches only messages that arrive afterwards. Stores built
 * here share nothing but the file, so a second store on the same folder stands for the next run.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "KeptTemporaryDir.h"
#include "RecordedFileSteps.h"
#include "core/SerialNumberStore.h"

// The serial-number store: 99999 means none held; on the board the numbers live in "Serial_Number.txt".

namespace {

// Gives the text "<missing>" when the file can't be opened, so a comparison tells an absent file
// from an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed QVERIFY returns from this helper only; the calling test is marked failed but runs on.
// The file is closed by the destructor, so the text can be read by others once the call returns.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestSerialNumberStore : public QObject
{
    Q_OBJECT
private slots:
    void isSerialNumberSet_data();
    void isSerialNumberSet();
    void displaySerialNumberRules();
    void sharedStoreOfThisBuildUsesNoFile();
    void readsTheFile_data();
    void readsTheFile();
    void missingFileLeavesNumbersUnset();
    void writesTheFileOnChange();
    void numberFileLastsThroughALossOfPower();
    void noFileWithoutFileBacking();
};

void TestSerialNumberStore::isSerialNumberSet_data()
{
    QTest::addColumn<quint32>("number");
    QTest::addColumn<bool>("set");
    // Only 99999 itself counts as unset. Its neighbours 99998 and 100000, zero and the largest
    // 32-bit value are all real numbers, which rules out a test for zero or for a range.
    QTest::newRow("99999") << 99999u << false;
    QTest::newRow("0") << 0u << true;
    QTest::newRow("12345") << 12345u << true;
    QTest::newRow("99998") << 99998u << true;
    QTest::newRow("100000") << 100000u << true;
    QTest::newRow("4294967295") << 4294967295u << true;
}

void TestSerialNumberStore::isSerialNumberSet()
{
    QFETCH(quint32, number);
    QFETCH(bool, set);
    QCOMPARE(SerialNumberStore::isSerialNumberSet(number), set);
}

void TestSerialNumberStore::displaySerialNumberRules()
{
    KeptTemporaryDir dir;
    // The folder is passed with its closing slash, as in the other tests, and the file name
    // follows it directly.
    SerialNumberStore store(dir.path() + "/", false);
    QVERIFY(!store.hasDisplaySerialNumber());
    QCOMPARE(store.displaySerialNumber(), 99999u);
    QVERIFY(!store.hasSecondSerialNumber());
    QCOMPARE(store.secondSerialNumber(), 99999u);

    // Setting 99999 is ignored rather than stored. On an empty store that looks the same as
    // storing it; the difference shows further down, where 12345 is held and survives a second
    // 99999. A number once taken can therefore be replaced, as by 54321, but not cleared through
    // this setter.
    store.setDisplaySerialNumber(99999);
    QVERIFY(!store.hasDisplaySerialNumber());
    store.setDisplaySerialNumber(12345);
    QVERIFY(store.hasDisplaySerialNumber());
    QCOMPARE(store.displaySerialNumber(), 12345u);
    store.setDisplaySerialNumber(99999);
    QCOMPARE(store.displaySerialNumber(), 12345u);
    store.setDisplaySerialNumber(54321);
    QCOMPARE(store.displaySerialNumber(), 54321u);
    // Setting the display number leaves the second one unset.
    QVERIFY(!store.hasSecondSerialNumber());
}

// On the "WINDOWS" platform of this build the shared store reads nothing and starts empty.
void TestSerialNumberStore::sharedStoreOfThisBuildUsesNoFile()
{
    SerialNumberStore* store = SerialNumberStore::instance();
    QCOMPARE(store, SerialNumberStore::instance());
    // The path is reported even though this store does not read it.
    QCOMPARE(store->filePath(), QStringLiteral("/opt/Serial_Number/Serial_Number.txt"));
    QCOMPARE(store->displaySerialNumber(), 99999u);
    QCOMPARE(store->secondSerialNumber(), 99999u);
}

void TestSerialNumberStore::readsTheFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("skippedLines");
    QTest::addColumn<quint32>("display");
    QTest::addColumn<quint32>("second");
    QTest::newRow("both") << QByteArray("DisplaySerialNumber=12345\nSecondSerialNumber=67890\n") << QStringList()
                          << 12345u << 67890u;
    QTest::newRow("display only") << QByteArray("DisplaySerialNumber=4711\n") << QStringList() << 4711u << 99999u;
    QTest::newRow("no final line break") << QByteArray("SecondSerialNumber=5") << QStringList() << 99999u << 5u;
    // Four lines are passed over: a value that isn't a number, an unknown key, a line with two
    // equals signs and an empty line. Reading goes on after each, so the last line still gives 42,
    // while the display number stays at 99999.
    QTest::newRow("damaged lines skipped")
        << QByteArray("DisplaySerialNumber=abc\nOther=3\nSecondSerialNumber=8=9\n\nSecondSerialNumber=42\n")
        << QStringList{"DisplaySerialNumber=abc", "Other=3", "SecondSerialNumber=8=9", ""} << 99999u << 42u;
    // Both values exceed 2147483647, the largest signed 32-bit number, so a signed conversion on
    // the way would lose them.
    QTest::newRow("beyond the int range") << QByteArray("DisplaySerialNumber=4294967295\nSecondSerialNumber=3000000000\n")
                                          << QStringList() << 4294967295u << 3000000000u;
    // 4294967296 is one more than an unsigned 32-bit number holds. It is skipped rather than
    // wrapped to 0, and -1 is skipped rather than turned into 4294967295.
    QTest::newRow("beyond 32 bits") << QByteArray("DisplaySerialNumber=4294967296\nSecondSerialNumber=-1\n")
                                    << QStringList{"DisplaySerialNumber=4294967296", "SecondSerialNumber=-1"} << 99999u << 99999u;
    QTest::newRow("empty") << QByteArray() << QStringList() << 99999u << 99999u;
}

void TestSerialNumberStore::readsTheFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, skippedLines);
    QFETCH(quint32, display);
    QFETCH(quint32, second);
    KeptTemporaryDir dir;
    writeFile(dir.path() + "/Serial_Number.txt", text);
    // Each expected message must really arrive: Qt Test fails the test if one registered here is
    // never logged. The empty line is reported too, with nothing after the colon.
    for (const QString& line : skippedLines)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("SerialNumberStore - line skipped: " + line));
    SerialNumberStore store(dir.path() + "/", true);
    QCOMPARE(store.displaySerialNumber(), display);
    QCOMPARE(store.secondSerialNumber(), second);
    QCOMPARE(store.hasDisplaySerialNumber(), display != 99999);
    QCOMPARE(store.hasSecondSerialNumber(), second != 99999);
}

void TestSerialNumberStore::missingFileLeavesNumbersUnset()
{
    KeptTemporaryDir dir;
    const QString path = dir.path() + "/Serial_Number.txt";
    QTest::ignoreMessage(QtDebugMsg, qPrintable("SerialNumberStore - no serial number file: " + path));
    SerialNumberStore store(dir.path() + "/", true);
    QVERIFY(!store.hasDisplaySerialNumber());
    QVERIFY(!store.hasSecondSerialNumber());
    // Looking for the numbers must not create the file.
    QVERIFY(!QFile::exists(path));
}

// A taken number is written (folder created when missing) and read back by the next run; 99999 writes nothing.
void TestSerialNumberStore::writesTheFileOnChange()
{
    KeptTemporaryDir dir;
    const QString folder = dir.path() + "/Serial_Number/";
    const QString path = folder + "Serial_Number.txt";
    QTest::ignoreMessage(QtDebugMsg, qPrintable("SerialNumberStore - no serial number file: " + path));
    SerialNumberStore store(folder, true);
    store.setDisplaySerialNumber(99999);
    QVERIFY(!QFile::exists(path));
    store.setDisplaySerialNumber(2468);
    // Both lines are written even when only one number is held. The unset one goes out as 99999,
    // which reads back as unset.
    QCOMPARE(readFile(path), QByteArray("DisplaySerialNumber=2468\nSecondSerialNumber=99999\n"));

    // Gives the file a second number from outside, to show that the next store keeps it when only
    // the display number changes.
    writeFile(path, "DisplaySerialNumber=2468\nSecondSerialNumber=1357\n");
    SerialNumberStore nextRun(folder, true);
    QCOMPARE(nextRun.displaySerialNumber(), 2468u);
    QCOMPARE(nextRun.secondSerialNumber(), 1357u);
    nextRun.setDisplaySerialNumber(1111);
    QCOMPARE(readFile(path), QByteArray("DisplaySerialNumber=1111\nSecondSerialNumber=1357\n"));
    // Numbers beyond the int range are written and read back as they are.
    nextRun.setDisplaySerialNumber(4000000000u);
    QCOMPARE(readFile(path), QByteArray("DisplaySerialNumber=4000000000\nSecondSerialNumber=1357\n"));
    // A fresh store has to get the number from the file, so this checks the reading as well as the
    // writing.
    QCOMPARE(SerialNumberStore(folder, true).displaySerialNumber(), 4000000000u);
}

// The folder made for the number file, and the file itself, are on the disk once the number is set.
void TestSerialNumberStore::numberFileLastsThroughALossOfPower()
{
    KeptTemporaryDir dir;
    const QString folder = dir.path() + "/Serial_Number/";
    QTest::ignoreMessage(QtDebugMsg, qPrintable("SerialNumberStore - no serial number file: " + folder + "Serial_Number.txt"));
    SerialNumberStore store(folder, true);
    // Made after the store, so that the steps compared below are those of setting the number.
    RecordedFileSteps recorded(false, dir.path());
    store.setDisplaySerialNumber(2468);
    // The order matters: the new folder and the one above it are synced first, then come the steps
    // that save the file. Without the sync of the parent, the new folder's own entry could be lost
    // with the power, and the file with it.
    QCOMPARE(recorded.steps(), QStringList({"sync folder Serial_Number", "sync folder ."})
                                   + RecordedFileSteps::savedToDisk("Serial_Number/Serial_Number.txt", "Serial_Number"));
    QCOMPARE(readFile(folder + "Serial_Number.txt"), QByteArray("DisplaySerialNumber=2468\nSecondSerialNumber=99999\n"));
}

void TestSerialNumberStore::noFileWithoutFileBacking()
{
    KeptTemporaryDir dir;
    const QString path = dir.path() + "/Serial_Number.txt";
    writeFile(path, "DisplaySerialNumber=12345\n");
    SerialNumberStore store(dir.path() + "/", false);
    // The file holds 12345, yet the store reports none: without file backing it is not read, and
    // the 777 set next is not written to it either.
    QCOMPARE(store.displaySerialNumber(), 99999u);
    store.setDisplaySerialNumber(777);
    QCOMPARE(readFile(path), QByteArray("DisplaySerialNumber=12345\n"));
}

QTEST_GUILESS_MAIN(TestSerialNumberStore)
#include "tst_serialnumberstore.moc"
