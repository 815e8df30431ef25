#include <QThread>
#include <QtTest>

#include "data/ValidatedIntProperty.h"

// The shared tick timer belongs to the GUI thread even when the first value is built in another thread.
class TestValidityTimerOtherThread : public QObject
{
    Q_OBJECT
private slots:
    void timerRunsInTheApplicationThread();
};

void TestValidityTimerOtherThread::timerRunsInTheApplicationThread()
{
    QVERIFY(ValidatedProperty::validityTimer() == nullptr);
    QThread* worker = QThread::create([] {
        ValidatedIntProperty value(nullptr, nullptr, 0, 0, true, 10);
        Q_UNUSED(value)
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;

    QTimer* timer = ValidatedProperty::validityTimer();
    QVERIFY(timer);
    QCOMPARE(timer->thread(), QCoreApplication::instance()->thread());
    QTRY_VERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
}

QTEST_GUILESS_MAIN(TestValidityTimerOtherThread)
#include "tst_validitytimerotherthread.moc"
