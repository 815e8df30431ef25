/*
 * Drives an EchosounderDataLogger through real files in temporary folders and compares what it
 * leaves on disk with names and bytes spelled out here. Nothing is logged until a device is given,
 * logging is switched on and a ping arrives, the order that armedLogger() and ping() set up. Many
 * tests read the folder back while the logger still lives, so a record must be on file when its
 * call returns. Expected debug lines are registered before the call that prints them, and a
 * registered line that does not come fails the test. Records are little-endian; the three counters
 * in "info" are big-endian.
 */
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <climits>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "KeptTemporaryDir.h"
#include "MessageLines.h"
#include "core/ApplicationClock.h"
#include "echogram/EchosounderDataLogger.h"

// Raw ping files: record layout, file names and prefixes, pair numbering and rotation, switching logging and
// devices, and what the logger leaves alone in its folder.
class TestEchosounderDataLogger : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls these two by name around every test function and every data row, also when a
    // row fails, so no test has to set the clock itself.
    void init();
    void cleanup();
    void firstRecord();
    // A slot named like a test with "_data" added fills the table that the test runs through row
    // by row; the column names and types there must match the QFETCH lines in the test.
    void recordHeader_data();
    void recordHeader();
    void sampleBlocks_data();
    void sampleBlocks();
    void channelFiles_data();
    void channelFiles();
    void rotationAtSize_data();
    void rotationAtSize();
    void importancePrefix_data();
    void importancePrefix();
    void newestNumberWrapsToZero();
    void oldestNumberRemovedAtLimit();
    void loggingOffClosesPair();
    void deviceChangeMovesToNewFolder();
    void droppedPings_data();
    void droppedPings();
    void folderWithoutInfoKeepsForeignFiles();
    void refusedFolder_data();
    void refusedFolder();
    void linkInPlaceOfAFile_data();
    void linkInPlaceOfAFile();
    void runsOnItsOwnThread();
    void hostileCountersAreRebuilt_data();
    void hostileCountersAreRebuilt();
    void rebuiltCountersThinAFullFolder();
    void fullDiskKeepsWholeRecords_data();
    void fullDiskKeepsWholeRecords();
};

