/*
 * Screens the four speed groups of a received sentence, announces one common verdict and stores
 * the sentence in either case.
 */
#include "nmea/HandlerVbw.h"

#include "nmea/MsgVbw.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"
#include "nmea/SpeedGroupScreening.h"

HandlerVbw::HandlerVbw(QObject* parent)
    : HandlerVbw(QStringLiteral("VBW"), false, parent)
{
}

// The public VBW constructor delegates here, so both forms share the same stores.
HandlerVbw::HandlerVbw(const QString& formatter, bool noTalker, QObject* parent)
    : NmeaHandler(NmeaData::instance(), formatter, true, parent, false, false, noTalker)
{
    setOutputStore(NmeaOutputData::instance());
}

void HandlerVbw::handleReceivedMessage(NmeaMessage* message)
{
    auto* speeds = qobject_cast<MsgVbw*>(message);
    if (!speeds)
        return;
    const SpeedGroupStatus status = screenSpeedGroups(speeds);
    // One bad group is enough: with only the stern ground status "V" the verdict is false, yet the
    // other groups' speeds are still stored.
    const bool valid =
        !status.waterInvalid && !status.groundInvalid && !status.sternWaterInvalid && !status.sternGroundInvalid;
    setLastMessageValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getReceiveStore()))
        emit store->vbwReceived(valid);
    storeReceivedMessage(message);
}
