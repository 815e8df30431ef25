#include "data/CoalescedSetupWriter.h"

#include <QCoreApplication>
#include <QTimer>

#include "data/SerializableClass.h"

CoalescedSetupWriter* CoalescedSetupWriter::instance()
{
    // Goes with the application, which flushes it as it quits.
    static QPointer<CoalescedSetupWriter> writer;
    if (!writer)
        writer = new CoalescedSetupWriter(QCoreApplication::instance());
    return writer;
}

CoalescedSetupWriter::CoalescedSetupWriter(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &CoalescedSetupWriter::flush);
}

void CoalescedSetupWriter::save(SerializableClass* setup)
{
    request(setup, QString());
}

void CoalescedSetupWriter::send(SerializableClass* setup, const QString& property)
{
    request(setup, property);
}

void CoalescedSetupWriter::setIntervalMs(int milliseconds)
{
    interval = milliseconds;
    for (Pace& pace : paces)
        pace.timer->setInterval(milliseconds);
}

void CoalescedSetupWriter::request(SerializableClass* setup, const QString& property)
{
    if (!setup)
        return;
    const Action action(setup, property);
    Pace& pace = paces[action];
    if (!pace.timer) {
        pace.setup = setup;
        pace.timer = new QTimer(this);
        pace.timer->setSingleShot(true);
        pace.timer->setInterval(interval);
        connect(pace.timer, &QTimer::timeout, this, [this, action] { intervalEnded(action); });
    } else if (!pace.setup) {
        // A new setup at the address of a destroyed one.
        pace.setup = setup;
        pace.heldBack = false;
    }
    if (pace.timer->isActive()) {
        pace.heldBack = true;
        return;
    }
    perform(setup, property);
    pace.timer->start();
}

void CoalescedSetupWriter::intervalEnded(const Action& action)
{
    auto pace = paces.find(action);
    if (pace == paces.end() || !pace->heldBack)
        return;
    pace->heldBack = false;
    if (!pace->setup)
        return;
    perform(pace->setup, action.second);
    pace->timer->start();
}

void CoalescedSetupWriter::flush()
{
    QList<QPair<QPointer<SerializableClass>, QString>> due;
    for (auto pace = paces.begin(); pace != paces.end(); ++pace) {
        pace->timer->stop();
        if (pace->heldBack && pace->setup)
            due.append({pace->setup, pace.key().second});
        pace->heldBack = false;
    }
    for (const auto& action : qAsConst(due)) {
        if (action.first)
            perform(action.first, action.second);
    }
}

void CoalescedSetupWriter::perform(SerializableClass* setup, const QString& property)
{
    if (property.isEmpty())
        setup->saveToFile();
    else
        setup->serializeSinglePropertyByName(property);
}