namespace {

// Counted from 0, the fields that reach a record are 1 (time), 2 (depth), 6 (noise, here -1), 12
// (minimum SNR, here -3.5) and 14 (start index, here 300); info() puts its arguments at the same
// places.
const QString standardInfo = "05-03-2024,08-00-00-500,12.7,11.2,13.5,50,-1,0,0,0,0,0,-3.5,0,300,0,0";
// Must agree with fixedUtc(): the logger puts the opening time of a pair into its file names, and
// rawName() repeats it from here.
const QString openedAt = "2024_Mar_05-08_00_00";
// Passed to every logger here; the size limit of 9124200 bytes in firstRecord and rotationAtSize
// holds for this factor, so the three change together.
const int ownerSizeFactor = 1800;

// Stands in for the system clock. It affects file names only; the seconds inside a record come
// from the text sent with the ping.
QDateTime fixedUtc()
{
    return QDateTime(QDate(2024, 3, 5), QTime(8, 0, 0), Qt::UTC);
}

// Takes strings rather than numbers so that rows can pass empty, unreadable or out-of-range
// fields.
QString info(const QString& time, const QString& depth, const QString& noise, const QString& minSnr,
             const QString& start)
{
    return "05-03-2024," + time + "," + depth + ",11.2,13.5,50," + noise + ",0,0,0,0,0," + minSnr + ",0," + start + ",0,0";
}

// Blanks are allowed so that expected bytes can be grouped by field.
QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// The marker keeps a file that is absent apart from one that is there but empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sorts by character code, so capitals come before small letters: "DD_", then "EchoData", then
// "info". Lists written out by hand in the tests follow that order or go through here.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Hidden files, subfolders and broken links are listed too, so a stray file left by the logger
// makes a comparison fail.
QStringList entries(const QString& path)
{
    return sorted(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

// Without a prefix this is the name of a file still being written; a closed one has its importance
// in front. rawName(1, 0) gives EchoData_ch1_n0_utc2024_Mar_05-08_00_00.bin.
QString rawName(int channel, int number, const QString& prefix = QString())
{
    return QString("%1EchoData_ch%2_n%3_utc%4.bin").arg(prefix).arg(channel).arg(number).arg(openedAt);
}

// QDataStream writes big-endian by default, so infoBytes(1, 0, 0) is 00000001 00000000 00000000,
// 12 bytes in the order count, newest, oldest.
QByteArray infoBytes(qint32 count, qint32 newest, qint32 oldest)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << count << newest << oldest;
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Makes missing parent folders, so "keep/x" can be written in one call. A QVERIFY that fails
    // below marks the test as failed but returns only from this helper, not from the caller.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A folder of the test's working folder, kept when the test fails.
class RawFolder : public KeptTemporaryDir
{
public:
    // Built on the current folder to get an absolute path, since the logger refuses a relative
    // one.
    RawFolder()
        : KeptTemporaryDir(QDir::currentPath() + "/raw-XXXXXX")
    {
    }
    QString file(const QString& name) const { return filePath(name); }
};

// An empty file made quickly: folders of a hundred thousand files are made with it.
bool touch(const QString& path)
{
    // There is no O_TRUNC, so a file that already exists keeps its bytes. False means that opening
    // or closing failed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    return fd >= 0 && ::close(fd) == 0;
}

// The time differs from openedAt, so a file from before the test and a new one with the same pair
// number can be told apart.
QString oldRawName(int number)
{
    return QString("DD_EchoData_ch1_n%1_utc2019_Mar_07-14_05_09.bin").arg(number);
}

// The text has to match the logger's line to the letter, as it is handed to QTest::ignoreMessage.
QString rebuiltLine(const QString& folder, int count, int newest, int oldest)
{
    return QString("Raw data counters rebuilt from the folder: %1/info (count %2, newest %3, oldest %4)")
        .arg(folder)
        .arg(count)
        .arg(newest)
        .arg(oldest);
}

// The sample blocks of a raw-data file read record by record, as a reader of the files would; a file that
// does not end at the end of a record gives the blocks read so far and "<cut>".
QList<QByteArray> readRecords(const QByteArray& file)
{
    QList<QByteArray> blocks;
    int at = 0;
    while (at < file.size()) {
        // 32 bytes are the 30-byte header and the 2-byte sample count. The length is tested first,
        // so the reads here and at offset 30 stay inside the array. The 28 is the header length
        // without its own two bytes, and it shows that a record really starts here.
        if (file.size() - at < 32 || qFromLittleEndian<quint16>(file.constData() + at) != 28) {
            blocks << "<cut>";
            break;
        }
        const int count = qFromLittleEndian<quint16>(file.constData() + at + 30);
        // The count comes from the file, so it is held against the bytes that remain before the
        // block is taken.
        if (file.size() - at - 32 < count) {
            blocks << "<cut>";
            break;
        }
        blocks << file.mid(at + 32, count);
        // Moves on by at least 32 bytes, so the loop ends even when blocks are empty.
        at += 32 + count;
    }
    return blocks;
}

// A logger on the folder with logging switched on.
std::unique_ptr<EchosounderDataLogger> armedLogger(const QString& folder)
{
    // The constructor and setDeviceInfo() each read the counters in the folder, so a line about
    // bad counters comes twice from this helper. No file is made yet; the first ping does that.
    auto logger = std::make_unique<EchosounderDataLogger>(folder, ownerSizeFactor);
    logger->setDeviceInfo(true, folder);
    logger->startStopLogging(true);
    return logger;
}

// Four samples by default, which makes a record of 32 + 4 = 36 bytes, the figure the size checks
// below build on.
void ping(EchosounderDataLogger& logger, int channel, const QByteArray& samples = fromHex("01020304"),
          const QString& text = standardInfo)
{
    logger.receivedDataForLogging(samples, text, channel);
}

} // namespace

void TestEchosounderDataLogger::init()
{
    setSystemUtcClock(&fixedUtc);
}

void TestEchosounderDataLogger::cleanup()
{
    setSystemUtcClock(nullptr);
}

void TestEchosounderDataLogger::firstRecord()
{
    RawFolder folder;
    // These three lines are printed between the making of the logger and the first ping, so they
    // are registered before armedLogger().
    QTest::ignoreMessage(QtDebugMsg, "Max file size: 9124200");
    QTest::ignoreMessage(QtDebugMsg, "max files per channel: 99999");
    QTest::ignoreMessage(QtDebugMsg, "creating new files, newest and oldest numbers: 0 0");
    auto logger = armedLogger(folder.path());
    ping(*logger, 0);

    QCOMPARE(entries(folder.path()), QStringList({rawName(1, 0), "info"}));
    // Field by field: 28 bytes follow; 0x7080 = 28800 seconds, which is 08:00:00; 0x7E = 126 for a
    // depth of 12.7; noise -1 stored as 0; start index 0x012C = 300; minimum SNR 0xFFFD = -3; four
    // fixed 32-bit numbers; 4 samples, then the samples.
    QCOMPARE(contents(folder.file(rawName(1, 0))),
             fromHex("1C00 80700000 7E00 0000 2C01 FDFF 04000000 05000000 05000000 05000000 0400 01020304"));
    // The first pair has number 0, so it is both newest and oldest while the count is 1.
    QCOMPARE(contents(folder.file("info")), fromHex("00000001 00000000 00000000"));
}

void TestEchosounderDataLogger::recordHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<qint16>("depth");
    QTest::addColumn<quint16>("noise");
    QTest::addColumn<qint16>("minSnr");
    QTest::addColumn<quint16>("start");

    const QString t = "08-00-00-500";
    // The depth is taken in single precision and scaled in double: 2.3f * 10 in float would give 23.
    QTest::newRow("depth 2.3") << info(t, "2.3", "5", "1", "7") << 28800u << qint16(22) << quint16(5) << qint16(1) << quint16(7);
    // 12.7 in single precision lies just below 12.7, so ten times it is cut to 126, while 1.7 lies
    // just above and gives 17.
    QTest::newRow("depth 12.7") << info(t, "12.7", "5", "1", "7") << 28800u << qint16(126) << quint16(5) << qint16(1) << quint16(7);
    QTest::newRow("depth 12.5") << info(t, "12.5", "5", "1", "7") << 28800u << qint16(125) << quint16(5) << qint16(1) << quint16(7);
    QTest::newRow("depth 1.7") << info(t, "1.7", "5", "1", "7") << 28800u << qint16(17) << quint16(5) << qint16(1) << quint16(7);
    // Text that is empty, not a number or infinite gives 0, and the record keeps its full length.
    QTest::newRow("depth empty") << info(t, "", "5", "1", "7") << 28800u << qint16(0) << quint16(5) << qint16(1) << quint16(7);
    QTest::newRow("depth not a number") << info(t, "n/a", "5", "1", "7") << 28800u << qint16(0) << quint16(5) << qint16(1) << quint16(7);
    QTest::newRow("depth without integer") << info(t, "inf", "5", "1", "7") << 28800u << qint16(0) << quint16(5) << qint16(1) << quint16(7);
    // Fractions are cut towards zero: -7.5 becomes -7, not -8, and a minimum SNR of -3.5 becomes
    // -3.
    QTest::newRow("negative depth") << info(t, "-0.75", "5", "1", "7") << 28800u << qint16(-7) << quint16(5) << qint16(1) << quint16(7);
    QTest::newRow("min SNR -3.5") << info(t, "1", "5", "-3.5", "7") << 28800u << qint16(10) << quint16(5) << qint16(-3) << quint16(7);
    QTest::newRow("min SNR empty") << info(t, "1", "5", "", "7") << 28800u << qint16(10) << quint16(5) << qint16(0) << quint16(7);
    // A value that does not fit 16 unsigned bits is stored as 0 instead of wrapping round; 70000
    // would otherwise read back as 4464. The start index follows the same rule.
    QTest::newRow("noise -1") << info(t, "1", "-1", "2", "7") << 28800u << qint16(10) << quint16(0) << qint16(2) << quint16(7);
    QTest::newRow("noise 70000") << info(t, "1", "70000", "2", "7") << 28800u << qint16(10) << quint16(0) << qint16(2) << quint16(7);
    QTest::newRow("noise 65535") << info(t, "1", "65535", "2", "7") << 28800u << qint16(10) << quint16(65535) << qint16(2) << quint16(7);
    QTest::newRow("start index 70000") << info(t, "1", "3", "2", "70000") << 28800u << qint16(10) << quint16(3) << qint16(2) << quint16(0);
    // 13 * 3600 + 45 * 60 + 10 = 49510; the milliseconds are dropped, not rounded up. A time that
    // does not exist, such as hour 25, gives 0.
    QTest::newRow("time 13-45-10-999") << info("13-45-10-999", "1", "3", "2", "4") << 49510u << qint16(10) << quint16(3) << qint16(2) << quint16(4);
    QTest::newRow("time 25-00-00-000") << info("25-00-00-000", "1", "3", "2", "4") << 0u << qint16(10) << quint16(3) << qint16(2) << quint16(4);
    QTest::newRow("time empty") << info("", "1", "3", "2", "4") << 0u << qint16(10) << quint16(3) << qint16(2) << quint16(4);
    // Fields missing at the end count as 0, so a short text still yields a whole header.
    QTest::newRow("three fields") << "05-03-2024,13-45-10-999,12.7" << 49510u << qint16(126) << quint16(0) << qint16(0) << quint16(0);
    QTest::newRow("empty text") << "" << 0u << qint16(0) << quint16(0) << qint16(0) << quint16(0);
}

void TestEchosounderDataLogger::recordHeader()
{
    QFETCH(QString, text);
    QFETCH(quint32, seconds);
    QFETCH(qint16, depth);
    QFETCH(quint16, noise);
    QFETCH(qint16, minSnr);
    QFETCH(quint16, start);

    const QByteArray header = EchosounderDataLogger::buildRecordHeader(text);
    // The sample count is not part of the header; it follows at offset 30, where readRecords()
    // looks for it.
    QCOMPARE(header.size(), 30);
    const uchar* p = reinterpret_cast<const uchar*>(header.constData());
    QCOMPARE(qFromLittleEndian<quint16>(p), quint16(28));
    QCOMPARE(qFromLittleEndian<quint32>(p + 2), seconds);
    QCOMPARE(qFromLittleEndian<qint16>(p + 6), depth);
    QCOMPARE(qFromLittleEndian<quint16>(p + 8), noise);
    QCOMPARE(qFromLittleEndian<quint16>(p + 10), start);
    QCOMPARE(qFromLittleEndian<qint16>(p + 12), minSnr);
    // These 16 bytes are the same whatever the text says, even when it is empty.
    QCOMPARE(header.mid(14), fromHex("04000000 05000000 05000000 05000000"));
}

void TestEchosounderDataLogger::sampleBlocks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("countField"); // empty: the block is dropped

