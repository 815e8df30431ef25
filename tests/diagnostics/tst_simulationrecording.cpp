/*
 * Drives SimulationDataManager and its files, mostly in recording mode, and compares what lands in
 * sim_data with the expected bytes. The usual path is createFile(), setReading(false), a write
 * slot that buffers data, then runStep(), which writes the buffer as one block. The order matters:
 * setReading(false) drops buffered data and removes the managed files from disk, so it has to come
 * before the data. Expected debug messages are registered ahead of the call that emits them,
 * because Qt Test fails a test whose ignored message does not arrive.
 */
#include <QTextCodec>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <utility>

#include "FileSizeLimit.h"
#include "MessageLines.h"
#include "SimulationFixture.h"

// Recording: what the write slots collect reaches the disk once a step, in the text and binary layouts.
class TestSimulationRecording : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each test function and, where there is a data
    // table, around each row. The tests depend on this: they use the relative path sim_data, and
    // several expect that folder to be absent when they start.
    void init() { work.enter(); }
    void cleanup() { work.leave(); }

    void binaryBlockLayout();
    // Qt Test pairs a table with its test by the _data suffix, so the two have to be renamed
    // together.
    void textBlocks_data();
    void textBlocks();
    void replayModeIgnoresData_data();
    void replayModeIgnoresData();
    void switchDropsBufferedData_data();
    void switchDropsBufferedData();
    void recordingRemovesEveryDiskFileAtOnce();
    void unwritableFolderDiscardsTheSecond();
    void textIsUtf8WhateverTheLocale();
    void fifoInPlaceOfTheFileIsNotRead();
    void linkInPlaceOfTheFileIsNotWritten();
    void fullDiskKeepsWholeBlocks_data();
    void fullDiskKeepsWholeBlocks();
    void dropRunCountsSecondsNotOpened();

private:
    WorkFolder work;
};

// The expected bytes are spelled out in hex, not built with binaryBlock(), so an error shared by
// the writer and that helper would still show here.
void TestSimulationRecording::binaryBlockLayout()
{
    SimulationDataManager manager;
    manager.createFile("b.bin", true, false, 0, nullptr);
    manager.setReading(false);
    // Switching to recording does not make the folder. It appears with the first block written.
    QVERIFY(!QDir("sim_data").exists());

    manager.getFile("b.bin")->writeBinaryChunk(QByteArray("\x01\x02\x03", 3), "ab", 1);
    // 19 is 4 + 3 for the data, 4 + 4 for the text and 4 for the number. The 4 bytes that hold the
    // block's own length are not counted.
    QTest::ignoreMessage(QtDebugMsg, "Binary buffer size (write): 19");
    QVERIFY(runStep(manager));

    // Numbers are big-endian. 00000013 is the block length 19, followed by the data length 3 and
    // its bytes, the text length 4 (in bytes, for two UTF-16 units) with "ab", and the number 1.
    const QByteArray expected = QByteArray::fromHex("00000013"
                                                    "00000003010203"
                                                    "0000000400610062"
                                                    "00000001");
    QCOMPARE(diskBytes("b.bin"), expected);

    // A second without data adds nothing: no empty block.
    QVERIFY(runStep(manager));
    QCOMPARE(diskBytes("b.bin"), expected);

    // The next second with data appends its own block.
    manager.getFile("b.bin")->writeBinaryChunk(QByteArray(), QString(), -2);
    QVERIFY(runStep(manager));
    QCOMPARE(diskBytes("b.bin"), expected + QByteArray::fromHex("0000000c" "ffffffff" "ffffffff" "fffffffe"));
}

void TestSimulationRecording::textBlocks_data()
{
    QTest::addColumn<bool>("asList");
    // Each inner list is handed over before one step, as a single list or chunk by chunk depending
    // on asList. With chunks, an empty inner list is a second without data.
    QTest::addColumn<QList<QStringList>>("seconds");
    QTest::addColumn<QByteArray>("expected");

    // Items are joined with ~, so an empty item leaves two of them side by side.
    QTest::newRow("list with an empty item") << true << QList<QStringList>{{"x", "", "y"}}
                                             << textBlock({"x~~y"});
    // Written out without textBlock(), to pin the layout itself: a line of 72 # after each chunk,
    // then an empty line and a line of 13 + to close the block, with CR LF as line end.
    QTest::newRow("two chunks in one second")
        << false << QList<QStringList>{{"first", "second"}}
        << QByteArray("first\r\n" + QByteArray(72, '#') + "\r\nsecond\r\n" + QByteArray(72, '#') + "\r\n\r\n" +
                      QByteArray(13, '+') + "\r\n");
    QTest::newRow("two seconds") << false << QList<QStringList>{{"A"}, {}, {"B"}}
                                 << textBlock({"A"}) + textBlock({"B"});
    QTest::newRow("empty chunk") << false << QList<QStringList>{{""}} << textBlock({""});
    QTest::newRow("chunk with a line break") << false << QList<QStringList>{{"p\r\nq"}} << textBlock({"p\r\nq"});
    QTest::newRow("lists in two seconds") << true << QList<QStringList>{{"a", "b"}, {"c"}}
                                             << textBlock({"a~b"}) + textBlock({"c"});
    // An empty list makes no block, although an empty chunk does. The null QByteArray() here means
    // that no file may exist, so it must not be replaced by an empty but non-null one.
    QTest::newRow("empty list") << true << QList<QStringList>{{}} << QByteArray();
}

