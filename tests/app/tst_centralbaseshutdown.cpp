/*
 * Builds one wired central object without a buzzer, checks what an alarm acknowledgement does in
 * that state, then deletes the object and checks how its parts go down. Qt Test runs the slots in
 * declaration order and they share `central`, so the destruction test has to stay last: it leaves
 * the pointer null. Teardown is observed through `destroyed` signals, whose handlers append names
 * to a list that is compared once the delete has returned.
 */
#include <QtTest>

#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include "CentralTestSystem.h"
#include "alerts/AlarmWidget.h"
#include "comms/NmeaController.h"
#include "comms/Udp61162450Controller.h"
#include "comms/socketInterface.h"
#include "app/Hardware.h"
#include "widgets/NetworkSelectWidget.h"
#include "core/Watchdog.h"
#include "data/ESDataClass.h"
#include "data/AlertEnumerations.h"
#include "data/ES_Alerts.h"
#include "data/SerializableAlertInfo.h"
#include "screens/BaseScreen.h"

// Shutdown of a wired central object, built here without buzzer.
class TestCentralBaseShutdown : public QObject
{
    Q_OBJECT

private:
    CentralTestSystem* central = nullptr;

private slots:
    void initTestCase()
    {
        central = new CentralTestSystem(2);
        central->constructCentralBaseClass("lo");
    }

    // Without buzzer object there is no generator and the panel's acknowledgement reaches nothing.
    void withoutBuzzer()
    {
        QCOMPARE(central->getBeepGenerator(), nullptr);
        QCOMPARE(central->events, QStringList());
        auto* panel = central->getBaseScreen()->findChild<AlarmWidget*>();
        QVERIFY(panel);
        ES_Alerts* alerts = ESDataClass::instance()->alerts;
        alerts->raiseJbCommsFailure();
        alerts->setAckFromDisplay(alerts->getAlertDisplayError()->getAlertText());
        // The spy starts after the alert is raised, so only transfers caused by the panel's signal
        // are counted.
        QSignalSpy transfers(ESDataClass::instance(), &AbstractDataClass::parseData);
        emit panel->ackAlerts();
        QCOMPARE(alerts->getAlertDisplayError()->getAlertState(), int(AlertState::ActiveUnacknowledged));
        QCOMPARE(transfers.count(), 0);
    }

    void destructionOrder()
    {
        QStringList order;
        QThread* deletedOn = nullptr;
        QPointer<QThread> watchdogThread = central->getWatchdogThread();
        // The QPointer turns null when the thread object is deleted; this raw copy keeps the
        // address for the later comparison and is never dereferenced.
        QThread* threadSeen = watchdogThread.data();
        bool threadFinishedFirst = false;
        // Without a context object the lambda runs directly in the thread that emits `destroyed`,
        // so `currentThread()` tells where the watchdog was deleted.
        connect(central->getWatchdog(), &QObject::destroyed, [&] {
            order << "Watchdog";
            deletedOn = QThread::currentThread();
        });
        const QList<QPair<QObject*, QString>> probes = {
            {central->getUdpController(), "Udp61162450Controller"},
            {central->getSocketInterface(), "socketInterface"},
            {central->getHardware(), "Hardware"},
            {central->getNmeaController(), "NmeaController"},
            {central->getBaseScreen(), "BaseScreen"},
        };
        for (const auto& probe : probes) {
            const QString name = probe.second;
            connect(probe.first, &QObject::destroyed, [&, name] {
                // True only for the first probed object to go, so later ones can't overwrite the
                // result. The thread object must still exist then and have finished.
                if (order.isEmpty() || order.last() == "Watchdog")
                    threadFinishedFirst = watchdogThread && watchdogThread->isFinished();
                order << name;
            });
        }
        // Fetched while `central` still exists; the test deletes the widget itself at the end.
        NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
        // The watchdog's thread is still busy 1500 ms after shutdown begins: it must be waited for, not
        // destroyed while it runs (which aborts the process).
        QVERIFY(QMetaObject::invokeMethod(
            central->getWatchdog(), [] { QSemaphore().tryAcquire(1, 1500); }, Qt::QueuedConnection));

        delete central;
        central = nullptr;

        QCOMPARE(order, QStringList({"Watchdog", "Udp61162450Controller", "socketInterface", "Hardware",
                                     "NmeaController", "BaseScreen"}));
        QCOMPARE(deletedOn, threadSeen);
        QVERIFY(threadFinishedFirst);
        QVERIFY(!watchdogThread);
        delete chooser;
    }
};

QTEST_MAIN(TestCentralBaseShutdown)
#include "tst_centralbaseshutdown.moc"
