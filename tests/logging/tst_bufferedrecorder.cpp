#include <QtTest>

#include <memory>

#include <sys/stat.h>

#include "FileSizeLimit.h"
#include "KeptTemporaryDir.h"
#include "RecordedFileSteps.h"
#include "LoggingFixtures.h"
#include "logging/BufferedRecorder.h"

using namespace LoggingFiles;

// The rolling text log of one file: record format, taking over a file, trimming at the limit, in-place and
// atomic writes, and what happens when the file cannot be written.
class TestBufferedRecorder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void recordFormat_data();
    void recordFormat();
    void oldestRecordDroppedAtTheLimit();
    void takenOverFileIsNotRewrittenUntilAsked();
    void newPathGetsTheLogOnlyOnFlush();
    void missingFolderWritesNothing();
    void restartKeepsTheNewestRecords_data();
    void restartKeepsTheNewestRecords();
    void oneLineOfManyRecordsStaysBounded();
    void foreignFileLosesOneLinePerRecord();
    void textsCannotEndTheirRecord();
    void restartKeepsExactlyTheRecordsWritten_data();
    void restartKeepsExactlyTheRecordsWritten();
    void unterminatedLastRecord_data();
    void unterminatedLastRecord();
    void failedWriteKeepsRecordsPending_data();
    void failedWriteKeepsRecordsPending();
    void failedFlushKeepsTheOldFile();
    void flushOnAFullDiskKeepsTheOldFile();
    void periodicWriteOnAFullDiskKeepsTheOldFile_data();
    void periodicWriteOnAFullDiskKeepsTheOldFile();
    void linkInPlaceOfTheLog_data();
    void linkInPlaceOfTheLog();
    void plantedBesideTheLog_data();
    void plantedBesideTheLog();
    void savesLastThroughALossOfPower_data();
    void savesLastThroughALossOfPower();
    void takeOverIsBounded_data();
    void takeOverIsBounded();

private:
    std::unique_ptr<KeptTemporaryDir> dir;
    QString path(const QString& name) const { return dir->path() + "/" + name; }
    const FixedClock clock{QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9), Qt::UTC)};
};

namespace {
const QByteArray stamp = "05-Mar-2019_14:07:09 (UTC) >> ";

// Counts occurrences of "<<".
int recordEnds(const QByteArray& bytes)
{
    return bytes.count("<<");
}

QByteArray records(int first, int last)
{
    QByteArray bytes;
    for (int i = first; i <= last; ++i)
        bytes += stamp + "r" + QByteArray::number(i) + "<<";
    return bytes;
}
}

void TestBufferedRecorder::init()
{
    dir.reset(new KeptTemporaryDir);
    QVERIFY(dir->isValid());
}

void TestBufferedRecorder::cleanup()
{
    dir.reset();
}

void TestBufferedRecorder::recordFormat_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("codes"); // one per text; -1000 for a plain record
    QTest::addColumn<QByteArray>("file");
    const int plain = -1000;
    QTest::newRow("plain") << QStringList{"ABC"} << QList<int>{plain} << QByteArray(stamp + "ABC<<");
    QTest::newRow("coded") << QStringList{"x"} << QList<int>{76} << QByteArray(stamp + "76: x<<");
    QTest::newRow("negative code") << QStringList{"y"} << QList<int>{-3} << QByteArray(stamp + "-3: y<<");
    QTest::newRow("outside Latin-1") << QStringList{QString::fromUtf8("\u20ac")} << QList<int>{plain}
                                     << QByteArray(stamp + "?<<");
    QTest::newRow("Latin-1 kept") << QStringList{QString::fromUtf8("\u00e6\u00f8")} << QList<int>{plain}
                                  << QByteArray(stamp + "\xe6\xf8<<");
    QTest::newRow("empty") << QStringList{""} << QList<int>{plain} << QByteArray(stamp + "<<");
    QTest::newRow("line ends kept") << QStringList{"A\r\n", "B\r\n"} << QList<int>{plain, plain}
                                    << QByteArray(stamp + "A\r\n<<" + stamp + "B\r\n<<");
    QTest::newRow("no line ends, one line") << QStringList{"A", "B"} << QList<int>{plain, plain}
                                            << QByteArray(stamp + "A<<" + stamp + "B<<");
    // A "<" that could end the record, or stand for an escaped one, is written "<~"; no other text changes.
    QTest::newRow("record end in a text") << QStringList{"A<<B"} << QList<int>{plain} << QByteArray(stamp + "A<~<B<<");
    QTest::newRow("text ending in <") << QStringList{"A<"} << QList<int>{82} << QByteArray(stamp + "82: A<~<<");
    QTest::newRow("escape in a text") << QStringList{"<~A~<~~"} << QList<int>{plain}
                                      << QByteArray(stamp + "<~~A~<~~~<<");
    QTest::newRow("single < and ~ unchanged") << QStringList{"<A ~ B<C ~<"} << QList<int>{plain}
                                              << QByteArray(stamp + "<A ~ B<C ~<~<<");
    QTest::newRow("text of < only") << QStringList{"<<<"} << QList<int>{plain} << QByteArray(stamp + "<~<~<~<<");
}

