/*
 * Passes received trip and total distances on as two signals of the received-data store, trip
 * first. The handler has no receive store of its own and writes no value itself.
 */
#include "nmea/HandlerPtlvStl.h"

#include "nmea/MsgPtlvStl.h"
#include "nmea/NmeaData.h"

HandlerPtlvStl::HandlerPtlvStl(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("STL"), false, parent, true)
{
}

void HandlerPtlvStl::handleReceivedMessage(NmeaMessage* message)
{
    auto* distances = qobject_cast<MsgPtlvStl*>(message);
    if (!distances)
        return;
    NmeaData* store = NmeaData::instance();
    emit store->tripSetSignal(float(distances->Trip->value()));
    emit store->totalSetSignal(float(distances->Total->value()));
}