    // An empty block is still a record: the 32 bytes with a count of 0 go to the file.
    QTest::newRow("empty block") << 0 << fromHex("0000");
    // 500 is 0x01F4, stored low byte first.
    QTest::newRow("500 samples") << 500 << fromHex("F401");
    QTest::newRow("the longest block the count holds") << 65535 << fromHex("FFFF");
    QTest::newRow("a byte longer than the count holds") << 65536 << QByteArray();
    QTest::newRow("70000 samples") << 70000 << QByteArray();
}

// A block is written whole with its count; one longer than the count holds is dropped, the file keeps ending
// at its last whole record, and the pings after it are written as before. A run of drops is said in two
// lines.
void TestEchosounderDataLogger::sampleBlocks()
{
    QFETCH(int, size);
    QFETCH(QByteArray, countField);

    RawFolder folder;
    auto logger = armedLogger(folder.path());
    // Filled just below with a pattern that repeats only after 256 bytes, so a block that is
    // shifted or cut would not compare equal.
    QByteArray samples(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        samples[i] = char(i * 7);
    MessageLines lines("Raw data record");
    // The odd block is sent twice between two short ones, so that a run of two drops and the
    // return to normal writing are both seen.
    ping(*logger, 0, fromHex("01020304"));
    ping(*logger, 0, samples);
    ping(*logger, 0, samples);
    ping(*logger, 0, fromHex("AB"));

    const QString path = folder.file(rawName(1, 0));
    const QByteArray file = contents(path);
    if (countField.isEmpty()) {
        // The outer parentheses are needed: the preprocessor would take the commas inside the
        // braces as separate macro arguments.
        QCOMPARE(readRecords(file), (QList<QByteArray>{fromHex("01020304"), fromHex("AB")}));
        // Two drops give one line at the start of the run, with the reason, and one at its end,
        // with the number dropped.
        QCOMPARE(lines.lines, QStringList({"Raw data record not written whole, records dropped: " + path
                                               + QString(": Sample block of %1 bytes, longer than 65535").arg(size),
                                           "Raw data records written again after 2 dropped: " + path}));
    } else {
        QCOMPARE(readRecords(file), (QList<QByteArray>{fromHex("01020304"), samples, samples, fromHex("AB")}));
        // The first record is 36 bytes long, so the count of the second lies at 36 + 30 = 66.
        QCOMPARE(file.mid(36 + 30, 2), countField);
        QCOMPARE(lines.lines, QStringList());
    }
}

void TestEchosounderDataLogger::channelFiles_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("file");

    // Only channel 0 goes to the ch1 file; the other values tried, the negative one included, go
    // to ch2.
    QTest::newRow("channel 0") << 0 << rawName(1, 0);
    QTest::newRow("channel 1") << 1 << rawName(2, 0);
    QTest::newRow("channel 2") << 2 << rawName(2, 0);
    QTest::newRow("channel -1") << -1 << rawName(2, 0);
}