void TestBufferedRecorder::recordFormat()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, codes);
    QFETCH(QByteArray, file);
    BufferedRecorder recorder(path("log.txt"), 500);
    for (int i = 0; i < texts.size(); ++i) {
        if (codes.at(i) == -1000)
            recorder.addRecord(texts.at(i));
        else
            recorder.addCodedRecord(codes.at(i), texts.at(i));
    }
    recorder.flushToFile();
    QCOMPARE(read(path("log.txt")), file);
}

void TestBufferedRecorder::oldestRecordDroppedAtTheLimit()
{
    BufferedRecorder recorder(path("log.txt"), 500);
    for (int i = 1; i <= 500; ++i)
        recorder.addRecord("r" + QString::number(i));
    recorder.writeToFile();
    QCOMPARE(read(path("log.txt")), records(1, 500));
    recorder.addRecord("r501");
    recorder.writeToFile();
    QCOMPARE(read(path("log.txt")), records(2, 501));
}

void TestBufferedRecorder::takenOverFileIsNotRewrittenUntilAsked()
{
    const QByteArray content = records(1, 3) + "\r\ntrailing line";
    QVERIFY(write(path("log.txt"), content));
    {
        BufferedRecorder recorder(path("log.txt"), 500);
        QVERIFY(QFile::remove(path("log.txt")));
        recorder.writeToFile();
        QVERIFY(!QFile::exists(path("log.txt")));
        // The same records; the last, without its end, is ended.
        recorder.flushToFile();
        QCOMPARE(read(path("log.txt")), content + "<<");
        // Appending writes everything behind the text taken over.
        recorder.addRecord("r4");
        recorder.writeToFile();
        QCOMPARE(read(path("log.txt")), content + "<<" + stamp + "r4<<");
    }
}

void TestBufferedRecorder::newPathGetsTheLogOnlyOnFlush()
{
    BufferedRecorder recorder(path("log.txt"), 500);
    recorder.addRecord("r1");
    recorder.writeToFile();
    QVERIFY(QDir(dir->path()).mkdir("moved"));
    recorder.setFilePath(path("moved/log.txt"));
    QCOMPARE(recorder.getFilePath(), path("moved/log.txt"));
    recorder.writeToFile();
    QVERIFY(!QFile::exists(path("moved/log.txt")));
    recorder.flushToFile();
    QCOMPARE(read(path("moved/log.txt")), records(1, 1));
    QCOMPARE(read(path("log.txt")), records(1, 1));
}

void TestBufferedRecorder::missingFolderWritesNothing()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Log file not written, its records are kept: "));
    BufferedRecorder recorder(path("absent/log.txt"), 500);
    recorder.addRecord("r1");
    recorder.writeToFile();
    QVERIFY(!QDir(path("absent")).exists());
    recorder.setFilePath(path("log.txt"));
}

