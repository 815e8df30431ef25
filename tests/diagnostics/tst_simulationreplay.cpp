/*
 * Writes files into sim_data by hand, replays them through SimulationDataManager and compares the
 * log of delivered signals after the steps. No test calls setReading(), because replay is the mode
 * the manager starts in. Each runStep() takes the next block of each file, and ReplayLog turns the
 * signals into entries such as "chunk:A" or "end", which take() hands over. A file that reaches
 * its end reports "end" before its last block is delivered, and the next step starts from the
 * beginning, so many tables have a step more than the content has blocks.
 */
#include <QTest>

#include "SimulationFixture.h"

// Replay: files written by hand from the layouts deliver one block a step and start again at their end.
class TestSimulationReplay : public QObject
{
    Q_OBJECT
private slots:
    void init() { work.enter(); }
    void cleanup() { work.leave(); }

    void replay_data();
    void replay();
    void firstFileAtItsEndRewindsAll_data();
    void firstFileAtItsEndRewindsAll();
    void missingFilesComplainEveryStep();

private:
    WorkFolder work;
};

namespace {
// Selects the flags given to createFile(): Binary sets the binary flag, Lists the list flag, and
// Chunks neither.
enum Kind { Chunks, Lists, Binary };
}
// Qt Test can use the enum as a column type only once it is declared as a metatype. The macro has
// to stand at global scope, where names from the unnamed namespace are still visible.
Q_DECLARE_METATYPE(Kind)

