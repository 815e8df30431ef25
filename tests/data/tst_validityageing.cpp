#include <QProcess>
#include <QScopedPointer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "EventualWait.h"
#include "data/ValidatedIntProperty.h"
#include "nmea/NmeaMessage.h"

namespace {

// The number of connections to the shared timer's tick.
struct TimerConnections : QTimer {
    static int count()
    {
        int (QObject::*receiversOf)(const char*) const = &TimerConnections::receivers;
        return (ValidatedProperty::validityTimer()->*receiversOf)(SIGNAL(timeout()));
    }
};

// One tick of the shared timer, emitted in the calling thread.
void tick()
{
    QVERIFY(QMetaObject::invokeMethod(ValidatedProperty::validityTimer(), "timeout", Qt::DirectConnection));
}

const char deleteFromAnotherThreadArgument[] = "--delete-from-another-running-thread";

// A value or a message with readings built on a worker, then deleted here while the worker still runs.
int deleteFromAnotherRunningThread(const QString& kind)
{
    QThread worker;
    QObject anchor;
    anchor.moveToThread(&worker);
    worker.start();
    QObject* built = nullptr;
    QMetaObject::invokeMethod(
        &anchor,
        [&]() {
            if (kind == QLatin1String("value")) {
                built = new ValidatedIntProperty(nullptr, nullptr, 0, 0, true, 2);
            } else {
                NmeaMessage* message = NmeaMessage::createMessage("SD", "DPT");
                message->deserializeParamaters("12.3,0.5,100");
                built = message;
            }
        },
        Qt::BlockingQueuedConnection);
    delete built;
    worker.quit();
    worker.wait();
    return 0;
}

} // namespace

// Validity ageing of values and sentence messages built on a thread other than the timer's: each thread
// ages what it built, in that thread, through one connection of its own, by the same rule as the timer's
// thread.
class TestValidityAgeing : public QObject
{
    Q_OBJECT
private:
    QThread* worker = nullptr;
    QObject* anchor = nullptr;  // lives in the worker
    int mainThreadConnections = 0;

    template <typename Function>
    void onWorker(Function function)
    {
        QVERIFY(QMetaObject::invokeMethod(anchor, function, Qt::BlockingQueuedConnection));
    }
    // A tick emitted here reaches the worker's objects as a queued call: once this returns, the worker has
    // taken every tick emitted before.
    void tickOnWorker()
    {
        tick();
        onWorker([]() {});
    }

private slots:
    void initTestCase()
    {
        ValidatedIntProperty first(nullptr, nullptr, 0, 0, true, 1);
        ValidatedProperty::validityTimer()->stop();
        mainThreadConnections = TimerConnections::count();
    }
    void init()
    {
        worker = new QThread;
        anchor = new QObject;
        anchor->moveToThread(worker);
        worker->start();
    }
    void cleanup()
    {
        worker->quit();
        QVERIFY(worker->wait(10000));
        delete anchor;
        delete worker;
    }

    // A value lapses on the (limit + 1)-th tick and a message's reading on the (10 + 1)-th, both in the
    // worker, which also gets the value's change signal.
    void aThreadAgesWhatItBuilt()
    {
        ValidatedIntProperty* value = nullptr;
        NmeaMessage* message = nullptr;
        QList<QThread*> signalThreads;
        onWorker([&]() {
            value = new ValidatedIntProperty(nullptr, nullptr, 0, 0, true, 2);
            connect(value, &ValidatedProperty::valueChanged, value,
                    [&signalThreads]() { signalThreads.append(QThread::currentThread()); });
            value->setValue(5);
            message = NmeaMessage::createMessage("SD", "DPT");
            message->deserializeParamaters("12.3,0.5,100");
        });
        QVERIFY(message);
        QCOMPARE(signalThreads, QList<QThread*>{worker});
        for (int ticks = 1; ticks <= 11; ++ticks) {
            tickOnWorker();
            QCOMPARE(value->isValid(), ticks <= 2);
            QCOMPARE(message->isFieldValid(0), ticks <= 10);
        }
        QCOMPARE(signalThreads, (QList<QThread*>{worker, worker}));
        onWorker([&]() {
            delete value;
            delete message;
        });
    }

    // However many objects a thread builds and drops, it adds one connection to the timer, which goes
    // when the thread ends; objects that outlive their thread are deleted safely later.
    void oneConnectionPerThread()
    {
        // A thread's connection goes as the thread itself ends, which may be just after waiting for it.
        QTRY_COMPARE_WITH_TIMEOUT(TimerConnections::count(), mainThreadConnections, eventualWaitMs);
        ValidatedIntProperty* survivor = nullptr;
        onWorker([&]() {
            for (int i = 0; i < 50; ++i) {
                delete new ValidatedIntProperty(nullptr, nullptr, 0, 0, true, 2);
                QScopedPointer<NmeaMessage> message(NmeaMessage::createMessage("SD", "DPT"));
                message->deserializeParamaters("12.3,0.5,100");
            }
            survivor = new ValidatedIntProperty(nullptr, nullptr, 0, 0, true, 2);
            survivor->setValue(1);
        });
        QCOMPARE(TimerConnections::count(), mainThreadConnections + 1);
        worker->quit();
        QVERIFY(worker->wait(10000));
        QTRY_COMPARE_WITH_TIMEOUT(TimerConnections::count(), mainThreadConnections, eventualWaitMs);
        tick();
        QVERIFY(survivor->isValid());
        delete survivor;
    }

    // What a thread ages is deleted by that thread while it runs: another thread deleting it then would
    // change the thread's list under its hands. Debug builds stop at an assertion before the list is
    // touched, shown here in a process of its own.
    void deletionByAnotherThreadWhileItsThreadRunsIsAsserted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("value") << "value";
        QTest::newRow("message with readings") << "message";
    }
    void deletionByAnotherThreadWhileItsThreadRunsIsAsserted()
    {
#ifdef QT_NO_DEBUG
        QSKIP("the rule is asserted in debug builds only");
#endif
        QFETCH(QString, kind);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {deleteFromAnotherThreadArgument, kind});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(output.contains("ASSERT failure in ValidityAgeing::leave: \"an object aged by a running thread is "
                                 "deleted by another thread\""),
                 qPrintable(output));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], deleteFromAnotherThreadArgument) == 0)
        return deleteFromAnotherRunningThread(QString::fromLatin1(argv[2]));
    TestValidityAgeing test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_validityageing.moc"
