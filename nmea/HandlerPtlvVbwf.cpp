/*
 * Screens the speed groups of a received sentence, announces the water verdict and stores the
 * sentence whatever that verdict is.
 */
#include "nmea/HandlerPtlvVbwf.h"

#include "nmea/MsgPtlvVbwf.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"
#include "nmea/SpeedGroupScreening.h"

HandlerPtlvVbwf::HandlerPtlvVbwf(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VBWF"), true, parent, true)
{
    setOutputStore(NmeaOutputData::instance());
}

void HandlerPtlvVbwf::handleReceivedMessage(NmeaMessage* message)
{
    auto* speeds = qobject_cast<MsgPtlvVbwf*>(message);
    if (!speeds)
        return;
    const bool valid = !screenSpeedGroups(speeds).waterInvalid;
    setLastMessageValid(valid);
    auto* store = qobject_cast<NmeaData*>(getReceiveStore());
    // Emitted before the storing, so directly connected slots run while the store still holds the
    // earlier values.
    if (store)
        emit store->vbwfReceived(valid);
    storeReceivedMessage(message);
    // Screening only keeps the new water speeds out; without this step the earlier ones would stay
    // valid in the store.
    if (!valid && store) {
        store->LongitudinalWaterSpeed->setValid(false);
        store->TransverseWaterSpeed->setValid(false);
    }
}