void TestBufferedRecorder::restartKeepsTheNewestRecords_data()
{
    QTest::addColumn<QByteArray>("text"); // "%1" stands for the record's number
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("firstKept"); // after one new record
    QTest::newRow("600 records of one line") << QByteArray("line %1\r\n") << 600 << 102;
    QTest::newRow("500 records of two lines") << QByteArray("$SDDBT,%1*00\r\n$SDMTW,%1*00\r\n") << 500 << 2;
    QTest::newRow("500 records of any bytes") << QByteArray("\x01\n%1\r\xff<\n\n") << 500 << 2;
    // Files written before texts were escaped: a run of "<" ends a record with its last two.
    QTest::newRow("500 records ending in <") << QByteArray("%1<") << 500 << 2;
    QTest::newRow("500 records each holding 600 record ends") << QByteArray("%1" + QByteArray(1200, '<')) << 500 << 2;
}

// The log after a restart holds its newest records, counted by their ends whatever lines they hold, and
// drops the oldest of them for each new one, as it does while it runs.
void TestBufferedRecorder::restartKeepsTheNewestRecords()
{
    QFETCH(QByteArray, text);
    QFETCH(int, records);
    QFETCH(int, firstKept);
    const auto logged = [&text](int first, int last) {
        QByteArray bytes;
        for (int i = first; i <= last; ++i)
            bytes += stamp + QByteArray(text).replace("%1", QByteArray::number(i)) + "<<";
        return bytes;
    };
    QVERIFY(write(path("log.txt"), logged(1, records)));
    BufferedRecorder recorder(path("log.txt"), 500);
    recorder.addRecord("new");
    recorder.writeToFile();
    QCOMPARE(read(path("log.txt")), logged(firstKept, records) + stamp + "new<<");
}

void TestBufferedRecorder::oneLineOfManyRecordsStaysBounded()
{
    QByteArray errors;
    for (int i = 1; i <= 600; ++i)
        errors += stamp + "82: datagram " + QByteArray::number(i) + "<<";
    QVERIFY(write(path("UDP_Binary_Datagrams.txt"), errors));
    for (int start = 1; start <= 3; ++start) {
        BufferedRecorder recorder(path("UDP_Binary_Datagrams.txt"), 500);
        for (int i = 0; i < 10; ++i)
            recorder.addCodedRecord(82, QStringLiteral("run %1 record %2").arg(start).arg(i));
        recorder.writeToFile();
        const QByteArray bytes = read(path("UDP_Binary_Datagrams.txt"));
        QCOMPARE(recordEnds(bytes), 500);
        QVERIFY(bytes.startsWith(stamp));
        QVERIFY(bytes.endsWith(QByteArray(stamp + QStringLiteral("82: run %1 record 9<<").arg(start).toLatin1())));
    }
}

void TestBufferedRecorder::foreignFileLosesOneLinePerRecord()
{
    QByteArray foreign;
    for (int i = 1; i <= 500; ++i)
        foreign += "foreign line " + QByteArray::number(i) + "\n";
    QVERIFY(write(path("log.txt"), foreign));
    BufferedRecorder recorder(path("log.txt"), 500);
    recorder.addRecord("first");
    recorder.writeToFile();
    const QByteArray kept = foreign.mid(foreign.indexOf('\n') + 1);
    QCOMPARE(read(path("log.txt")), kept + stamp + "first<<");
    recorder.addRecord("second");
    recorder.writeToFile();
    QCOMPARE(read(path("log.txt")), kept.mid(kept.indexOf('\n') + 1) + stamp + "first<<" + stamp + "second<<");
}

void TestBufferedRecorder::textsCannotEndTheirRecord()
{
    BufferedRecorder recorder(path("log.txt"), 2);
    recorder.addRecord("a<<" + stamp + "forged<<b<");
    recorder.addRecord("c");
    recorder.writeToFile();
    const QByteArray first = stamp + "a<~<" + stamp + "forged<~<b<~<<";
    QCOMPARE(read(path("log.txt")), first + stamp + "c<<");
    // The oldest record goes whole.
    recorder.addRecord("d");
    recorder.writeToFile();
    QCOMPARE(read(path("log.txt")), QByteArray(stamp + "c<<" + stamp + "d<<"));
}