void TestSimulationReplay::replay_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("content");
    // What each step delivers, step after step.
    QTest::addColumn<QList<QStringList>>("steps");

    const QByteArray separator(72, '#');
    const QByteArray terminator(13, '+');

    // Both chunks belong to one block and so arrive in one step. That block is also the last, so
    // "end" comes first in each step.
    QTest::newRow("chunks of one second") << Chunks << textBlock({"A", "B"})
                                          << QList<QStringList>{{"end", "chunk:A", "chunk:B"},
                                                                {"end", "chunk:A", "chunk:B"}};
    // The third step shows the rewind: after the second block, the first is delivered again.
    QTest::newRow("chunks of two seconds") << Chunks << textBlock({"A"}) + textBlock({"B", "C"})
                                           << QList<QStringList>{{"chunk:A"},
                                                                 {"end", "chunk:B", "chunk:C"},
                                                                 {"chunk:A"}};
    // The chunk spans two lines in the file, and these are joined without the line break, so p and
    // q come out as "pq".
    QTest::newRow("line break inside a chunk") << Chunks << textBlock({"p\r\nq"})
                                               << QList<QStringList>{{"end", "chunk:pq"}};
    QTest::newRow("empty chunk is not replayed") << Chunks << textBlock({"", "C"})
                                                 << QList<QStringList>{{"end", "chunk:C"}, {"end", "chunk:C"}};
    // The content is a bare record, with no empty line and no line of +. The end of the file
    // closes the block instead.
    QTest::newRow("block without its terminator") << Chunks << textRecord("A")
                                                  << QList<QStringList>{{"end", "chunk:A"}, {"end", "chunk:A"}};
    QTest::newRow("empty chunk file") << Chunks << QByteArray("") << QList<QStringList>{{"end"}, {"end"}};
    // The 72 # vanish from the middle of the line, and the text on both sides comes out as the
    // single chunk "ab".
    QTest::newRow("separator inside a chunk ends its record")
        << Chunks << textBlock({"a" + separator + "b"}) << QList<QStringList>{{"end", "chunk:ab"}};
    // The first step stops at the line with the 13 +, before any separator has completed a chunk,
    // so it delivers nothing and x and y are lost. The second step starts with the separator left
    // over, which gives an empty chunk that is not replayed, and then delivers "z". The third is
    // back at the start.
    QTest::newRow("terminator inside a chunk ends the block")
        << Chunks << textBlock({"x" + terminator + "y", "z"})
        << QList<QStringList>{{}, {"end", "chunk:z"}, {}};

    // The log joins the items with |, so the empty item between x and y shows as two of them.
    QTest::newRow("list with an empty item") << Lists << textBlock({"x~~y"})
                                             << QList<QStringList>{{"end", "list:x||y"},
                                                                   {"end", "list:x||y"},
                                                                   {"end", "list:x||y"}};
    QTest::newRow("lists of two seconds") << Lists << textBlock({"a~b"}) + textBlock({"c"})
                                          << QList<QStringList>{{"list:a|b"}, {"end", "list:c"}, {"list:a|b"}};
    // A step delivers a single list even when a block holds two, unlike chunks, which come out
    // together.
    QTest::newRow("two lists in one second, one a step")
        << Lists << textBlock({"a", "b"}) << QList<QStringList>{{"list:a"}, {"end", "list:b"}, {"list:a"}};
    QTest::newRow("list of one empty item") << Lists << textBlock({""})
                                            << QList<QStringList>{{"end", "list:"}, {"end", "list:"}};
    // An empty list file still delivers a list, whereas an empty chunk file or binary file gives
    // nothing but "end".
    QTest::newRow("empty list file") << Lists << QByteArray("") << QList<QStringList>{{"end", "list:"}};

    const QByteArray record = binaryRecord("\x01\x02\x03", "ab", 1);
    QTest::newRow("binary block") << Binary << binaryBlock(record)
                                  << QList<QStringList>{{"end", "binary:010203,ab,1"},
                                                        {"end", "binary:010203,ab,1"}};
    // The second block holds two records, and both are delivered in the same step.
    QTest::newRow("binary blocks of two seconds")
        << Binary << binaryBlock(binaryRecord("a", "first", 0)) + binaryBlock(binaryRecord("b", "", 1) +
                                                                            binaryRecord("c", "third", -1))
        << QList<QStringList>{{"binary:61,first,0"}, {"end", "binary:62,,1", "binary:63,third,-1"},
                              {"binary:61,first,0"}};
    // The text claims 4 bytes but only 2 follow. The data read before it is kept, while the text
    // comes out empty and the number as 0. The explicit size 2 is needed because the bytes begin
    // with a zero.
    QTest::newRow("record cut short in its text")
        << Binary << binaryBlock(bigEndian32(3) + "\x01\x02\x03" + bigEndian32(4) + QByteArray("\0a", 2))
        << QList<QStringList>{{"end", "binary:010203,,0"}};
    QTest::newRow("record of data only") << Binary << binaryBlock(bigEndian32(2) + "\x01\x02")
                                         << QList<QStringList>{{"end", "binary:0102,,0"}};
    QTest::newRow("empty binary file") << Binary << QByteArray("") << QList<QStringList>{{"end"}};
    // A block whose length reaches past the end of the file is cut short: nothing of it comes out, and the
    // file is at its end. The length of a null block (all bits set) stands for no bytes.
    QTest::newRow("block longer than the file")
        << Binary << binaryBlock(record) + bigEndian32(0x7FFFFFFF) + record
        << QList<QStringList>{{"binary:010203,ab,1"}, {"end"}, {"binary:010203,ab,1"}};
    // Only 2 of the 4 length bytes are there. The step reports the end without a record, and the
    // next one starts again at the first block.
    QTest::newRow("block length cut short")
        << Binary << binaryBlock(record) + QByteArray("\0\0", 2)
        << QList<QStringList>{{"binary:010203,ab,1"}, {"end"}, {"binary:010203,ab,1"}};
    // The null block uses up a step of its own without delivering anything, and the record follows
    // in the next.
    QTest::newRow("null block") << Binary << bigEndian32(0xFFFFFFFF) + binaryBlock(record)
                                << QList<QStringList>{{}, {"end", "binary:010203,ab,1"}, {}};
}

