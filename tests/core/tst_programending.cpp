#include <QtTest>

#include <QSemaphore>
#include <QThreadPool>

#include "core/ProgramEnding.h"

namespace {
// Holds a job on the global thread pool until released; the job then marks itself done.
struct HeldJob
{
    QSemaphore release;
    QAtomicInt done;

    void start()
    {
        QThreadPool::globalInstance()->start([this] {
            release.acquire();
            done.storeRelease(1);
        });
    }
};

HeldJob* releasedWhenTheWaitBegins = nullptr;
QtMessageHandler previousHandler = nullptr;

void releaseOnWait(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (releasedWhenTheWaitBegins && message.startsWith("Waiting at most "))
        releasedWhenTheWaitBegins->release.release();
    previousHandler(type, context, message);
}
}

// What every ending of the program shares: the call to write what is held back, which the quit of the
// application makes as well, and the bounded wait for the work on the thread pool.
class TestProgramEnding : public QObject
{
    Q_OBJECT
private slots:
    void heldBackIsWrittenOnTheQuitAndOnRequest();
    void waitForPool_data();
    void waitForPool();
};

void TestProgramEnding::heldBackIsWrittenOnTheQuitAndOnRequest()
{
    QSignalSpy written(ProgramEnding::instance(), &ProgramEnding::beforeEnding);
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    QCOMPARE(written.size(), 1);
    ProgramEnding::writeHeldBack();
    QCOMPARE(written.size(), 2);
    QCOMPARE(ProgramEnding::instance(), ProgramEnding::instance());
}

void TestProgramEnding::waitForPool_data()
{
    QTest::addColumn<bool>("withJob");
    QTest::addColumn<bool>("releasedInTime");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QStringList>("lines");
    const QString waiting = "Waiting at most %1 ms for the work on the thread pool (1 running)";
    QTest::newRow("nothing on the pool") << false << false << 0 << true << QStringList();
    QTest::newRow("a job that ends in time")
        << true << true << ProgramEnding::poolWaitMs << true << QStringList{waiting.arg(ProgramEnding::poolWaitMs)};
    QTest::newRow("a job past the time")
        << true << false << 0 << false
        << QStringList{waiting.arg(0), "Ending with work still running on the thread pool (1 running)"};
}

void TestProgramEnding::waitForPool()
{
    QFETCH(bool, withJob);
    QFETCH(bool, releasedInTime);
    QFETCH(int, milliseconds);
    QFETCH(bool, finished);
    QFETCH(QStringList, lines);
    HeldJob job;
    if (withJob)
        job.start();
    for (const QString& line : lines)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    // The job goes on only once the wait has begun: a wait that returned early would find it still running.
    releasedWhenTheWaitBegins = releasedInTime ? &job : nullptr;
    previousHandler = qInstallMessageHandler(releaseOnWait);

    const bool result = ProgramEnding::waitForPool(milliseconds);

    qInstallMessageHandler(previousHandler);
    releasedWhenTheWaitBegins = nullptr;
    const bool doneAtReturn = job.done.loadAcquire() == 1;
    if (withJob && !releasedInTime)
        job.release.release();
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(result, finished);
    QCOMPARE(doneAtReturn, withJob && finished);
}

QTEST_GUILESS_MAIN(TestProgramEnding)
#include "tst_programending.moc"
