/*
 * Filters received records by the unit's products and by system id, stores those that pass and
 * then tells listeners.
 */
#include "nmea/HandlerPtlvDat.h"

#include "core/SystemInformation.h"
#include "nmea/MsgPtlvDat.h"
#include "nmea/NmeaData.h"
#include "nmea/PtlvDatData.h"

HandlerPtlvDat::HandlerPtlvDat(QObject* parent)
    : NmeaHandler(NmeaData::instance()->getPtlvDatData(), QStringLiteral("DAT"), false, parent, true)
{
}

void HandlerPtlvDat::handleReceivedMessage(NmeaMessage* message)
{
    const SystemInformation* identity = SystemInformation::instance();
    // Either product flag is enough; with neither, the record is dropped.
    if (!identity->extraProduct4 && !identity->extraProduct5)
        return;
    auto* record = qobject_cast<MsgPtlvDat*>(message);
    auto* store = qobject_cast<PtlvDatData*>(getReceiveStore());
    if (!record || !store || record->SystemId->value() != 1)
        return;
    storeReceivedMessage(message);
    // Both notices follow the storing, so listeners find the new values; a rejected record raises
    // neither.
    store->notifyUpdate();
    emit validMessageReceived();
}
