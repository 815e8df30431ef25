/*
 * Exercises LongTermLogger on real folders below the current directory: a recorded batch becomes
 * one history file on the logging device, while the number for the next file is kept in a small
 * file on separate storage. The constructor picks up that stored number or starts it at zero.
 * After recordToFile() the tests wait for the global thread pool before they look at files,
 * numbers or signals. init() and cleanup() reset the folders and the process-wide UTC setting, so
 * no test sees the numbers or files of the one before.
 */
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include "HistoryFixtures.h"
#include "LoggingFixtures.h"
#include "core/ApplicationClock.h"
#include "logging/LongTermLogger.h"

using namespace HistoryFiles;

// Long-term history files of one channel: one file per batch, named by its running number, the number kept
// on the unit's own storage, and the start-up copies of the channel's local history files.
class TestLongTermLogger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstStartWritesNumberZero();
    void batchWithoutUtcCorrection();
    void batchWithUtcCorrection();
    void batchNotWritten_data();
    void batchNotWritten();
    void unopenableFileStillAdvances();
    void fullDeviceIsReported();
    void startUpCopies();
    void startUpCopyWithoutHistoryFile();
    void startUpCopyWithoutLoggingDevice();
    void newDeviceGetsItsFolders();

private:
    // The paths below hang on the current directory, and init() deletes three folders there, so
    // the program should run in a directory of its own.
    static QString work() { return QDir::currentPath(); }
    static QString storage() { return work() + "/storage"; }
    static QString device() { return work() + "/device/Logs/Log_n00004"; }
    // Fixed to channel 1, like channelFolder(). A test of another channel has to spell out its own
    // paths.
    static QString numberFile() { return storage() + "/HDX_Long_Term_History/Newest_File_Number_Ch1"; }
    static QString channelFolder() { return device() + "/HDX_Long_Term_History/Ch1"; }
    static QByteArray number(qint32 value);
    static void readFile(const QString& path, HistoryFileHeader& header, QList<BasicHistoryPoint>& points);
};

// Builds the expected content of the number file: QDataStream writes a qint32 as four bytes,
// highest first, so 41 becomes 00 00 00 29 in hexadecimal.
QByteArray TestLongTermLogger::number(qint32 value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// Reads a whole history file, header first and then the point list. The header must pass its own
// check, and no byte may be left over, so a file with anything appended fails here.
void TestLongTermLogger::readFile(const QString& path, HistoryFileHeader& header, QList<BasicHistoryPoint>& points)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QDataStream stream(&file);
    stream >> header >> points;
    QCOMPARE(header.check(), HistoryHeaderError::None);
    QVERIFY(stream.atEnd());
}

// Runs before each test and each data row. A number file left in storage would shift the expected
// file names, so all three folders go.
void TestLongTermLogger::init()
{
    QDir(work() + "/storage").removeRecursively();
    QDir(work() + "/device").removeRecursively();
    QDir(work() + "/History").removeRecursively();
    setUtcCorrectionValid(false);
}

void TestLongTermLogger::cleanup()
{
    // Waits first, so that no task still in the pool runs on while the shared UTC setting changes
    // under it.
    QThreadPool::globalInstance()->waitForDone();
    setUtcCorrectionValid(false);
    setSystemUtcClock(nullptr);
}

