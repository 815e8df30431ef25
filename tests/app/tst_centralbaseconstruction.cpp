#include <QtTest>

#include <QDir>
#include <QMetaType>
#include <QPointer>
#include <QThread>

#include "CentralTestSystem.h"
#include "../core/PlatformRecorders.h"
#include "widgets/NetworkSelectWidget.h"
#include "core/Watchdog.h"
#include "core/WatchdogSingletonWrapper.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"

// The central object before any wiring: the hidden chooser, the watchdog on its own thread, and a
// destruction that has nothing else to delete.
class TestCentralBaseConstruction : public QObject
{
    Q_OBJECT

private slots:
    void constructAndDestroyBeforeWiring()
    {
        ExitRecorder exits;
        auto* central = new CentralTestSystem;

        NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
        QVERIFY(chooser);
        QVERIFY(!chooser->parent());
        QVERIFY(!chooser->isVisible());

        QPointer<QThread> thread = central->getWatchdogThread();
        QPointer<Watchdog> watchdog = central->getWatchdog();
        QVERIFY(thread && watchdog);
        QCOMPARE(thread->parent(), central);
        QVERIFY(thread->isRunning());
        QVERIFY(!watchdog->parent());
        QCOMPARE(watchdog->thread(), thread.data());
        QVERIFY(QMetaType::type("QThread*") != QMetaType::UnknownType);
        QVERIFY(QDir("Watchdog_Info").exists());

        // The data root was built for the version the watchdog reports.
        const QString version = ESDataClass::instance()->getLocalSetup()->getDisplaySetup()->getSoftwareVersion();
        QVERIFY(!version.isEmpty());
        QCOMPARE(watchdog->getSoftwareVersion(), version);

        // The wrapper holds this watchdog: a registration reaches it instead of ending the program.
        QVERIFY(WatchdogSingletonWrapper::instance()->registerThread(QThread::currentThread(), 100000, 100000000,
                                                                     "Main thread"));
        QVERIFY(WatchdogSingletonWrapper::instance()->unregisterThread(QThread::currentThread()));
        QCOMPARE(exits.recorded(), QList<int>());

        QCOMPARE(central->getUdpController(), nullptr);
        QCOMPARE(central->getBaseScreen(), nullptr);
        delete central;

        QVERIFY(!watchdog);
        QVERIFY(!thread);
        // The chooser is not the central object's to delete.
        QVERIFY(QPointer<NetworkSelectWidget>(chooser));
        QCOMPARE(chooser->objectName(), QString("NetworkSelectWidget"));
        delete chooser;
    }
};

QTEST_MAIN(TestCentralBaseConstruction)
#include "tst_centralbaseconstruction.moc"
