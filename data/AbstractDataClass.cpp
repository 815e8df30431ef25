/*
 * Joins the hub shared by the data objects to the parseData signal. The constructor makes the
 * pointer types known to Qt by name, then connects two hub signals to the two testSlot overloads.
 * Both paths meet in the overload with destinations, which alone emits parseData with the fixed
 * formatter.
 */
#include "data/AbstractDataClass.h"

#include "data/DU_R210_Setup.h"
#include "data/LocalSerializableClass.h"
#include "data/RuntimeSerializableClass.h"
#include "data/SetupSerializableClass.h"
#include "nmea/SignalEmitter.h"

AbstractDataClass::AbstractDataClass(QObject* parent)
    : QObject(parent)
{
    // Pointer types only: a data object copied by value would have no name and is refused.
    qRegisterMetaType<SerializableClass*>("SerializableClass*");
    qRegisterMetaType<RuntimeSerializableClass*>("RuntimeSerializableClass*");
    qRegisterMetaType<LocalSerializableClass*>("LocalSerializableClass*");
    qRegisterMetaType<SetupSerializableClass*>("SetupSerializableClass*");
    qRegisterMetaType<DU_R210_Setup*>("DU_R210_Setup*");

    SignalEmitter* hub = SerializableClass::signalEmitter();
    // testSlot is overloaded, so the cast picks the one whose parameters match the signal.
    connect(hub, &SignalEmitter::signalEmitString, this,
            static_cast<void (AbstractDataClass::*)(const QString&)>(&AbstractDataClass::testSlot));
    connect(hub, &SignalEmitter::signalSerializedSetupAndDestinationSfis, this,
            static_cast<void (AbstractDataClass::*)(const QString&, const QStringList&)>(&AbstractDataClass::testSlot));
}

void AbstractDataClass::testSlot(const QString& string, const QStringList& destination_sfis)
{
    emit parseData(string, QStringLiteral("PTLVAVG"), destination_sfis);
}

void AbstractDataClass::testSlot(const QString& string)
{
    // An empty list stands for no destinations of its own.
    testSlot(string, QStringList());
}
