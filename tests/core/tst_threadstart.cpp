#include <QtTest>

#include <QSemaphore>
#include <QThreadPool>

#include <cstdio>
#include <unistd.h>

#include "MessageLines.h"
#include "ThreadCreationFailure.h"
#include "core/ProgramEnding.h"
#include "core/StandardErrorWriter.h"
#include "core/ThreadStart.h"

// A thread the system refuses (the program's pthread_create fails as at the task limit) or the tests' variable
// refuses: the start says so in one line that names the thread and the reason, instead of Qt's line without a
// name, and the owner learns it. The global pool's threads are all made and checked at the start; a pool that
// misses one is not waited for at the ending.
class TestThreadStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void start_data();
    void start();
    void poolKeepsItsThreads();
    void poolMissingAThreadIsNotWaitedFor();
    void standardErrorWriterWithoutItsThread();
};

void TestThreadStart::initTestCase()
{
    // Read once, at the first start.
    qputenv("ECHO_THREAD_START_FAILS", "Refused, ");
}

void TestThreadStart::start_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("madeBeforeFailure");
    QTest::addColumn<bool>("quickWork");
    QTest::addColumn<bool>("started");

    QTest::newRow("made") << "Worker" << -1 << false << true;
    QTest::newRow("made, its work done at once") << "Worker" << -1 << true << true;
    QTest::newRow("refused by the system") << "Worker" << 0 << false << false;
    QTest::newRow("refused by the tests' variable") << "Refused worker" << -1 << false << false;
}

void TestThreadStart::start()
{
    QFETCH(QString, name);
    QFETCH(int, madeBeforeFailure);
    QFETCH(bool, quickWork);
    QFETCH(bool, started);
    std::unique_ptr<QThread> thread(quickWork ? QThread::create([] {}) : new QThread);
    // Ours, and Qt's ("QThread::start: ..."), which ours replaces.
    MessageLines lines("");
    bool result = false;
    {
        ThreadCreationFailure::Scope failure(madeBeforeFailure);
        result = ThreadStart::start(thread.get(), name, QThread::LowPriority, "its work is done here");
    }
    QCOMPARE(result, started);
    QCOMPARE(thread->objectName(), name);
    QCOMPARE(lines.lines, started ? QStringList()
                                  : QStringList{"Thread not started: " + name
                                                + ": Resource temporarily unavailable; its work is done here"});
    if (quickWork)
        QVERIFY(thread->wait(60000));
    QCOMPARE(thread->isRunning() || thread->isFinished(), started);
    thread->quit();
    thread->wait();
}

// Once reserved, the pool never makes a thread again: jobs that all run at once still run when no thread can
// be made.
void TestThreadStart::poolKeepsItsThreads()
{
    QThreadPool::globalInstance()->waitForDone();
    MessageLines lines("Thread not started");
    QVERIFY(ThreadStart::reservePool());
    QVERIFY(ThreadStart::poolComplete());
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), ThreadStart::poolThreads);
    ThreadCreationFailure::Scope failure(0);
    QSemaphore running;
    QSemaphore released;
    for (int job = 0; job < ThreadStart::poolThreads; ++job) {
        QThreadPool::globalInstance()->start([&] {
            running.release();
            released.acquire();
        });
    }
    const bool allRan = running.tryAcquire(ThreadStart::poolThreads, 60000);
    released.release(ThreadStart::poolThreads);
    QVERIFY(allRan);
    QCOMPARE(lines.lines, QStringList());
}

// The third thread of the pool is refused: its job would never run and the pool would never be done, so the
// ending does not wait for it (the program then leaves without the application's unbounded wait).
void TestThreadStart::poolMissingAThreadIsNotWaitedFor()
{
    // The threads made before go, so that the reservation makes its own.
    QThreadPool::globalInstance()->waitForDone();
    MessageLines lines("");
    {
        ThreadCreationFailure::Scope failure(2);
        QVERIFY(!ThreadStart::reservePool());
    }
    QCOMPARE(lines.lines, QStringList{"Thread not started: Thread pool: Resource temporarily unavailable; the "
                                      "program ends with code 3"});
    QVERIFY(!ThreadStart::poolComplete());
    lines.lines.clear();
    QVERIFY(!ProgramEnding::waitForPool(ProgramEnding::poolWaitMs));
    QCOMPARE(lines.lines, QStringList{"Not waiting for the thread pool: one of its threads never ran"});
}

// The writer of standard error is the first thread of the program: refused, it throws nothing, and its line waits
// in the queue with the others for the ending, which hands them over.
void TestThreadStart::standardErrorWriterWithoutItsThread()
{
    ThreadCreationFailure::Scope failure(0);
    StandardErrorWriter::start();
    QVERIFY(!StandardErrorWriter::flush(0));
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TestThreadStart test;
    const int result = QTest::qExec(&test, argc, argv);
    // A pool that misses a thread is never done, and the application would wait for it without bound: the
    // program leaves as the unit does then.
    if (!ThreadStart::poolComplete()) {
        std::fflush(nullptr);
        StandardErrorWriter::finish();
        ::_exit(result);
    }
    return result;
}

#include "tst_threadstart.moc"