void TestBufferedRecorder::restartKeepsExactlyTheRecordsWritten_data()
{
    QTest::addColumn<QStringList>("texts"); // each begins with its number and a blank
    const auto numbered = [](int count, const QString& text) {
        QStringList texts;
        for (int i = 1; i <= count; ++i)
            texts.append(QString::number(i) + " " + text);
        return texts;
    };
    QTest::newRow("texts holding record ends") << numbered(600, "a<<b<<");
    QTest::newRow("texts ending in <") << numbered(600, "$GPTXT,1*00<");
    QTest::newRow("texts forging a record") << numbered(600, "x<<" + QString::fromLatin1(stamp) + "0: forged<<");
    QTest::newRow("texts holding the escape") << numbered(600, "<~ <~~ ~<");
    QTest::newRow("300 records, then 600 record ends in one")
        << (numbered(300, "$SDDPT,1.0,0.5*00") << "301 " + QString("<<").repeated(600));
    // Escaped, the longest text a datagram gives is twice as long; the take-over keeps it whole.
    QTest::newRow("texts of < as long as a datagram") << numbered(600, QString(1455, '<'));
}

// Whatever the texts, a log taken over after a restart holds exactly the records it held before it, and goes
// on as a log that never stopped.
void TestBufferedRecorder::restartKeepsExactlyTheRecordsWritten()
{
    QFETCH(QStringList, texts);
    const int first = qMax(1, texts.size() - 499);
    BufferedRecorder running(path("running.txt"), 500);
    {
        BufferedRecorder before(path("restarted.txt"), 500);
        for (const QString& text : qAsConst(texts)) {
            before.addCodedRecord(82, text);
            running.addCodedRecord(82, text);
        }
    }
    running.flushToFile();
    const QByteArray written = read(path("running.txt"));
    QCOMPARE(read(path("restarted.txt")), written);
    QCOMPARE(recordEnds(written), qMin(500, texts.size()));
    QVERIFY(written.startsWith(stamp + "82: " + QByteArray::number(first) + " "));

    BufferedRecorder after(path("restarted.txt"), 500);
    for (int i = 0; i < 2; ++i) {
        after.addCodedRecord(82, "new<");
        running.addCodedRecord(82, "new<");
    }
    after.writeToFile();
    running.writeToFile();
    const QByteArray continued = read(path("running.txt"));
    QCOMPARE(read(path("restarted.txt")), continued);
    QCOMPARE(recordEnds(continued), qMin(500, texts.size() + 2));
    QVERIFY(continued.startsWith(stamp + "82: " + QByteArray::number(qMax(1, texts.size() - 497)) + " "));
    QVERIFY(continued.endsWith(stamp + "82: new<~<<" + stamp + "82: new<~<<"));
}

void TestBufferedRecorder::unterminatedLastRecord_data()
{
    QTest::addColumn<QByteArray>("tail"); // behind three records
    QTest::addColumn<QByteArray>("afterOneMore"); // the log of at most four records after one more
    QTest::newRow("record cut short") << QByteArray(stamp + "r4 cu") << records(2, 3) + stamp + "r4 cu<<" + records(5, 5);
    QTest::newRow("cut between its closing marks") << QByteArray(stamp + "r4<")
                                                   << records(2, 3) + stamp + "r4<<<" + records(5, 5);
    QTest::newRow("stamp only") << stamp << records(2, 3) + stamp + "<<" + records(5, 5);
    QTest::newRow("zeros of a write that never finished") << QByteArray(4096, '\0') << records(1, 3) + records(5, 5);
}

// A last record without its end is ended (or, when nothing of it is left, dropped) and counted on its own; it
// never takes the next record in.
void TestBufferedRecorder::unterminatedLastRecord()
{
    QFETCH(QByteArray, tail);
    QFETCH(QByteArray, afterOneMore);
    QVERIFY(write(path("log.txt"), records(1, 3) + tail));
    BufferedRecorder recorder(path("log.txt"), 4);
    recorder.addRecord("r5");
    recorder.writeToFile();
    QCOMPARE(read(path("log.txt")), afterOneMore);
}