// Constructing the logger is enough to create the number file, with zero as four bytes, and the
// channel folder on the device.
void TestLongTermLogger::firstStartWritesNumberZero()
{
    LongTermLogger logger(1, true, device(), true, storage());
    QCOMPARE(LoggingFiles::read(numberFile()), QByteArray::fromHex("00000000"));
    QVERIFY(QFileInfo(channelFolder()).isDir());
    // The mask leaves out Qt's ReadUser, WriteUser and ExeUser bits, which depend on who runs the
    // test. What remains must be 0775: everything for owner and group, reading and entering for
    // others.
    QCOMPARE(QFileInfo(channelFolder()).permissions() & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                 | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QCOMPARE(logger.newestFileNumber(), 0u);
}

void TestLongTermLogger::batchWithoutUtcCorrection()
{
    LongTermLogger logger(1, true, device(), true, storage());
    QSignalSpy ordinals(&logger, &LongTermLogger::newOrdinalNumber);
    // A mark between two data points: it carries a text and no depth, the data points a depth and
    // an empty text, so both lists below have three entries in this order.
    const QList<BasicHistoryPoint> batch{dataPoint(utc(8, 0, 0), 1.0f), markPoint(utc(8, 0, 5), "Manual"),
                                         dataPoint(utc(8, 0, 10), 2.0f)};
    logger.recordToFile(batch);
    QThreadPool::globalInstance()->waitForDone();

    HistoryFileHeader header;
    QList<BasicHistoryPoint> points;
    readFile(channelFolder() + "/HDX_History_n00000_ch1_utcNA", header, points);
    QCOMPARE(header.channel(), 1u);
    QCOMPARE(header.ordinalNumber(), 0u);
    // The points do have times, but without a valid UTC correction the header must not claim a
    // first or last time, and the name ends in utcNA.
    QVERIFY(!header.firstTime().isValid() && !header.lastTime().isValid());
    QCOMPARE(firstDepths(points), QList<float>({1.0f, noHistoryValue(), 2.0f}));
    QCOMPARE(markTexts(points), QStringList({"", "Manual", ""}));
    // The stored number is the one for the next file: the batch was written as 0, and both the
    // number file and the signal now say 1.
    QCOMPARE(LoggingFiles::read(numberFile()), number(1));
    QCOMPARE(ordinals.count(), 1);
    QCOMPARE(ordinals.first().first().toUInt(), 1u);

    // An empty batch: the same kind of name, a header and no points.
    logger.recordToFile({});
    QThreadPool::globalInstance()->waitForDone();
    readFile(channelFolder() + "/HDX_History_n00001_ch1_utcNA", header, points);
    QVERIFY(points.isEmpty());
    QCOMPARE(LoggingFiles::read(numberFile()), number(2));
}

void TestLongTermLogger::batchWithUtcCorrection()
{
    // The number has to be in place before the logger is constructed, which is when it is read.
    // The folder is made here because no logger has created it yet.
    QDir().mkpath(storage() + "/HDX_Long_Term_History");
    QVERIFY(LoggingFiles::write(numberFile(), number(41)));
    setUtcCorrectionValid(true);
    LongTermLogger logger(1, true, device(), true, storage());
    // 16:07:09 at an offset of 7200 seconds is 14:07:09 UTC. The file name and the header must
    // both show the converted time.
    const QDateTime first(QDate(2019, 3, 5), QTime(16, 7, 9), Qt::OffsetFromUTC, 7200);
    logger.recordToFile({dataPoint(first), dataPoint(utc(23, 0, 0))});
    QThreadPool::globalInstance()->waitForDone();

    HistoryFileHeader header;
    QList<BasicHistoryPoint> points;
    readFile(channelFolder() + "/HDX_History_n00041_ch1_utc2019_Mar_05-14_07_09", header, points);
    QCOMPARE(header.firstTime(), QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9), Qt::UTC));
    // QDateTime compares moments in time, so the comparison above would also pass with the offset
    // still in place. The time specification needs its own check.
    QCOMPARE(header.firstTime().timeSpec(), Qt::UTC);
    QCOMPARE(header.lastTime(), utc(23, 0, 0));
    QCOMPARE(points.size(), 2);
    QCOMPARE(LoggingFiles::read(numberFile()), number(42));
}

void TestLongTermLogger::batchNotWritten_data()
{
    QTest::addColumn<bool>("loggingPossible");
    QTest::addColumn<bool>("recordingOn");
    QTest::newRow("recording off") << true << false;
    QTest::newRow("logging not possible") << false << true;
}

// Either switch alone is enough to stop a batch, and a stopped batch uses up no number: the file
// keeps the 0 written at construction, and no signal is sent.
void TestLongTermLogger::batchNotWritten()
{
    QFETCH(bool, loggingPossible);
    QFETCH(bool, recordingOn);
    LongTermLogger logger(1, loggingPossible, device(), recordingOn, storage());
    QSignalSpy ordinals(&logger, &LongTermLogger::newOrdinalNumber);
    logger.recordToFile({dataPoint(utc(8, 0, 0))});
    QThreadPool::globalInstance()->waitForDone();
    // A folder that does not exist also gives an empty list, so this holds whether or not the
    // channel folder was made.
    QVERIFY(QDir(channelFolder()).entryList(QDir::Files).isEmpty());
    QCOMPARE(LoggingFiles::read(numberFile()), number(0));
    QCOMPARE(ordinals.count(), 0);
}

// A batch that cannot be written still uses up its number, so the next batch gets a new name and
// does not run into the same obstacle again.
void TestLongTermLogger::unopenableFileStillAdvances()
{
    LongTermLogger logger(1, true, device(), true, storage());
    QSignalSpy ordinals(&logger, &LongTermLogger::newOrdinalNumber);
    // A folder in the file's place.
    QVERIFY(QDir().mkpath(channelFolder() + "/HDX_History_n00000_ch1_utcNA"));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Long-term history file is not a regular file, not written: " + channelFolder()
                                                + "/HDX_History_n00000_ch1_utcNA"));
    logger.recordToFile({dataPoint(utc(8, 0, 0))});
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(ordinals.count(), 1);
    QCOMPARE(LoggingFiles::read(numberFile()), number(1));
}

