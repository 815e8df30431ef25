/*
 * Plays two instances with two WorkingFolderLock objects on one folder: the first takes the lock,
 * the second is turned away and gets it once the first is destroyed. The tests also cover the text
 * reported for a refusal, a child process that outlives the lock's holder, and a folder that does
 * not exist. Finding the holder's process id is tested apart from any real lock, on listings
 * written by hand.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QProcess>

#include <memory>

#include <unistd.h>

#include "KeptTemporaryDir.h"
#include "core/WorkingFolderLock.h"

// The lock that keeps a second instance out of a working folder. Two opens of one folder exclude each other
// within one process as between two, so one test process plays both instances.
class TestWorkingFolderLock : public QObject
{
    Q_OBJECT

private slots:
    void secondOpenWaitsThenNamesTheHolder();
    void lockGoesWithItsHolder();
    void programsStartedDoNotInheritIt();
    void folderThatCannotBeOpened();
    void holderInTheListing_data();
    void holderInTheListing();

private:
    KeptTemporaryDir dir;
};

void TestWorkingFolderLock::secondOpenWaitsThenNamesTheHolder()
{
    // Stays alive to the end of the test, so the second object finds the folder locked for the
    // whole of its wait.
    WorkingFolderLock first(dir.path());
    QCOMPARE(first.take(0), WorkingFolderLock::Outcome::Taken);

    WorkingFolderLock second(dir.path());
    const int waitMs = 200;
    QElapsedTimer waited;
    waited.start();
    const WorkingFolderLock::Outcome outcome = second.take(waitMs);
    QCOMPARE(outcome, WorkingFolderLock::Outcome::HeldByAnother);
    // Only a lower bound is checked, so a slow machine cannot fail the test; the timer starts
    // before the call and covers all of its wait.
    QVERIFY2(waited.elapsed() >= waitMs, qPrintable(QString::number(waited.elapsed())));
    // Both locks belong to this process, so the holder reported is the test itself.
    QCOMPARE(second.holder(), qint64(::getpid()));
    QCOMPARE(second.line(outcome, waitMs),
             QString("Not started: another instance of the program runs in the working folder %1 (process %2), "
                     "still after 200 ms")
                 .arg(QDir(dir.path()).absolutePath())
                 .arg(::getpid()));
}

void TestWorkingFolderLock::lockGoesWithItsHolder()
{
    // Held by pointer so that reset() can destroy the lock in mid-test.
    auto first = std::make_unique<WorkingFolderLock>(dir.path());
    QCOMPARE(first->take(0), WorkingFolderLock::Outcome::Taken);
    WorkingFolderLock second(dir.path());
    QCOMPARE(second.take(0), WorkingFolderLock::Outcome::HeldByAnother);
    first.reset();
    // The object that was refused tries again: a failed attempt does not spoil it for a later one.
    QCOMPARE(second.take(0), WorkingFolderLock::Outcome::Taken);
}

// A program the unit starts, the restart's new instance or a download, runs on after the unit has ended: it
// must not keep the folder locked.
void TestWorkingFolderLock::programsStartedDoNotInheritIt()
{
    auto first = std::make_unique<WorkingFolderLock>(dir.path());
    QCOMPARE(first->take(0), WorkingFolderLock::Outcome::Taken);
    QProcess child;
    // Without arguments cat reads its standard input until that is closed, so it is still running
    // when the lock is let go.
    child.start("cat", QStringList());
    // The child must have been started while the lock was held, or it would have had nothing to
    // inherit.
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    first.reset();

    WorkingFolderLock next(dir.path());
    QCOMPARE(next.take(0), WorkingFolderLock::Outcome::Taken);
    // Ends the input, on which cat exits by itself.
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished());
}

void TestWorkingFolderLock::folderThatCannotBeOpened()
{
    const QString missing = dir.filePath("missing");
    WorkingFolderLock lock(missing);
    const WorkingFolderLock::Outcome outcome = lock.take(WorkingFolderLock::waitMs);
    QCOMPARE(outcome, WorkingFolderLock::Outcome::NotTaken);
    // The text names the folder and the system's reason, and unlike the one for a held lock it
    // gives no waiting time.
    QCOMPARE(lock.line(outcome, WorkingFolderLock::waitMs),
             "Working folder not locked, a second instance would run beside this one: " + missing
                 + ": not opened: No such file or directory");
}

void TestWorkingFolderLock::holderInTheListing_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<qint64>("holder");

    // A lock of another kind on another inode, 77, which the search has to skip.
    const QByteArray other = "1: POSIX  ADVISORY  WRITE 99 fd:01:77 0 EOF\n";
    QTest::newRow("listed") << other + "2: FLOCK  ADVISORY  WRITE 4711 fd:01:123456 0 EOF\n" << qint64(4711);
    QTest::newRow("a waiter passed over")
        << QByteArray("2: -> FLOCK  ADVISORY  WRITE 815 fd:01:123456 0 EOF\n"
                      "2: FLOCK  ADVISORY  WRITE 4711 fd:01:123456 0 EOF\n")
        << qint64(4711);
    // Inode 1234567 begins with the digits of 123456, so a comparison by prefix would wrongly
    // report process 5.
    QTest::newRow("only another file's lock") << other + "3: FLOCK  ADVISORY  WRITE 5 fd:01:1234567 0 EOF\n"
                                              << qint64(0);
    // The listing gives 0 for a process it cannot name here, the same value as for no holder
    // found.
    QTest::newRow("a process of another namespace")
        << QByteArray("2: FLOCK  ADVISORY  WRITE 0 fd:01:123456 0 EOF\n") << qint64(0);
    QTest::newRow("empty listing") << QByteArray() << qint64(0);
}

void TestWorkingFolderLock::holderInTheListing()
{
    QFETCH(QByteArray, listing);
    QFETCH(qint64, holder);
    // Device numbers in the listing are hexadecimal and the inode is decimal: 0xfd, 1 and 123456
    // stand for "fd:01:123456".
    QCOMPARE(WorkingFolderLock::holderIn(listing, 0xfd, 1, 123456), holder);
}

QTEST_GUILESS_MAIN(TestWorkingFolderLock)
#include "tst_workingfolderlock.moc"