void TestBufferedRecorder::failedWriteKeepsRecordsPending_data()
{
    QTest::addColumn<bool>("deviceFull");
    QTest::addColumn<QString>("error");
    QTest::newRow("device in place of the file") << true << "not a regular file";
    QTest::newRow("folder removed") << false << "No such file or directory";
}

void TestBufferedRecorder::failedWriteKeepsRecordsPending()
{
    QFETCH(bool, deviceFull);
    QFETCH(QString, error);
    QVERIFY(QDir(dir->path()).mkdir("logs"));
    const QString failing = deviceFull ? QStringLiteral("/dev/full") : path("logs/log.txt");
    const QString good = path("good.txt");
    // The recorder saves on destruction: it always ends on a writable path, whatever happens here. (An atomic
    // save to "/dev/full" would replace the device file.)
    struct Recorder {
        BufferedRecorder* recorder;
        QString last;
        ~Recorder()
        {
            recorder->setFilePath(last);
            delete recorder;
        }
    } guard{new BufferedRecorder(failing, 500), good};
    BufferedRecorder& recorder = *guard.recorder;
    if (!deviceFull)
        QVERIFY(QDir(path("logs")).removeRecursively());

    recorder.addRecord("r1");
    WarningCounter warnings("Log file not written");
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("Log file not written, its records are kept: " + failing + ": " + error));
    recorder.writeToFile();
    // The failure lasts: no second warning, whatever the write.
    recorder.addRecord("r2");
    recorder.writeToFile();
    recorder.writeToFile();
    QCOMPARE(warnings.count(), 1);

    recorder.setFilePath(good);
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Log file written again: " + good));
    recorder.writeToFile();
    QCOMPARE(read(good), records(1, 2));
    // Written: nothing pending any more.
    QVERIFY(QFile::remove(good));
    recorder.writeToFile();
    QVERIFY(!QFile::exists(good));
}

void TestBufferedRecorder::failedFlushKeepsTheOldFile()
{
    QVERIFY(write(path("log.txt"), records(1, 1)));
    BufferedRecorder recorder(path("log.txt"), 500);
    recorder.setFilePath(path("gone/log.txt"));
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("Log file not written, its records are kept: " + path("gone/log.txt")
                                    + ": No such file or directory"));
    recorder.flushToFile();
    QVERIFY(QDir(dir->path()).mkdir("gone"));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Log file written again: " + path("gone/log.txt")));
    // Nothing was added, yet the failed save left the log pending: the next in-place write delivers it.
    recorder.writeToFile();
    QCOMPARE(read(path("gone/log.txt")), records(1, 1));
}

// The open succeeds and the writes fail: the log on disk stays whole and the records stay pending.
void TestBufferedRecorder::flushOnAFullDiskKeepsTheOldFile()
{
    QVERIFY(write(path("log.txt"), records(1, 3)));
    BufferedRecorder recorder(path("log.txt"), 500);
    recorder.addRecord("r4");
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Log file not written, its records are kept: " + path("log.txt")
                                                  + ": File too large"));
    {
        FileSizeLimit full(100);
        QVERIFY(full.isActive());
        recorder.flushToFile();
    }
    QCOMPARE(read(path("log.txt")), records(1, 3));

    QTest::ignoreMessage(QtDebugMsg, qPrintable("Log file written again: " + path("log.txt")));
    recorder.writeToFile();
    QCOMPARE(read(path("log.txt")), records(1, 4));
}

void TestBufferedRecorder::periodicWriteOnAFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("room"); // bytes a file may reach
    QTest::newRow("room for the old log and part of the new one") << qint64(records(1, 20).size() + 40);
    QTest::newRow("room for less than the old log") << qint64(100);
}

