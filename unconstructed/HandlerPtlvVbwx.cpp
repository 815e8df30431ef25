/*
 * Turns a received VBWX message into a stored one: the speeds are screened by status first, then
 * the verdict is set, then the message is stored.
 */
#include "unconstructed/HandlerPtlvVbwx.h"

#include "nmea/MsgPtlvVbwx.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"
#include "nmea/SpeedGroupScreening.h"

HandlerPtlvVbwx::HandlerPtlvVbwx(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VBWX"), true, parent, true)
{
    setOutputStore(NmeaOutputData::instance());
}

void HandlerPtlvVbwx::handleReceivedMessage(NmeaMessage* message)
{
    auto* speeds = qobject_cast<MsgPtlvVbwx*>(message);
    if (!speeds)
        return;
    screenSpeedGroups(speeds);
    const bool valid = speeds->Vp1StatusWaterSpeed->value() != QLatin1String("V");
    // Only this speed is marked invalid; the message is still stored.
    if (!valid)
        speeds->Vp1LongitudinalWaterSpeed->setValid(false);
    setLastMessageValid(valid);
    storeReceivedMessage(message);
}