void TestSimulationRecording::textBlocks()
{
    QFETCH(bool, asList);
    QFETCH(QList<QStringList>, seconds);
    QFETCH(QByteArray, expected);

    SimulationDataManager manager;
    manager.createFile("t.txt", false, asList, 0, nullptr);
    manager.setReading(false);
    SimulationDataFile* file = manager.getFile("t.txt");
    for (const QStringList& second : seconds) {
        if (asList) {
            file->writeTextList(second);
        } else {
            for (const QString& chunk : second) {
                // One message is needed for each chunk, because writeTextChunk() announces each
                // chunk itself.
                QTest::ignoreMessage(QtDebugMsg, qPrintable("Writing:  " + chunk));
                file->writeTextChunk(chunk);
            }
        }
        QVERIFY(runStep(manager));
    }
    // Nothing to write leaves no file at all.
    QCOMPARE(QFile::exists(simPath("t.txt")), !expected.isNull());
    QCOMPARE(diskBytes("t.txt"), expected);
}

void TestSimulationRecording::replayModeIgnoresData_data()
{
    QTest::addColumn<bool>("binary");
    QTest::addColumn<bool>("asList");
    QTest::newRow("chunk") << false << false;
    QTest::newRow("list") << false << true;
    QTest::newRow("binary") << true << false;
}

void TestSimulationRecording::replayModeIgnoresData()
{
    QFETCH(bool, binary);
    QFETCH(bool, asList);

    // The file is used without a manager. It starts out in replay mode, so no setReading() call is
    // needed, and writeData() below stands in for the step.
    SimulationDataFile file("r.dat", binary, asList, 0);
    QVERIFY(file.isReading());
    if (binary) {
        file.writeBinaryChunk("data", "info", 0);
    } else if (asList) {
        file.writeTextList({"a", "b"});
    } else {
        // The chunk is still announced.
        QTest::ignoreMessage(QtDebugMsg, "Writing:  ignored");
        file.writeTextChunk("ignored");
    }
    file.writeData();
    QVERIFY(!QFile::exists(simPath("r.dat")));
    QVERIFY(!QDir("sim_data").exists());
}

void TestSimulationRecording::switchDropsBufferedData_data()
{
    QTest::addColumn<bool>("binary");
    QTest::addColumn<bool>("toReplayFirst");
    QTest::newRow("text, through replay") << false << true;
    QTest::newRow("binary, through replay") << true << true;
    QTest::newRow("text, recording again") << false << false;
    QTest::newRow("binary, recording again") << true << false;
}

void TestSimulationRecording::switchDropsBufferedData()
{
    QFETCH(bool, binary);
    QFETCH(bool, toReplayFirst);

    SimulationDataManager manager;
    manager.createFile("s.dat", binary, false, 0, nullptr);
    SimulationDataFile* file = manager.getFile("s.dat");
    auto record = [&](const QString& text) {
        if (binary)
            file->writeBinaryChunk(text.toUtf8(), text, 0);
        else
            file->writeTextChunk(text);
    };

    manager.setReading(false);
    record("old");
    // Without this branch setReading(false) is called while recording is already on, and it has to
    // drop "old" all the same. With it, a replay step runs in between, which must not write "old"
    // either.
    if (toReplayFirst) {
        manager.setReading(true);
        QVERIFY(runStep(manager));
    }
    manager.setReading(false);
    record("new");
    QVERIFY(runStep(manager));

    const QByteArray expected = binary ? binaryBlock(binaryRecord("new", "new", 0)) : textBlock({"new"});
    QCOMPARE(diskBytes("s.dat"), expected);
}

