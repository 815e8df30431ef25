/*
 * Guards one atomic pointer: setting and withdrawing a watchdog are compare-and-swap steps, and
 * each registration call loads the pointer once and posts to the object it found. Calls posted
 * from one thread arrive in order, so an unregistration follows its registration.
 */
#include "core/WatchdogSingletonWrapper.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>

#include "core/PlatformLayer.h"
#include "core/Watchdog.h"

WatchdogSingletonWrapper* WatchdogSingletonWrapper::instance()
{
    // Never deleted, so a watchdog destroyed late in the shutdown can still withdraw.
    static WatchdogSingletonWrapper* wrapper = new WatchdogSingletonWrapper;
    return wrapper;
}

void WatchdogSingletonWrapper::setWatchdog(Watchdog* newWatchdog)
{
    if (!watchdog.testAndSetOrdered(nullptr, newWatchdog)) {
        qDebug().noquote() << "WatchdogSingletonWrapper::setWatchdog() called multiple times! Exiting app...";
        PlatformLayer::exitProcess(1);
    }
}

void WatchdogSingletonWrapper::withdraw(Watchdog* gone)
{
    // Does nothing when another watchdog is the one set.
    watchdog.testAndSetOrdered(gone, nullptr);
}

bool WatchdogSingletonWrapper::registerThread(QThread* thread, uint kick, uint timeout, const QString& name)
{
    Watchdog* const watchdog = this->watchdog.loadAcquire();
    if (!watchdog) {
        qDebug().noquote()
            << "WatchdogSingletonWrapper::registerThread() called before watchdog is initialized! Exiting app...";
        PlatformLayer::exitProcess(1);
        return false;
    }
    // True means queued, not yet registered. The slot is found by its name and argument types at
    // run time, so a change to it in Watchdog must be repeated here; QThread* can be queued
    // because Watchdog's constructor registers the type.
    return QMetaObject::invokeMethod(watchdog, "registerThread", Qt::QueuedConnection, Q_ARG(QThread*, thread),
                                     Q_ARG(uint, kick), Q_ARG(uint, timeout), Q_ARG(QString, name));
}

bool WatchdogSingletonWrapper::unregisterThread(QThread* thread)
{
    Watchdog* const watchdog = this->watchdog.loadAcquire();
    if (!watchdog) {
        qDebug().noquote()
            << "WatchdogSingletonWrapper::unregisterThread() called before watchdog is initialized! Exiting app...";
        PlatformLayer::exitProcess(1);
        return false;
    }
    return QMetaObject::invokeMethod(watchdog, "unregisterThread", Qt::QueuedConnection, Q_ARG(QThread*, thread));
}