void TestEchosounderDataLogger::channelFiles()
{
    QFETCH(int, channel);
    QFETCH(QString, file);

    RawFolder folder;
    auto logger = armedLogger(folder.path());
    ping(*logger, channel);
    // The second ping must add to the same file and open no new pair, hence two records in one
    // file. The other channel, which got no ping, has no file.
    ping(*logger, channel);

    QCOMPARE(entries(folder.path()), QStringList({file, "info"}));
    QCOMPARE(contents(folder.file(file)).size(), 2 * 36);
}

void TestEchosounderDataLogger::rotationAtSize_data()
{
    QTest::addColumn<int>("fullChannel");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArray>("infoFile");
    QTest::addColumn<QString>("written");
    QTest::addColumn<qint64>("writtenSize");

    const qint64 limit = 9124200;
    // One byte below the limit the record is still added, so the file ends 35 bytes beyond it.
    QTest::newRow("ch1 one byte below the limit") << 0 << limit - 1 << QStringList({rawName(1, 0), "info"})
                                                  << infoBytes(1, 0, 0) << rawName(1, 0) << limit - 1 + 36;
    // At the limit pair 0 is closed and gets its prefix, and the record starts pair 1: two pairs
    // counted, newest 1, oldest 0.
    QTest::newRow("ch1 at the limit") << 0 << limit << QStringList({rawName(1, 1), "DD_" + rawName(1, 0), "info"})
                                      << infoBytes(2, 1, 0) << rawName(1, 1) << qint64(36);
    QTest::newRow("ch1 beyond the limit") << 0 << limit + 500 << QStringList({rawName(1, 1), "DD_" + rawName(1, 0), "info"})
                                          << infoBytes(2, 1, 0) << rawName(1, 1) << qint64(36);
    // The two channels rotate together: the ch2 file is full, yet a ping on channel 0 closes the
    // pair and opens a ch1 file with the next number.
    QTest::newRow("ch2 at the limit") << 1 << limit << QStringList({rawName(1, 1), "DD_" + rawName(2, 0), "info"})
                                      << infoBytes(2, 1, 0) << rawName(1, 1) << qint64(36);
}

// The size is checked before a record is written: a file below the limit takes one more record.
void TestEchosounderDataLogger::rotationAtSize()
{
    QFETCH(int, fullChannel);
    QFETCH(qint64, size);
    QFETCH(QStringList, files);
    QFETCH(QByteArray, infoFile);
    QFETCH(QString, written);
    QFETCH(qint64, writtenSize);

    RawFolder folder;
    auto logger = armedLogger(folder.path());
    ping(*logger, fullChannel);
    // Grows the file to the wanted size behind the logger's back, without writing megabytes of
    // pings. The check must therefore see the size of the file itself, and the next record must go
    // to its new end.
    QFile full(folder.file(rawName(fullChannel == 0 ? 1 : 2, 0)));
    QVERIFY(full.resize(size));

    ping(*logger, 0);

    QCOMPARE(entries(folder.path()), sorted(files));
    QCOMPARE(contents(folder.file("info")), infoFile);
    QCOMPARE(QFileInfo(folder.file(written)).size(), writtenSize);
}

void TestEchosounderDataLogger::importancePrefix_data()
{
    QTest::addColumn<QList<int>>("importances");
    QTest::addColumn<QString>("prefix");

    // 3, 2 and 1 give AA_, BB_ and CC_; any other value tried counts as unimportant and gives DD_.
    QTest::newRow("none") << QList<int>{} << "DD_";
    QTest::newRow("3") << QList<int>{3} << "AA_";
    QTest::newRow("2") << QList<int>{2} << "BB_";
    QTest::newRow("1") << QList<int>{1} << "CC_";
    QTest::newRow("0") << QList<int>{0} << "DD_";
    QTest::newRow("7") << QList<int>{7} << "DD_";
    QTest::newRow("negative") << QList<int>{-2} << "DD_";
    // The highest importance given while a pair is open wins, in whichever order the values come.
    QTest::newRow("2 then 1") << QList<int>{2, 1} << "BB_";
    QTest::newRow("1 then 3") << QList<int>{1, 3} << "AA_";
}

void TestEchosounderDataLogger::importancePrefix()
{
    QFETCH(QList<int>, importances);
    QFETCH(QString, prefix);

    RawFolder folder;
    auto logger = armedLogger(folder.path());
    logger->fileImportanceChanged(3); // belongs to no pair: a new pair starts unimportant
    ping(*logger, 0);
    ping(*logger, 1);
    for (int importance : importances)
        logger->fileImportanceChanged(importance);
    // The prefix is put on only when the pair is closed, and both channel files get the same one.
    logger->startStopLogging(false);

    QCOMPARE(entries(folder.path()), sorted({prefix + rawName(1, 0), prefix + rawName(2, 0), "info"}));
}

