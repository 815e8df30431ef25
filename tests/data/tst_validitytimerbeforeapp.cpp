/*
 * Builds a value in main, notes whether the timer exists but stands still, then creates the
 * application and runs the tests on that same value. Two globals carry the value and the finding
 * over to the test slots, which take no arguments. The first test needs the timer running and the
 * second stops it, so their order matters.
 */
#include <QtTest>

#include "data/ValidatedIntProperty.h"

// A validated value built before the application exists (a static object, for instance) must neither
// crash nor leave the shared tick timer idle: the timer starts with the application, in its thread.

namespace {
ValidatedIntProperty* earlyValue = nullptr;
bool timerWaitedForTheApplication = false;
}

class TestValidityTimerBeforeApplication : public QObject
{
    Q_OBJECT
private slots:
    void timerStartsWithTheApplication();
    void earlyValueLapsesOnTheSharedTick();
};

void TestValidityTimerBeforeApplication::timerStartsWithTheApplication()
{
    QVERIFY(timerWaitedForTheApplication);
    QTimer* timer = ValidatedProperty::validityTimer();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(timer->thread(), QCoreApplication::instance()->thread());
    ValidatedIntProperty later(nullptr, nullptr, 0, 0, true, 0);
    QCOMPARE(ValidatedProperty::validityTimer(), timer);
}

void TestValidityTimerBeforeApplication::earlyValueLapsesOnTheSharedTick()
{
    // The timer is stopped so that only the tick emitted by hand counts. With a limit of 0 that
    // single tick makes both values invalid.
    ValidatedProperty::validityTimer()->stop();
    ValidatedIntProperty later(nullptr, nullptr, 0, 0, true, 0);
    earlyValue->setValue(1);
    later.setValue(2);
    QVERIFY(QMetaObject::invokeMethod(ValidatedProperty::validityTimer(), "timeout", Qt::DirectConnection));
    QVERIFY(!earlyValue->isValid());
    QVERIFY(!later.isValid());
}

int main(int argc, char** argv)
{
    earlyValue = new ValidatedIntProperty(nullptr, nullptr, 0, 0, true, 0);
    timerWaitedForTheApplication = ValidatedProperty::validityTimer()
        && !ValidatedProperty::validityTimer()->isActive();
    int result = 0;
    {
        QCoreApplication application(argc, argv);
        TestValidityTimerBeforeApplication test;
        result = QTest::qExec(&test, argc, argv);
    }
    // The value also outlives the application, which ends with the block above.
    delete earlyValue;
    return result;
}

#include "tst_validitytimerbeforeapp.moc"