// The write of each minute, like the whole replace, leaves the last good log as it was when the volume is full
// or the file may grow no further: never shorter, never cut inside a record. Its line names the system's cause.
void TestBufferedRecorder::periodicWriteOnAFullDiskKeepsTheOldFile()
{
    QFETCH(qint64, room);
    QVERIFY(write(path("NMEA_UDP.txt"), records(1, 20)));
    BufferedRecorder recorder(path("NMEA_UDP.txt"), 500);
    for (int i = 21; i <= 30; ++i)
        recorder.addRecord("r" + QString::number(i));
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Log file not written, its records are kept: " + path("NMEA_UDP.txt")
                                                  + ": File too large"));
    {
        FileSizeLimit full{rlim_t(room)};
        QVERIFY(full.isActive());
        recorder.writeToFile();
    }
    QCOMPARE(read(path("NMEA_UDP.txt")), records(1, 20));

    // The records stay pending: the next write delivers them, with nothing new added.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Log file written again: " + path("NMEA_UDP.txt")));
    recorder.writeToFile();
    QCOMPARE(read(path("NMEA_UDP.txt")), records(1, 30));
}

void TestBufferedRecorder::linkInPlaceOfTheLog_data()
{
    QTest::addColumn<bool>("atomic");
    QTest::newRow("written in place") << false;
    QTest::newRow("replaced whole") << true;
}

// A link planted in place of a log on the device: the file it names is left untouched, the link stays,
// the records stay pending, and one line names the log.
void TestBufferedRecorder::linkInPlaceOfTheLog()
{
    QFETCH(bool, atomic);
    const QString elsewhere = path("elsewhere.txt");
    QVERIFY(write(elsewhere, "kept"));
    const QString log = path("UDP_NMEA_Datagrams.txt");
    QVERIFY(QFile::link(elsewhere, log));
    {
        BufferedRecorder recorder(log, 500);
        recorder.addCodedRecord(2, "$GPDPT,1.0,0.0*4A");
        WarningCounter warnings("Log file not written");
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Log file not written, its records are kept: " + log + ": a symbolic link"));
        if (atomic)
            recorder.flushToFile();
        else
            recorder.writeToFile();
        recorder.addCodedRecord(2, "$GPDPT,2.0,0.0*49");
        recorder.writeToFile();
        recorder.flushToFile();
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(read(elsewhere), QByteArray("kept"));
        QCOMPARE(QFileInfo(log).symLinkTarget(), elsewhere);

        // Once the link is gone the records held meanwhile reach the log.
        QVERIFY(QFile::remove(log));
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Log file written again: " + log));
        recorder.writeToFile();
        QCOMPARE(recordEnds(read(log)), 2);
    }
    QCOMPARE(read(elsewhere), QByteArray("kept"));
}

void TestBufferedRecorder::plantedBesideTheLog_data()
{
    QTest::addColumn<QString>("planted"); // what lies beside the log: "link", "fifo", "file" or "folder"
    QTest::newRow("a link to another file") << "link";
    QTest::newRow("a FIFO without a reader") << "fifo";
    QTest::newRow("the text of a write cut short") << "file";
    QTest::newRow("a folder") << "folder";
}

// The new text of a log goes beside it under a name of its own, made for that write, before it takes the
// log's name. Whatever lies beside under another name ("<log>.new", as an older program wrote) is neither
// followed, nor waited on, nor in the way: it stays as it is, and the log is written.
void TestBufferedRecorder::plantedBesideTheLog()
{
    QFETCH(QString, planted);
    const QString log = path("UDP_NMEA_Datagrams.txt");
    const QString beside = log + ".new";
    const QString elsewhere = path("elsewhere.txt");
    QVERIFY(write(elsewhere, "kept"));
    if (planted == "link")
        QVERIFY(QFile::link(elsewhere, beside));
    else if (planted == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(beside).constData(), 0600), 0);
    else if (planted == "folder")
        QVERIFY(QDir().mkpath(beside + "/inside"));
    else
        QVERIFY(write(beside, "05-Mar-2019_14:07:09 (UTC) >> cut"));
    const QFileInfo before(beside);

    BufferedRecorder recorder(log, 500);
    recorder.addRecord("r1");
    recorder.writeToFile();
    recorder.addRecord("r2");
    recorder.flushToFile();
    QCOMPARE(read(log), records(1, 2));
    QCOMPARE(read(elsewhere), QByteArray("kept"));
    const QFileInfo after(beside);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.size(), before.size());
}

