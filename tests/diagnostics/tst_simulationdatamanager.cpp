/*
 * Checks SimulationDataManager and its SimulationDataFile objects, which record received data into
 * the folder sim_data and replay it. Data handed to a file reaches the disk, or comes back as
 * signals, only when the manager's timer makes a step; runStep makes one without waiting, and
 * ReplayLog collects what a followed file emits. The manager's reading and enabled modes are
 * passed on to its files. The functions work on real files inside a WorkFolder.
 */
#include <QTest>

#include "NamedChild.h"
#include "SimulationFixture.h"
#include "comms/NmeaController.h"
#include "echogram/MultipleES_TransducersBuffer.h"

// The manager: its files, its modes, its step timer, and the files' names and lifetimes.
class TestSimulationDataManager : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init() and cleanup() around each row of a table as well, so the work folder is
    // entered and left once per row.
    void init() { work.enter(); }
    void cleanup() { work.leave(); }

    void startsEnabledInReplayWithItsStepRunning();
    void getFileFindsTheFirstOfAName();
    void createFileStartsReplayFromTheBeginning();
    void namesOutsideTheFolderAreRefused_data();
    void namesOutsideTheFolderAreRefused();
    void fileWithoutPlainNameTouchesNothing();
    void fileDeletedByItsParentLeavesTheManager_data();
    void fileDeletedByItsParentLeavesTheManager();
    void disabledFilesIgnoreDataAndTheStepStops();
    void replayedSignalsMatchTheReceivers_data();
    void replayedSignalsMatchTheReceivers();

private:
    WorkFolder work;
};

void TestSimulationDataManager::startsEnabledInReplayWithItsStepRunning()
{
    SimulationDataManager manager;
    QVERIFY(manager.isEnabled());
    QVERIFY(manager.isReading());
    QTimer* timer = FOUND(stepTimer(manager));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(manager.getFile("anything"), nullptr);
    // A step over no files does nothing.
    QVERIFY(runStep(manager));
    // A step without files must not stop the timer; only a disabled manager does that, as
    // disabledFilesIgnoreDataAndTheStepStops() shows.
    QVERIFY(timer->isActive());
}

void TestSimulationDataManager::getFileFindsTheFirstOfAName()
{
    SimulationDataManager manager;
    // After the name, createFile takes whether the file is binary, whether it is a list, its
    // number and its parent. A second file of the same name is accepted, but getFile() finds the
    // one created first, here number 7. Names differ by case.
    manager.createFile("n.txt", false, true, 7, nullptr);
    manager.createFile("n.txt", true, false, 8, nullptr);
    manager.createFile("m.bin", true, false, 9, nullptr);

    SimulationDataFile* first = manager.getFile("n.txt");
    QVERIFY(first);
    QCOMPARE(first->getNumber(), 7);
    QVERIFY(!first->isBinary());
    QVERIFY(first->isList());
    QCOMPARE(manager.getFile("m.bin")->getName(), QString("m.bin"));
    QCOMPARE(manager.getFile("N.txt"), nullptr);
}

void TestSimulationDataManager::createFileStartsReplayFromTheBeginning()
{
    SimulationDataManager manager;
    manager.createFile("a.txt", false, false, 0, nullptr);
    manager.setReading(false);
    SimulationDataFile* a = manager.getFile("a.txt");
    // A step between the two writes puts them on disk as separate chunks, so the replay can later
    // be caught half-way.
    a->writeTextChunk("one");
    QVERIFY(runStep(manager));
    a->writeTextChunk("two");
    QVERIFY(runStep(manager));

    // A new file switches every file, and the manager, to replay at the beginning.
    QTest::ignoreMessage(QtDebugMsg, "Reading changed to:  true");
    // ignoreMessage covers a single message and fails the test if it does not come, so the call is
    // repeated for the second one expected.
    QTest::ignoreMessage(QtDebugMsg, "Reading changed to:  true");
    manager.createFile("b.txt", false, false, 0, nullptr);
    QVERIFY(manager.isReading());
    QVERIFY(a->isReading());
    QVERIFY(manager.getFile("b.txt")->isReading());

    ReplayLog log;
    log.follow(a);
    // b.txt has never been written, so the step cannot open it. The failure must not keep a.txt
    // from being replayed.
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for reading!!");
    QVERIFY(runStep(manager));
    QCOMPARE(log.take(), QStringList{"chunk:one"});

    // Half-way through, another new file starts the first over again.
    manager.createFile("c.txt", false, false, 0, nullptr);
    // Now b.txt and c.txt are both missing on disk, hence two messages. Without the restart the
    // log would show "chunk:two".
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for reading!!");
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for reading!!");
    QVERIFY(runStep(manager));
    QCOMPARE(log.take(), QStringList{"chunk:one"});
}