void TestEchosounderDataLogger::newestNumberWrapsToZero()
{
    RawFolder folder;
    // 99998 is the highest pair number, so the next one is 0. The count still goes up, from 5 to
    // 6, and the oldest number stays.
    writeFile(folder.file("info"), infoBytes(5, 99998, 0));
    auto logger = armedLogger(folder.path());
    ping(*logger, 0);

    QCOMPARE(entries(folder.path()), QStringList({rawName(1, 0), "info"}));
    QCOMPARE(contents(folder.file("info")), infoBytes(6, 0, 0));
}

void TestEchosounderDataLogger::oldestNumberRemovedAtLimit()
{
    RawFolder folder;
    // The count is already at its maximum of 99999, so one more pair makes 100000 and pair 3 has
    // to go first.
    writeFile(folder.file("info"), infoBytes(99999, 7, 3));
    // Files of the oldest pair go on both channels, with or without a prefix.
    const QStringList oldest{"AA_EchoData_ch1_n3_utc2019_Mar_07-14_05_09.bin",
                             "EchoData_ch2_n3_utc2019_Mar_07-14_05_09.bin"};
    // Names close to the pattern that must stay: n30 begins like n3 but has no "_utc" right after
    // the 3, n4 is the next pair, and n3.txt is no raw-data file.
    const QStringList kept{"DD_EchoData_ch1_n30_utc2019_Mar_07-14_05_09.bin",
                           "DD_EchoData_ch2_n4_utc2019_Mar_07-14_05_09.bin", "n3.txt"};
    for (const QString& name : oldest + kept)
        writeFile(folder.file(name), "x");

    QTest::ignoreMessage(QtDebugMsg, "max number of files reached, delete oldest: 100000");
    QTest::ignoreMessage(QtDebugMsg, "REGEX: *EchoData_ch*_n3_utc*.bin");
    QTest::ignoreMessage(QtDebugMsg, "creating new files, newest and oldest numbers: 8 4");
    auto logger = armedLogger(folder.path());
    ping(*logger, 0);

    QCOMPARE(entries(folder.path()), sorted(kept + QStringList{rawName(1, 8), "info"}));
    // One pair removed and one added leave the count at 99999, while newest moves from 7 to 8 and
    // oldest from 3 to 4.
    QCOMPARE(contents(folder.file("info")), infoBytes(99999, 8, 4));
}

void TestEchosounderDataLogger::loggingOffClosesPair()
{
    RawFolder folder;
    auto logger = armedLogger(folder.path());
    ping(*logger, 0);
    logger->startStopLogging(false);
    QCOMPARE(entries(folder.path()), QStringList({"DD_" + rawName(1, 0), "info"}));

    // Switching on and off without a ping must neither make a file nor use up a number.
    logger->startStopLogging(true);
    logger->startStopLogging(false);
    logger->startStopLogging(true);
    QCOMPARE(entries(folder.path()), QStringList({"DD_" + rawName(1, 0), "info"}));
    QCOMPARE(contents(folder.file("info")), infoBytes(1, 0, 0));

    // The next ping opens pair 1 rather than going on with pair 0, whose files already have their
    // final names.
    ping(*logger, 1);
    QCOMPARE(entries(folder.path()), sorted({"DD_" + rawName(1, 0), rawName(2, 1), "info"}));
    QCOMPARE(contents(folder.file("info")), infoBytes(2, 1, 0));
}

void TestEchosounderDataLogger::deviceChangeMovesToNewFolder()
{
    RawFolder first;
    RawFolder second;
    // Counters belong to the folder, so numbering in the second folder goes on from its own 41.
    writeFile(second.file("info"), infoBytes(3, 41, 39));
    auto logger = armedLogger(first.path());
    ping(*logger, 0);
    logger->fileImportanceChanged(1);

    QTest::ignoreMessage(QtDebugMsg, "logging posssible: false");
    // Closes the open pair in the old folder, with the importance it had gathered, before moving
    // on. Logging stays on, and the pings that follow are written although the first argument is
    // false.
    logger->setDeviceInfo(false, second.path());
    QCOMPARE(entries(first.path()), QStringList({"CC_" + rawName(1, 0), "info"}));
    // With logging on, the new pair is counted at the change itself, before a ping arrives; the
    // ping below then uses number 42 and does not count again.
    QCOMPARE(contents(second.file("info")), infoBytes(4, 42, 39));

    ping(*logger, 0);
    QCOMPARE(entries(second.path()), QStringList({rawName(1, 42), "info"}));
    QCOMPARE(entries(first.path()), QStringList({"CC_" + rawName(1, 0), "info"}));
}

void TestEchosounderDataLogger::droppedPings_data()
{
    QTest::addColumn<bool>("deviceGiven");
    QTest::addColumn<bool>("loggingOn");

    QTest::newRow("before the first device") << false << true;
    QTest::newRow("logging off") << true << false;
    QTest::newRow("logging switched off again") << true << true;
}

void TestEchosounderDataLogger::droppedPings()
{
    QFETCH(bool, deviceGiven);
    QFETCH(bool, loggingOn);

    RawFolder folder;
    EchosounderDataLogger logger(folder.path(), ownerSizeFactor);
    if (deviceGiven)
        logger.setDeviceInfo(true, folder.path());
    logger.startStopLogging(loggingOn);
    // The last row switches logging on and off before a ping, so it shows that switching off takes
    // effect even when no pair was open.
    if (deviceGiven && loggingOn)
        logger.startStopLogging(false);
    ping(logger, 0);
    ping(logger, 1);

    // Not even "info" may appear: counters are written with a pair, and no pair was opened.
    QCOMPARE(entries(folder.path()), QStringList());
}