void TestBufferedRecorder::savesLastThroughALossOfPower_data()
{
    QTest::addColumn<bool>("renameKeepsData");
    QTest::addColumn<bool>("flush");
    QTest::addColumn<bool>("synced");

    QTest::newRow("ext4, the write of each minute") << true << false << false;
    QTest::newRow("ext4, the replace of each eleventh minute") << true << true << false;
    QTest::newRow("vfat, the write of each minute") << false << false << true;
    QTest::newRow("vfat, the replace of each eleventh minute") << false << true << true;
}

// On ext4 a log reaches the flash with the system's write-back as before, and the file system keeps it whole;
// on a file system that may write the rename first, every save of a log is synced as a settings file is.
void TestBufferedRecorder::savesLastThroughALossOfPower()
{
    QFETCH(bool, renameKeepsData);
    QFETCH(bool, flush);
    QFETCH(bool, synced);

    const QString log = path("NMEA_UDP.txt");
    QVERIFY(write(log, records(1, 1)));
    QVERIFY(QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner));
    BufferedRecorder recorder(log, 500);
    recorder.addRecord("r2");
    {
        RecordedFileSteps recorded(renameKeepsData);
        if (flush)
            recorder.flushToFile();
        else
            recorder.writeToFile();
        QStringList steps = RecordedFileSteps::savedToDisk("NMEA_UDP.txt", QFileInfo(log).dir().dirName());
        steps.insert(1, "mode NMEA_UDP.txt~ 600");
        if (!synced)
            steps = QStringList({steps.at(0), steps.at(1), steps.at(2), steps.at(4)});
        QCOMPARE(recorded.steps(), steps);
    }
    QCOMPARE(read(log), records(1, 2));
    QCOMPARE(QFile::permissions(log), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestBufferedRecorder::takeOverIsBounded_data()
{
    QTest::addColumn<int>("maxRecords");
    QTest::addColumn<qint64>("hole"); // bytes of zeros in front of the content
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("takenOver");

    const QByteArray longest = stamp + "-2147483648: " + QByteArray(1460, 'y') + "<<";
    const int longestRecord = int(BufferedRecorder::largestFileTakenOver(1));
    const QByteArray tooLong = stamp + "7: " + QByteArray(3000, 'z') + "<<";
    QTest::newRow("two records with the longest text") << 2 << qint64(0) << longest + longest << longest + longest;
    QTest::newRow("a longer record is cut") << 3 << qint64(0) << longest + tooLong << longest + tooLong.left(longestRecord - 2) + "<<";
    QTest::newRow("three longest records, the end read") << 2 << qint64(0) << longest + records(1, 1) + longest + longest
                                                         << longest + longest;
    QTest::newRow("200 MB of zeros") << 500 << qint64(200000000) << QByteArray() << QByteArray();
    QTest::newRow("200 MB of zeros, then 600 records") << 500 << qint64(200000000) << records(1, 600) << records(101, 600);
}

// Only the end of a file is read, as much as its records could fill, and a record longer than any the unit
// writes is cut; the log keeps the newest records found there.
void TestBufferedRecorder::takeOverIsBounded()
{
    QFETCH(int, maxRecords);
    QFETCH(qint64, hole);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, takenOver);
    const QString file = path("NMEA_UDP.txt");
    QVERIFY(write(file, QByteArray()));
    QVERIFY(QFile::resize(file, hole));
    QFile log(file);
    QVERIFY(log.open(QIODevice::Append));
    QCOMPARE(log.write(content), qint64(content.size()));
    log.close();

    BufferedRecorder recorder(file, maxRecords);
    recorder.writeToFile();
    QCOMPARE(QFileInfo(file).size(), hole + content.size());
    recorder.flushToFile();
    QCOMPARE(read(file), takenOver);
}

int main(int argc, char** argv)
{
    // Month names of the C locale, as the stamps in the expected texts.
    qputenv("LC_ALL", "C");
    QCoreApplication app(argc, argv);
    TestBufferedRecorder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bufferedrecorder.moc"