void TestSimulationReplay::replay()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, content);
    QFETCH(QList<QStringList>, steps);

    QVERIFY(writeDiskFile(simPath("replay.dat"), content));
    SimulationDataManager manager;
    manager.createFile("replay.dat", kind == Binary, kind == Lists, 0, nullptr);
    ReplayLog log;
    log.follow(manager.getFile("replay.dat"));

    for (int i = 0; i < steps.size(); ++i) {
        QVERIFY(runStep(manager));
        // take() is called after each step, so an entry that comes a step early or late fails at
        // the step where it happens.
        QCOMPARE(log.take(), steps.at(i));
    }
    // Replay leaves the file as it was.
    QCOMPARE(diskBytes("replay.dat"), content);
}

void TestSimulationReplay::firstFileAtItsEndRewindsAll_data()
{
    QTest::addColumn<bool>("shortFileFirst");
    QTest::newRow("short file created first") << true;
    QTest::newRow("short file created last") << false;
}

void TestSimulationReplay::firstFileAtItsEndRewindsAll()
{
    QFETCH(bool, shortFileFirst);

    QVERIFY(writeDiskFile(simPath("short.txt"), textBlock({"s"})));
    QVERIFY(writeDiskFile(simPath("long.txt"), textBlock({"l1"}) + textBlock({"l2"}) + textBlock({"l3"})));
    SimulationDataManager manager;
    // Within a step the files are handled in the order they were created, which is why both orders
    // are tested.
    for (const char* name : shortFileFirst ? QList<const char*>{"short.txt", "long.txt"}
                                           : QList<const char*>{"long.txt", "short.txt"})
        manager.createFile(name, false, false, 0, nullptr);
    ReplayLog log;
    // Both files write to one log, and the prefixes tell them apart, so the order between the
    // files can be checked as well.
    log.follow(manager.getFile("short.txt"), "short ");
    log.follow(manager.getFile("long.txt"), "long ");

    // The long file never gets past its first block: the short one rewinds every file at each step.
    const QStringList expected = shortFileFirst ? QStringList{"short end", "short chunk:s", "long chunk:l1"}
                                                : QStringList{"long chunk:l1", "short end", "short chunk:s"};
    for (int step = 0; step < 3; ++step) {
        QVERIFY(runStep(manager));
        QCOMPARE(log.take(), expected);
    }
}

void TestSimulationReplay::missingFilesComplainEveryStep()
{
    SimulationDataManager manager;
    manager.createFile("missing.bin", true, false, 0, nullptr);
    manager.createFile("missing.lst", false, true, 0, nullptr);
    manager.createFile("missing.txt", false, false, 0, nullptr);
    manager.createFile("present.txt", false, false, 0, nullptr);
    ReplayLog log;
    for (const char* name : {"missing.bin", "missing.lst", "missing.txt", "present.txt"})
        log.follow(manager.getFile(name), QString(name) + " ");

    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtDebugMsg, "Problem opening file for reading!!");
    QVERIFY(runStep(manager));
    // The missing list file still delivers an empty list but reports no "end", unlike a list file
    // that exists and is empty.
    QCOMPARE(log.take(), QStringList{"missing.lst list:"});
    // Replay creates neither files nor the folder.
    QVERIFY(!QDir("sim_data").exists());

    // The other files go on.
    QVERIFY(writeDiskFile(simPath("present.txt"), textBlock({"p1"}) + textBlock({"p2"})));
    for (int step = 0; step < 2; ++step) {
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtDebugMsg, "Problem opening file for reading!!");
        QVERIFY(runStep(manager));
    }
    // Since a missing file reports no end, it does not rewind the others, and present.txt moves on
    // from p1 to p2. The extra parentheses keep the preprocessor from splitting the braced list at
    // its commas.
    QCOMPARE(log.take(), (QStringList{"missing.lst list:", "present.txt chunk:p1", "missing.lst list:",
                                      "present.txt end", "present.txt chunk:p2"}));
    QVERIFY(!QFile::exists(simPath("missing.bin")));
}

QTEST_GUILESS_MAIN(TestSimulationReplay)
#include "tst_simulationreplay.moc"