// Without counters the logger clears only its own files from the folder; whatever else is there stays.
void TestEchosounderDataLogger::folderWithoutInfoKeepsForeignFiles()
{
    RawFolder folder;
    writeFile(folder.file("a.txt"), "a");
    writeFile(folder.file("keep/x"), "x");
    writeFile(folder.file("EchoData.bin"), "x");
    // These two have the full shape of the logger's names, with and without prefix, and are the
    // ones to go; EchoData.bin above lacks channel, number and time and stays.
    writeFile(folder.file("DD_EchoData_ch1_n3_utc2024_Mar_05-08_00_00.bin"), "x");
    writeFile(folder.file("EchoData_ch2_n4_utc2024_Mar_05-08_00_00.bin"), "x");

    EchosounderDataLogger logger(folder.path(), ownerSizeFactor);
    // The clearing is done in the constructor, before a device is given or logging is switched on.
    QCOMPARE(entries(folder.path()), QStringList({"EchoData.bin", "a.txt", "keep"}));
    QCOMPARE(contents(folder.file("keep/x")), QByteArray("x"));

    logger.setDeviceInfo(true, folder.path());
    logger.startStopLogging(true);
    ping(logger, 0);
    QCOMPARE(entries(folder.path()), sorted({rawName(1, 0), "EchoData.bin", "a.txt", "info", "keep"}));
    QCOMPARE(contents(folder.file("info")), infoBytes(1, 0, 0));
}

void TestEchosounderDataLogger::linkInPlaceOfAFile_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("line");

    const QString dropped = "Raw data file is a symbolic link, records dropped: ";
    QTest::newRow("channel 1 file") << rawName(1, 5) << dropped;
    QTest::newRow("channel 2 file") << rawName(2, 5) << dropped;
    QTest::newRow("info file") << "info" << "Raw data info file is a symbolic link, not written: ";
}

// A link planted on the device under the name of the next pair or of the counters: the file it names is
// left untouched and the link stays; one line names it.
void TestEchosounderDataLogger::linkInPlaceOfAFile()
{
    QFETCH(QString, planted);
    QFETCH(QString, line);

    RawFolder folder;
    RawFolder outside;
    const QString elsewhere = outside.file("elsewhere.bin");
    writeFile(elsewhere, "kept");
    // Newest 4 makes 5 the next pair number, the one used in the planted names. In the info row
    // the link itself takes the place of the counters file.
    if (planted != "info")
        writeFile(folder.file("info"), infoBytes(1, 4, 4));
    QVERIFY(QFile::link(elsewhere, folder.file(planted)));

    QTest::ignoreMessage(QtDebugMsg, qPrintable(line + folder.file(planted)));
    auto logger = armedLogger(folder.path());
    // Pings go on for several rounds on both channels, so that a later attempt to open the file,
    // or a write to the counters, would also show up in the target.
    for (int i = 0; i < 3; ++i) {
        ping(*logger, 0);
        ping(*logger, 1);
    }
    QCOMPARE(contents(elsewhere), QByteArray("kept"));
    // The link must still point to the same file: replacing it with a plain file would leave the
    // target unharmed but fail here.
    QCOMPARE(QFileInfo(folder.file(planted)).symLinkTarget(), elsewhere);
}

void TestEchosounderDataLogger::refusedFolder_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("empty") << "";
    QTest::newRow("relative") << "raw";
}

// A folder that is not an absolute path would be taken relative to the working folder, which belongs to
// someone else: the logger neither creates nor removes anything then.
void TestEchosounderDataLogger::refusedFolder()
{
    QFETCH(QString, path);

    KeptTemporaryDir working;
    const QString before = QDir::currentPath();
    // From here on a relative path would lead into this folder, so anything the logger did with
    // "raw" or an empty path would be visible.
    QVERIFY(QDir::setCurrent(working.path()));
    writeFile("a.txt", "a");
    // Has the shape of the logger's own files and there are no counters, so a logger that accepted
    // the folder would clear it away.
    writeFile("EchoData_ch1_n0_utc2024_Mar_05-08_00_00.bin", "x");
    const QByteArray refused = "Raw data folder is not an absolute path, logging disabled: \"" + path.toUtf8() + "\"";
    {
        // The line is expected twice, once from the constructor and once from setDeviceInfo(),
        // which checks its path again.
        QTest::ignoreMessage(QtDebugMsg, refused.constData());
        EchosounderDataLogger logger(path, ownerSizeFactor);
        QTest::ignoreMessage(QtDebugMsg, refused.constData());
        logger.setDeviceInfo(true, path);
        logger.startStopLogging(true);
        ping(logger, 0);
        ping(logger, 1);
    }
    // Taken after the block above has ended, so the logger's destructor has run as well.
    const QStringList left = entries(working.path());
    // The old folder is restored before the comparison, because a failing QCOMPARE returns at once
    // and later tests would then make their folders in the wrong place.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(left, QStringList({"EchoData_ch1_n0_utc2024_Mar_05-08_00_00.bin", "a.txt"}));
}