void TestLongTermLogger::fullDeviceIsReported()
{
    // The device exists on Linux but not on every Unix, so its absence skips the test instead of
    // failing it.
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full on this machine");
    LongTermLogger logger(1, true, device(), true, storage());
    // The file name is a link to a device: refused, never written to. (A full disk is tried in a namespace
    // of its own, by the tests of files that are not regular.)
    const QString fileName = channelFolder() + "/HDX_History_n00000_ch1_utcNA";
    QVERIFY(QFile::link("/dev/full", fileName));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Long-term history file is a symbolic link, not written: " + fileName));
    logger.recordToFile({dataPoint(utc(8, 0, 0))});
    QThreadPool::globalInstance()->waitForDone();
    // As with the folder in the file's place, number 0 is spent although nothing was written.
    QCOMPARE(LoggingFiles::read(numberFile()), number(1));
}

// The stored number is 7, and the two local files are written with 3 and 9. The long file's copy
// is named 7 and the short one's 9, in each case the larger of the stored number and the file's
// own, and 9 is then stored.
void TestLongTermLogger::startUpCopies()
{
    QDir().mkpath(storage() + "/HDX_Long_Term_History");
    QVERIFY(LoggingFiles::write(numberFile(), number(7)));
    QVERIFY(writeHistoryFile(work() + "/History/HDX_History_Ch1", {dataPoint(utc(8, 0, 0))}, 3));
    QVERIFY(writeHistoryFile(work() + "/History/HDX_History_Ch1_short", {dataPoint(utc(8, 0, 0)), dataPoint(utc(8, 0, 10))}, 9));
    LongTermLogger logger(1, true, device(), true, storage());
    QTest::ignoreMessage(QtDebugMsg, "12h file ch: 1");
    QTest::ignoreMessage(QtDebugMsg, "10min file ch: 1");
    logger.copyShortHistoryFiles("History/HDX_History_Ch1");

    const QString longCopy = channelFolder() + "/HDX_History_n00007_ch1_utcNA_OL";
    const QString shortCopy = channelFolder() + "/HDX_History_n00009_ch1_utcNA_OL";
    // Copied byte for byte: the copy named 7 keeps the content that was written with 3.
    QCOMPARE(LoggingFiles::read(longCopy), LoggingFiles::read(work() + "/History/HDX_History_Ch1"));
    QCOMPARE(LoggingFiles::read(shortCopy), LoggingFiles::read(work() + "/History/HDX_History_Ch1_short"));
    QCOMPARE(logger.newestFileNumber(), 9u);
    QCOMPARE(LoggingFiles::read(numberFile()), number(9));

    // The copies do not use up their number. The next batch is again 9, and only the _OL ending
    // keeps the two names apart.
    logger.recordToFile({});
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(QFile::exists(channelFolder() + "/HDX_History_n00009_ch1_utcNA"));
}

void TestLongTermLogger::startUpCopyWithoutHistoryFile()
{
    QDir().mkpath(storage() + "/HDX_Long_Term_History");
    QVERIFY(LoggingFiles::write(numberFile(), number(7)));
    LongTermLogger logger(1, true, device(), true, storage());
    // Removed after construction, so that the file found at the end can only come from the copy
    // call, which writes the 7 it holds in memory.
    QVERIFY(QFile::remove(numberFile()));
    logger.copyShortHistoryFiles("History/HDX_History_Ch1");
    QVERIFY(QDir(channelFolder()).entryList(QDir::Files).isEmpty());
    QCOMPARE(LoggingFiles::read(numberFile()), number(7));
}

// Without a device the copy call does nothing at all: the removed number file is not written
// again, no channel folder appears, and the 3 of the local file is not taken over.
void TestLongTermLogger::startUpCopyWithoutLoggingDevice()
{
    QVERIFY(writeHistoryFile(work() + "/History/HDX_History_Ch1", {dataPoint(utc(8, 0, 0))}, 3));
    LongTermLogger logger(1, false, device(), true, storage());
    QVERIFY(QFile::remove(numberFile()));
    logger.copyShortHistoryFiles("History/HDX_History_Ch1");
    QVERIFY(!QFile::exists(numberFile()));
    QVERIFY(!QFileInfo::exists(channelFolder()));
    QCOMPARE(logger.newestFileNumber(), 0u);
}

void TestLongTermLogger::newDeviceGetsItsFolders()
{
    LongTermLogger logger(2, true, device(), true, storage());
    const QString next = work() + "/device/Logs/Log_n00005";
    logger.setDevice(true, false, next);
    // The folders are there as soon as the device changes, before any batch is recorded.
    QVERIFY(QFileInfo(next + "/HDX_Long_Term_History/Ch2").isDir());
    logger.recordToFile({});
    QThreadPool::globalInstance()->waitForDone();
    // Nothing was recorded on the first device, so number 0 is still unused and goes to the new
    // one.
    QVERIFY(QFile::exists(next + "/HDX_Long_Term_History/Ch2/HDX_History_n00000_ch2_utcNA"));
}

QTEST_GUILESS_MAIN(TestLongTermLogger)
#include "tst_longtermlogger.moc"