void TestSimulationRecording::recordingRemovesEveryDiskFileAtOnce()
{
    QVERIFY(writeDiskFile(simPath("one.txt"), textBlock({"old"})));
    QVERIFY(writeDiskFile(simPath("two.bin"), binaryBlock(binaryRecord("old", "old", 0))));
    QVERIFY(writeDiskFile(simPath("other.txt"), "not a simulation file of the manager"));

    SimulationDataManager manager;
    manager.createFile("one.txt", false, false, 0, nullptr);
    manager.createFile("two.bin", true, false, 0, nullptr);
    QVERIFY(QFile::exists(simPath("one.txt")));

    // The switch is announced once for each of the two files.
    QTest::ignoreMessage(QtDebugMsg, "Reading changed to:  false");
    QTest::ignoreMessage(QtDebugMsg, "Reading changed to:  false");
    // The removal happens inside this call, before any step has run. The file other.txt survives
    // because it was never given to createFile().
    manager.setReading(false);
    QVERIFY(!manager.isReading());
    QVERIFY(!QFile::exists(simPath("one.txt")));
    QVERIFY(!QFile::exists(simPath("two.bin")));
    QVERIFY(QFile::exists(simPath("other.txt")));

    // A recording without data leaves them absent.
    QVERIFY(runStep(manager));
    QVERIFY(!QFile::exists(simPath("one.txt")));
}

void TestSimulationRecording::unwritableFolderDiscardsTheSecond()
{
    // A plain file where the folder belongs: neither the folder nor the file inside can be made.
    QVERIFY(writeDiskFile("sim_data", "in the way"));

    SimulationDataManager manager;
    manager.createFile("t.txt", false, false, 0, nullptr);
    manager.createFile("b.bin", true, false, 0, nullptr);
    manager.setReading(false);
    manager.getFile("t.txt")->writeTextChunk("lost");
    manager.getFile("b.bin")->writeBinaryChunk("lost", "lost", 1);
    // Both files hold data for this second, so each reports its own failed opening, while the step
    // itself still succeeds.
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for writing!!");
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for writing!!");
    QVERIFY(runStep(manager));

    // Once the folder can be made, that second's data are gone and the next second's arrive alone.
    QVERIFY(QFile::remove("sim_data"));
    // No new data is given before this step. If the lost second had been kept for another try, it
    // would be written now and the folder would appear.
    QVERIFY(runStep(manager));
    QVERIFY(!QDir("sim_data").exists());
    manager.getFile("t.txt")->writeTextChunk("kept");
    QVERIFY(runStep(manager));
    QCOMPARE(diskBytes("t.txt"), textBlock({"kept"}));
    QVERIFY(!QFile::exists(simPath("b.bin")));
}

void TestSimulationRecording::textIsUtf8WhateverTheLocale()
{
    QTextCodec* const previous = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));

    const QString chunk = QStringLiteral("Tiefe \u00e4");
    SimulationDataManager manager;
    manager.createFile("u.txt", false, false, 0, nullptr);
    manager.setReading(false);
    manager.getFile("u.txt")->writeTextChunk(chunk);
    QVERIFY(runStep(manager));
    const QByteArray bytes = diskBytes("u.txt");

    manager.setReading(true);
    QSignalSpy chunks(manager.getFile("u.txt"), &SimulationDataFile::textChunkData);
    QVERIFY(runStep(manager));
    // The codec applies to the whole process, and a failing QCOMPARE returns from the function at
    // once, so it is put back ahead of the comparisons.
    QTextCodec::setCodecForLocale(previous);

    QCOMPARE(bytes, textBlock({"Tiefe \xC3\xA4"}));
    QCOMPARE(chunks.count(), 1);
    QCOMPARE(chunks.at(0).at(0).toString(), chunk);
}

// A FIFO named like the file replayed: refused, the replay goes on without waiting for a writer.
void TestSimulationRecording::fifoInPlaceOfTheFileIsNotRead()
{
    QVERIFY(QDir().mkpath("sim_data"));
    QCOMPARE(::mkfifo("sim_data/b.bin", 0644), 0);
    SimulationDataManager manager;
    manager.createFile("b.bin", true, false, 0, nullptr);
    manager.setReading(true);
    QSignalSpy data(manager.getFile("b.bin"), &SimulationDataFile::binaryData);
    QTest::ignoreMessage(QtDebugMsg, "Simulation data file is not a regular file, not read: sim_data/b.bin");
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for reading!!");
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did not
    // look at the file type first would hang in this step.
    QVERIFY(runStep(manager));
    QCOMPARE(data.count(), 0);
    QVERIFY(QFileInfo("sim_data/b.bin").exists());
}