void TestEchosounderDataLogger::runsOnItsOwnThread()
{
    RawFolder folder;
    QThread thread;
    thread.setObjectName("Raw data logging thread");
    // Made without a parent, since moveToThread() does not move an object that has one. The direct
    // call that follows is made while the logger still belongs to this thread.
    auto* logger = new EchosounderDataLogger(folder.path(), ownerSizeFactor);
    logger->setDeviceInfo(true, folder.path());
    logger->moveToThread(&thread);
    // The logger must be deleted in its own thread; deletions requested when the thread finishes
    // are still carried out before wait() returns.
    connect(&thread, &QThread::finished, logger, &QObject::deleteLater);
    thread.start();

    // Calls queued from one thread to one object run in the order they were posted, so logging is
    // on before the first ping is handled. QVERIFY catches a name or argument list that does not
    // match a slot.
    QVERIFY(QMetaObject::invokeMethod(logger, "startStopLogging", Qt::QueuedConnection, Q_ARG(bool, true)));
    for (int channel : {0, 1, 0}) {
        QVERIFY(QMetaObject::invokeMethod(logger, "receivedDataForLogging", Qt::QueuedConnection,
                                          Q_ARG(QByteArray, fromHex("01020304")), Q_ARG(QString, standardInfo),
                                          Q_ARG(int, channel)));
    }
    QVERIFY(QMetaObject::invokeMethod(logger, "fileImportanceChanged", Qt::QueuedConnection, Q_ARG(int, 2)));
    QPointer<EchosounderDataLogger> watched(logger);
    // Ends the thread's event loop after the calls above.
    QVERIFY(QMetaObject::invokeMethod(logger, [&thread] { thread.quit(); }, Qt::QueuedConnection));
    QVERIFY(thread.wait(10000));

    // Shows that the logger is really gone, so the files below are in their final state.
    QVERIFY(watched.isNull());
    // Logging was never switched off here, so it is the deletion of the logger that closed the
    // pair and put on the prefix for importance 2.
    QCOMPARE(entries(folder.path()), QStringList({"BB_" + rawName(1, 0), "BB_" + rawName(2, 0), "info"}));
    QCOMPARE(contents(folder.file("BB_" + rawName(1, 0))).size(), 2 * 36);
    QCOMPARE(contents(folder.file("BB_" + rawName(2, 0))).size(), 36);
}

void TestEchosounderDataLogger::hostileCountersAreRebuilt_data()
{
    QTest::addColumn<QByteArray>("infoFile");

    // Adding one pair to this count would overflow an int, so the numbers must be checked before
    // they are used.
    QTest::newRow("count INT_MAX") << infoBytes(INT_MAX, 99998, 0);
    QTest::newRow("newest INT_MAX") << infoBytes(3, INT_MAX, 0);
    QTest::newRow("oldest INT_MAX") << infoBytes(3, 99998, INT_MAX);
    // Numbers run from 0 to 99998, so 99999 is the first one out of range.
    QTest::newRow("newest beyond the highest number") << infoBytes(3, 99999, 0);
    QTest::newRow("negative count") << infoBytes(-1, 99998, 0);
    QTest::newRow("count INT_MIN") << infoBytes(INT_MIN, 99998, 0);
    // Here and in the next two rows the numbers could pass one by one but contradict each other:
    // pairs without a newest, a newest without pairs, an oldest without pairs.
    QTest::newRow("counted without a newest") << infoBytes(3, -1, 0);
    QTest::newRow("a newest without a count") << infoBytes(0, 99998, 0);
    QTest::newRow("no newest, yet an oldest") << infoBytes(0, -1, 7);
    QTest::newRow("garbage text") << QByteArray("count=lots newest=? oldest=?\n");
    // Six bytes instead of twelve; the next row but one has thirteen. Only the exact length is
    // accepted.
    QTest::newRow("too short") << fromHex("0001869f 0001");
    QTest::newRow("a byte too many") << infoBytes(3, 99998, 0) + "x";
}

// Counters from the device that are out of range, disagree or are not three numbers are rebuilt from the
// raw-data files present, whatever else lies in the folder. Pair numbers go round: the files hold 99990
// to the highest and then 0 to 5, with gaps, so the oldest is 99990 and the newest 5, and every number
// between them counts.
void TestEchosounderDataLogger::hostileCountersAreRebuilt()
{
    QFETCH(QByteArray, infoFile);
    RawFolder folder;
    for (int number : {99990, 99993, 99998, 0, 2, 5})
        QVERIFY(touch(folder.file(oldRawName(number))));
    // Shares number 5 with a ch1 file, so it must not be counted a second time. The three files
    // after it must not count at all: a number beyond the highest, a name without a time, and a
    // channel 3.
    QVERIFY(touch(folder.file("DD_EchoData_ch2_n5_utc2019_Mar_07-14_05_09.bin")));
    QVERIFY(touch(folder.file("EchoData_ch1_n700000_utc2019_Mar_07-14_05_09.bin")));
    QVERIFY(touch(folder.file("EchoData_ch1_n50000.bin")));
    QVERIFY(touch(folder.file("EchoData_ch3_n50000_utc2019_Mar_07-14_05_09.bin")));
    writeFile(folder.file("info"), infoFile);

    // 99990 to 99998 are 9 numbers and 0 to 5 are 6, which makes 15.
    for (int read = 0; read < 2; ++read)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(rebuiltLine(folder.path(), 15, 5, 99990)));
    QTest::ignoreMessage(QtDebugMsg, "creating new files, newest and oldest numbers: 6 99990");
    auto logger = armedLogger(folder.path());
    ping(*logger, 0);

    // The new pair takes number 6 and raises the count to 16; the oldest stays at 99990.
    QCOMPARE(contents(folder.file("info")), infoBytes(16, 6, 99990));
    QVERIFY(QFile::exists(folder.file(rawName(1, 6))));
}