void TestSimulationDataManager::namesOutsideTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../x";
    QTest::newRow("subfolder") << "a/b";
    // Names the same file as "../x" does from inside sim_data, which the test fills with "keep me"
    // beforehand.
    QTest::newRow("absolute") << QDir::current().filePath("x");
    QTest::newRow("backslash") << "..\\x";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("empty") << "";
}

void TestSimulationDataManager::namesOutsideTheFolderAreRefused()
{
    QFETCH(QString, name);

    // The file that "sim_data/../x" would name, and one at the absolute path.
    QVERIFY(writeDiskFile("x", "keep me"));
    QVERIFY(writeDiskFile(simPath("a/b"), "keep me too"));

    SimulationDataManager manager;
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Simulation data file name refused: " + name));
    manager.createFile(name, false, false, 0, nullptr);
    QCOMPARE(manager.getFile(name), nullptr);

    // A refused name must leave the manager usable: a plain name given next is recorded as usual,
    // and that step must not touch the two prepared files either.
    manager.createFile("plain", false, false, 0, nullptr);
    manager.setReading(false);
    manager.getFile("plain")->writeTextChunk("recorded");
    QVERIFY(runStep(manager));

    QCOMPARE(diskBytes("plain"), textBlock({"recorded"}));
    QCOMPARE(diskBytes("../x"), QByteArray("keep me"));
    QCOMPARE(diskBytes("a/b"), QByteArray("keep me too"));
}

void TestSimulationDataManager::fileWithoutPlainNameTouchesNothing()
{
    QVERIFY(writeDiskFile("x", "keep me"));
    // Built directly, so the manager's check of the name is passed by. The file keeps the name as
    // given but must fail to open for writing, and says so in the expected message.
    SimulationDataFile file("../x", false, false, 0);
    QCOMPARE(file.getName(), QString("../x"));
    file.setReading(false);
    file.writeTextChunk("never written");
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for writing!!");
    file.writeData();
    QCOMPARE(diskBytes("../x"), QByteArray("keep me"));
}

void TestSimulationDataManager::fileDeletedByItsParentLeavesTheManager_data()
{
    QTest::addColumn<bool>("parentIsAnotherFile");
    QTest::newRow("parent object") << false;
    QTest::newRow("parent is another file of the manager") << true;
}

void TestSimulationDataManager::fileDeletedByItsParentLeavesTheManager()
{
    QFETCH(bool, parentIsAnotherFile);

    QVERIFY(writeDiskFile(simPath("kept.txt"), textBlock({"k"})));
    auto* parent = new QObject;
    // Held by a pointer, so that the test decides whether the manager or the parent is destroyed
    // first.
    QScopedPointer<SimulationDataManager> manager(new SimulationDataManager);
    manager->createFile("owner.txt", false, false, 0, nullptr);
    manager->createFile("child.txt", false, false, 0,
                        parentIsAnotherFile ? static_cast<QObject*>(manager->getFile("owner.txt")) : parent);
    manager->createFile("kept.txt", false, false, 0, nullptr);
    QVERIFY(manager->getFile("child.txt"));
    ReplayLog log;
    log.follow(manager->getFile("kept.txt"));

    if (parentIsAnotherFile) {
        // The manager deletes the owner first; the child goes with it and is not deleted again.
        manager.reset();
        delete parent;
        return;
    }
    delete parent;
    QCOMPARE(manager->getFile("child.txt"), nullptr);
    QVERIFY(manager->getFile("owner.txt"));

    // The next step and the mode switch reach only the files still alive.
    QTest::ignoreMessage(QtDebugMsg, "Problem opening file for reading!!");
    QVERIFY(runStep(*manager));
    // kept.txt holds a single chunk, so the first step already reads its last one; the end is
    // reported before that chunk.
    QCOMPARE(log.take(), (QStringList{"end", "chunk:k"}));
    // Switching to recording drops the earlier recording, so kept.txt must be gone. That also
    // shows that the switch still reaches the files after one of them was deleted.
    manager->setReading(false);
    QVERIFY(!QFile::exists(simPath("kept.txt")));
    manager.reset();
}