// A link named like the file recorded: the file it names is left untouched and the second's data dropped.
void TestSimulationRecording::linkInPlaceOfTheFileIsNotWritten()
{
    QVERIFY(writeDiskFile("elsewhere.txt", "kept"));
    SimulationDataManager manager;
    manager.createFile("t.txt", false, false, 0, nullptr);
    manager.setReading(false);
    // The link is made only after setReading(false), because that call removes the managed files
    // from disk and would take the link with them. The folder is made by hand since no block has
    // been written yet.
    QVERIFY(QDir().mkpath("sim_data"));
    // The target is absolute because a relative one would be resolved from sim_data, where the
    // link lies, and not from the current folder.
    QVERIFY(QFile::link(QDir::current().absoluteFilePath("elsewhere.txt"), simPath("t.txt")));
    manager.getFile("t.txt")->writeTextChunk("lost");
    QTest::ignoreMessage(QtDebugMsg, "Simulation data file is a symbolic link, not written: sim_data/t.txt");
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for writing!!");
    QVERIFY(runStep(manager));
    QFile elsewhere("elsewhere.txt");
    QVERIFY(elsewhere.open(QIODevice::ReadOnly));
    QCOMPARE(elsewhere.readAll(), QByteArray("kept"));
    QVERIFY(QFileInfo(simPath("t.txt")).isSymLink());
}

void TestSimulationRecording::fullDiskKeepsWholeBlocks_data()
{
    QTest::addColumn<bool>("binary");
    QTest::addColumn<int>("length");
    QTest::addColumn<qint64>("room");
    // How many of the three seconds recorded under the limit still fit into the file.
    QTest::addColumn<int>("writtenWhileFull");

    // Ten blocks of one chunk each are on file when the disk fills; room counts the bytes left after them.
    // A binary block of a 1,000-byte chunk is 1,024 bytes long, a text block 1,093 bytes.
    QTest::newRow("binary, room for part of a block") << true << 1000 << qint64(512) << 0;
    QTest::newRow("text, room for part of a block") << false << 1000 << qint64(600) << 0;
    QTest::newRow("binary, no room") << true << 1000 << qint64(0) << 0;
    QTest::newRow("text, no room") << false << 1000 << qint64(0) << 0;
    // The limit is 10 * 1,024 + 1,023 = 11,263 bytes, while the eleventh block would end at
    // 11,264.
    QTest::newRow("binary, a byte short of a block") << true << 1000 << qint64(1023) << 0;
    QTest::newRow("text, a byte short of a block") << false << 1000 << qint64(1092) << 0;
    // The first of the three seconds fits to the byte, and the two after it find no room.
    QTest::newRow("binary, room for one block") << true << 1000 << qint64(1024) << 1;
    QTest::newRow("text, room for one block") << false << 1000 << qint64(1093) << 1;
    // The room is about half of a block of 40,024 or 40,093 bytes. A block this long need not
    // reach the file in a single write, so part of it may be on disk when the failure comes, and
    // that part must not stay.
    QTest::newRow("binary, blocks longer than a write buffer") << true << 40000 << qint64(20000) << 0;
    QTest::newRow("text, blocks longer than a write buffer") << false << 40000 << qint64(20000) << 0;
}

