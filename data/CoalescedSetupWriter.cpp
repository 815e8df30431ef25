#include "data/CoalescedSetupWriter.h"

#include <QCoreApplication>

#include "core/PacedAction.h"
#include "core/ProgramEnding.h"
#include "data/SerializableClass.h"

CoalescedSetupWriter* CoalescedSetupWriter::instance()
{
    // Goes with the application; every ending of the program flushes it (ProgramEnding).
    static QPointer<CoalescedSetupWriter> writer;
    if (!writer)
        writer = new CoalescedSetupWriter(QCoreApplication::instance());
    return writer;
}

CoalescedSetupWriter::CoalescedSetupWriter(QObject* parent)
    : QObject(parent)
{
    connect(ProgramEnding::instance(), &ProgramEnding::beforeEnding, this, &CoalescedSetupWriter::flush);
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
    for (const Pace& pace : qAsConst(paces))
        pace.pacing->setIntervalMs(milliseconds);
}

void CoalescedSetupWriter::request(SerializableClass* setup, const QString& property)
{
    if (!setup)
        return;
    Pace& pace = paces[Action(setup, property)];
    if (!pace.setup) {
        // The first request, or a new setup at the address of a destroyed one: what was held back for that
        // one is dropped.
        delete pace.pacing;
        pace.setup = setup;
        const QPointer<SerializableClass> target(setup);
        pace.pacing = new PacedAction(
            [target, property] {
                if (target)
                    perform(target, property);
            },
            interval, QString(), this);
    }
    pace.pacing->request();
}

void CoalescedSetupWriter::flush()
{
    // What is done may ask for more: every pacing in the hash now is flushed once.
    QList<QPointer<PacedAction>> pacings;
    for (const Pace& pace : qAsConst(paces))
        pacings.append(pace.pacing);
    for (const QPointer<PacedAction>& pacing : qAsConst(pacings)) {
        if (pacing)
            pacing->flush();
    }
}

void CoalescedSetupWriter::perform(SerializableClass* setup, const QString& property)
{
    if (property.isEmpty())
        setup->saveToFile();
    else
        setup->serializeSinglePropertyByName(property);
}