void TestSimulationDataManager::disabledFilesIgnoreDataAndTheStepStops()
{
    SimulationDataManager manager;
    manager.createFile("t.txt", false, false, 0, nullptr);
    manager.createFile("b.bin", true, false, 0, nullptr);
    manager.setReading(false);
    SimulationDataFile* text = manager.getFile("t.txt");
    SimulationDataFile* binary = manager.getFile("b.bin");

    // Disabling reaches the files at once, but the timer runs on until its next step finds the
    // manager disabled and stops it.
    manager.setEnabled(false);
    QVERIFY(!manager.isEnabled());
    QVERIFY(!text->isEnabled());
    QVERIFY(!binary->isEnabled());
    text->writeTextChunk("ignored");
    text->writeTextList({"ignored"});
    binary->writeBinaryChunk("ignored", "ignored", 0);
    QVERIFY(FOUND(stepTimer(manager))->isActive());
    QVERIFY(runStep(manager));
    QVERIFY(!FOUND(stepTimer(manager))->isActive());

    // Enabled again, the step runs again; what came while disabled is not there.
    manager.setEnabled(true);
    // Enabling has to start the timer again, since no step would otherwise come to do it.
    QVERIFY(text->isEnabled());
    QVERIFY(FOUND(stepTimer(manager))->isActive());
    QVERIFY(runStep(manager));
    // The folder is created only when there is something to write. Its absence after a step proves
    // that none of the three ignored writes was kept.
    QVERIFY(!QDir("sim_data").exists());
    text->writeTextChunk("taken");
    QVERIFY(runStep(manager));
    QCOMPARE(diskBytes("t.txt"), textBlock({"taken"}));

    // Disabled files do not replay either, even when driven directly.
    manager.setReading(true);
    manager.setEnabled(false);
    ReplayLog log;
    log.follow(text);
    // Called past the manager, to show that the file itself refuses while disabled.
    text->readData();
    QVERIFY(runStep(manager));
    QCOMPARE(log.take(), QStringList());
    manager.setEnabled(true);
    // Neither the direct call nor the disabled step has used up anything: the replay still begins
    // with the first chunk.
    QVERIFY(runStep(manager));
    QCOMPARE(log.take(), (QStringList{"end", "chunk:taken"}));
}

void TestSimulationDataManager::replayedSignalsMatchTheReceivers_data()
{
    QTest::addColumn<QByteArray>("signalSignature");
    QTest::addColumn<bool>("toEchoData");
    QTest::newRow("echo data") << QByteArray("binaryData(QByteArray,QString,int)") << true;
    QTest::newRow("sentences") << QByteArray("textChunkData(QString)") << false;
}

void TestSimulationDataManager::replayedSignalsMatchTheReceivers()
{
    QFETCH(QByteArray, signalSignature);
    QFETCH(bool, toEchoData);

    const QMetaObject& source = SimulationDataFile::staticMetaObject;
    QVERIFY(source.indexOfSignal(signalSignature) >= 0);
    // Puts the slot's name before the signal's argument list: "textChunkData(QString)" gives
    // "simDataReceived(QString)". A connection made by such strings is checked only when the
    // program runs, so a changed argument would not stop the build.
    const QByteArray slotSignature =
        "simDataReceived" + signalSignature.mid(signalSignature.indexOf('('));
    const QMetaObject* receiver =
        toEchoData ? &MultipleES_TransducersBuffer::staticMetaObject : &NmeaController::staticMetaObject;
    const int slot = receiver->indexOfSlot(slotSignature);
    QVERIFY2(slot >= 0, slotSignature);
    // The slots are private, so other classes cannot call them by name; the meta-object still
    // finds them.
    QCOMPARE(receiver->method(slot).access(), QMetaMethod::Private);
    QVERIFY(QMetaObject::checkConnectArgs(signalSignature, slotSignature));
}

// Timers, files and meta-objects need no more than a core application, so the test runs without a
// display.
QTEST_GUILESS_MAIN(TestSimulationDataManager)
#include "tst_simulationdatamanager.moc"