// Seconds recorded while the disk is full are dropped whole; the file stays a plain row of whole blocks, and
// those recorded once there is room again are replayed like every other.
void TestSimulationRecording::fullDiskKeepsWholeBlocks()
{
    QFETCH(bool, binary);
    QFETCH(int, length);
    QFETCH(qint64, room);
    QFETCH(int, writtenWhileFull);

    SimulationDataManager manager;
    manager.createFile("f.dat", binary, false, 0, nullptr);
    manager.setReading(false);
    SimulationDataFile* file = manager.getFile("f.dat");
    QByteArray kept;
    QStringList replayed;
    // One chunk, given outside the limit: the debug line that announces a text chunk is as long as the chunk.
    const auto give = [&](int number) {
        const QByteArray chunk(length, char('a' + number));
        if (binary) {
            file->writeBinaryChunk(chunk, "ping", number);
            return std::make_pair(binaryBlock(binaryRecord(chunk, "ping", number)),
                                  "binary:" + QString::fromLatin1(chunk.toHex()) + ",ping," + QString::number(number));
        }
        file->writeTextChunk(QString::fromLatin1(chunk));
        return std::make_pair(textBlock({chunk}), "chunk:" + QString::fromLatin1(chunk));
    };
    const auto record = [&](int number) {
        const auto given = give(number);
        kept += given.first;
        replayed << given.second;
        return runStep(manager);
    };
    for (int number = 0; number < 10; ++number)
        QVERIFY(record(number));
    const qint64 blockSize = kept.size() / 10;
    // The 24 bytes are 4 for the block length, 4 for the data length, 4 + 8 for "ping" in UTF-16
    // and 4 for the number. The 93 bytes are 2 for the line end of the chunk, 74 for the separator
    // line, 2 for the empty line and 15 for the terminator line.
    QCOMPARE(blockSize, qint64(binary ? length + 24 : length + 93));
    QCOMPARE(QFileInfo(simPath("f.dat")).size(), 10 * blockSize);

    MessageLines lines("Simulation data block");
    for (int number = 10; number < 13; ++number) {
        const auto given = give(number);
        {
            // The limit counts from the start of the file, so the ten blocks already there are
            // part of it. The inner scope ends it before the next chunk is given and before the
            // results are compared.
            FileSizeLimit full(rlim_t(10 * blockSize + room));
            QVERIFY(full.isActive());
            QVERIFY(runStep(manager));
        }
        if (number - 10 < writtenWhileFull) {
            kept += given.first;
            replayed << given.second;
        }
    }
    // Checked before more seconds are recorded, so that a leftover part of a dropped block shows
    // while it is still at the end of the file.
    QCOMPARE(QFileInfo(simPath("f.dat")).size(), qint64(kept.size()));
    for (int number = 13; number < 16; ++number)
        QVERIFY(record(number));
    QCOMPARE(diskBytes("f.dat"), kept);
    // A run of drops gives two messages, one at its first drop and one at the next block written,
    // with the count. If one block fits, second 10 is written and 11 and 12 are dropped, which
    // makes 2; otherwise all three are dropped.
    const int dropped = 3 - writtenWhileFull;
    QCOMPARE(lines.lines,
             QStringList({"Simulation data block not written whole, blocks dropped: sim_data/f.dat: File too large",
                          QString("Simulation data blocks written again after %1 dropped: sim_data/f.dat").arg(dropped)}));

    ReplayLog log;
    log.follow(file);
    manager.setReading(true);
    // At this point replayed has one entry for each block and so gives the number of steps. The
    // "end" entry is not a block and is therefore inserted only after the loop.
    for (int step = 0; step < replayed.size(); ++step)
        QVERIFY(runStep(manager));
    // The end is told as the last block is read, before that block is delivered.
    replayed.insert(replayed.size() - 1, "end");
    QCOMPARE(log.take(), replayed);
}

// A second that finds its file unopenable within a run of drops is one more dropped.
void TestSimulationRecording::dropRunCountsSecondsNotOpened()
{
    SimulationDataManager manager;
    manager.createFile("t.txt", false, false, 0, nullptr);
    manager.setReading(false);
    SimulationDataFile* file = manager.getFile("t.txt");
    MessageLines lines("Simulation data block");

    file->writeTextChunk("first");
    QVERIFY(runStep(manager));
    file->writeTextChunk("full");
    {
        // The limit equals the size of the block on file, 5 + 93 = 98 bytes, so no byte of "full"
        // fits.
        FileSizeLimit full(rlim_t(textBlock({"first"}).size()));
        QVERIFY(full.isActive());
        QVERIFY(runStep(manager));
    }
    // A folder under the file's name makes the opening fail. The real file waits as aside.txt and
    // is back before "last" is recorded, so both surviving blocks end up in the same file.
    QVERIFY(QFile::rename(simPath("t.txt"), "aside.txt"));
    QVERIFY(QDir().mkdir(simPath("t.txt")));
    file->writeTextChunk("unopened");
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for writing!!");
    QVERIFY(runStep(manager));
    QVERIFY(QDir().rmdir(simPath("t.txt")));
    QVERIFY(QFile::rename("aside.txt", simPath("t.txt")));
    file->writeTextChunk("last");
    QVERIFY(runStep(manager));

    QCOMPARE(diskBytes("t.txt"), textBlock({"first"}) + textBlock({"last"}));
    // The count 2 stands for "full" and "unopened". The failed opening neither ends the run nor
    // starts a new one, so there is still just one pair of messages.
    QCOMPARE(lines.lines,
             QStringList({"Simulation data block not written whole, blocks dropped: sim_data/t.txt: File too large",
                          "Simulation data blocks written again after 2 dropped: sim_data/t.txt"}));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class. The guiless main runs without a display.
QTEST_GUILESS_MAIN(TestSimulationRecording)
#include "tst_simulationrecording.moc"