// Rebuilt counters thin a full folder out as kept ones do: here the files hold every pair number, under
// counters that would overflow, so the next pair (number 0 again) first removes the oldest files present,
// those of number 0.
void TestEchosounderDataLogger::rebuiltCountersThinAFullFolder()
{
    RawFolder folder;
    for (int number = 0; number < 99999; ++number)
        QVERIFY(touch(folder.file(oldRawName(number))));
    writeFile(folder.file("info"), infoBytes(INT_MAX, INT_MAX, INT_MAX));

    for (int read = 0; read < 2; ++read)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(rebuiltLine(folder.path(), 99999, 99998, 0)));
    // All 99999 numbers are in use, so one more pair exceeds the limit. After 99998 comes 0, the
    // number of the oldest pair, which makes 1 the new oldest.
    QTest::ignoreMessage(QtDebugMsg, "max number of files reached, delete oldest: 100000");
    QTest::ignoreMessage(QtDebugMsg, "REGEX: *EchoData_ch*_n0_utc*.bin");
    QTest::ignoreMessage(QtDebugMsg, qPrintable("file name: " + oldRawName(0)));
    QTest::ignoreMessage(QtDebugMsg, "creating new files, newest and oldest numbers: 0 1");
    auto logger = armedLogger(folder.path());
    ping(*logger, 0);

    QVERIFY(!QFile::exists(folder.file(oldRawName(0))));
    QVERIFY(QFile::exists(folder.file(oldRawName(1))));
    QVERIFY(QFile::exists(folder.file(oldRawName(99998))));
    // Bears the same pair number as the removed file and would match the same pattern, so the
    // removal has to come before the new file is made.
    QVERIFY(QFile::exists(folder.file(rawName(1, 0))));
    QCOMPARE(contents(folder.file("info")), infoBytes(99999, 0, 1));
}

namespace {

// The lines of this logger that begin with "Raw data record", in order; every message still reaches the
// handler installed before.
class RecordLines
{
public:
    RecordLines()
    {
        // Set before the handler is installed, because handle() goes through this pointer as soon
        // as a message comes.
        self() = this;
        previous = qInstallMessageHandler(&RecordLines::handle);
    }
    ~RecordLines()
    {
        // The reverse order of the constructor: the handler goes first, then the pointer it needs.
        qInstallMessageHandler(previous);
        self() = nullptr;
    }
    QStringList lines;

private:
    // Qt takes a plain function as message handler, without an object, so the current instance is
    // kept in a static pointer. Only one instance may exist at a time.
    static RecordLines*& self()
    {
        static RecordLines* current = nullptr;
        return current;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.startsWith("Raw data record"))
            self()->lines << message;
        // Passing messages on keeps the handler of Qt Test working, and with it the lines
        // registered by ignoreMessage.
        self()->previous(type, context, message);
    }
    QtMessageHandler previous = nullptr;
};

} // namespace

void TestEchosounderDataLogger::fullDiskKeepsWholeRecords_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("samples");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<int>("writtenWhileFull");

    // Ten records are on file when the disk fills; room counts the bytes left after them. A record of
    // 3,000 samples is 3,032 bytes long.
    QTest::newRow("room for part of a record") << 0 << 3000 << qint64(2448) << 0;
    // The disk is full exactly at the end of the tenth record, so not one byte of the next can be
    // written.
    QTest::newRow("no room") << 1 << 3000 << qint64(0) << 0;
    QTest::newRow("a byte short of a record") << 0 << 3000 << qint64(3031) << 0;
    // The first of the three records sent while the disk is full fits exactly; the other two are
    // dropped.
    QTest::newRow("room for one record") << 1 << 3000 << qint64(3032) << 1;
    // A record of 40,032 bytes meets 20,000 bytes of room, so a part of it could reach the disk
    // before the write fails; that part must not stay in the file.
    QTest::newRow("records longer than a write buffer") << 0 << 40000 << qint64(20000) << 0;
}

// Records written while the disk is full are dropped whole; the file stays a plain row of whole records,
// and those written once there is room again are read back like every other.
void TestEchosounderDataLogger::fullDiskKeepsWholeRecords()
{
    QFETCH(int, channel);
    QFETCH(int, samples);
    QFETCH(qint64, room);
    QFETCH(int, writtenWhileFull);

    RawFolder folder;
    auto logger = armedLogger(folder.path());
    QList<QByteArray> sent;
    const auto send = [&](int number) {
        // Each block is filled with its own number, so a record that is lost, repeated or out of
        // place shows in the comparison.
        const QByteArray block(samples, char(number));
        ping(*logger, channel, block);
        return block;
    };
    const qint64 recordSize = 32 + samples;
    for (int number = 0; number < 10; ++number)
        sent << send(number);
    const QString file = folder.file(rawName(channel == 0 ? 1 : 2, 0));
    // Checked before the limit is set, which is reckoned from ten whole records: with 3,000
    // samples that is 30,320 bytes.
    QCOMPARE(QFileInfo(file).size(), 10 * recordSize);

    RecordLines lines;
    {
        // Caps the size a file may reach, which stands in for a full disk; the cap lasts until the
        // end of this block, and pings 13 to 15 are sent after it.
        FileSizeLimit full(rlim_t(10 * recordSize + room));
        QVERIFY(full.isActive());
        for (int number = 10; number < 13; ++number) {
            const QByteArray block = send(number);
            // Only records that fitted are added to the expected list; in the row with room for
            // one that is number 10, while 11 and 12 are left out.
            if (number - 10 < writtenWhileFull)
                sent << block;
        }
    }
    // Measured before writing resumes, so a partial record at the end would be caught here even if
    // a later ping removed it.
    QCOMPARE(QFileInfo(file).size(), sent.size() * recordSize);
    for (int number = 13; number < 16; ++number)
        sent << send(number);

    QCOMPARE(readRecords(contents(file)), sent);
    const int dropped = 3 - writtenWhileFull;
    // One line opens the run of drops, with the system's reason, and one closes it at the first
    // record written again; with one of three written, the number is 2.
    QCOMPARE(lines.lines, QStringList({"Raw data record not written whole, records dropped: " + file + ": File too large",
                                       QString("Raw data records written again after %1 dropped: ").arg(dropped) + file}));
}

// Runs with a QCoreApplication and needs no display. The include after it brings in the code moc
// makes for the Q_OBJECT class, which is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEchosounderDataLogger)
#include "tst_echosounderdatalogger.moc"
