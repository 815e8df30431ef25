#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <array>

#include "EventualWait.h"
#include "data/ValidatedIntProperty.h"

// The shared tick timer belongs to the GUI thread even when the first values are built in other threads,
// and there is only one of it when two threads build their first values at the same time.
class TestValidityTimerOtherThread : public QObject
{
    Q_OBJECT
private slots:
    void oneTimerRunsInTheApplicationThread();
};

void TestValidityTimerOtherThread::oneTimerRunsInTheApplicationThread()
{
    QVERIFY(ValidatedProperty::validityTimer() == nullptr);
    QSemaphore ready;
    QSemaphore go;
    std::array<QTimer*, 2> seen{};
    std::array<QThread*, 2> workers{};
    for (std::size_t i = 0; i < workers.size(); ++i) {
        workers[i] = QThread::create([&ready, &go, &seen, i] {
            ready.release();
            go.acquire();
            ValidatedIntProperty value(nullptr, nullptr, 0, 0, true, 10);
            Q_UNUSED(value)
            seen[i] = ValidatedProperty::validityTimer();
        });
        workers[i]->start();
    }
    ready.acquire(2);
    go.release(2);
    for (QThread* worker : workers) {
        QVERIFY(worker->wait(5000));
        delete worker;
    }

    QTimer* timer = ValidatedProperty::validityTimer();
    QVERIFY(timer);
    QCOMPARE(seen[0], timer);
    QCOMPARE(seen[1], timer);
    QCOMPARE(timer->objectName(), QStringLiteral("validityTimer"));
    QCOMPARE(timer->thread(), QCoreApplication::instance()->thread());
    QTRY_VERIFY_WITH_TIMEOUT(timer->isActive(), eventualWaitMs);
    QCOMPARE(timer->interval(), 1000);
}

QTEST_GUILESS_MAIN(TestValidityTimerOtherThread)
#include "tst_validitytimerotherthread.moc"
