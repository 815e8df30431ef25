#include "nmea/HandlerVhw.h"

#include "nmea/MsgVhw.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"

namespace {
const double kilometresPerNauticalMile = 1.852;
}

HandlerVhw::HandlerVhw(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VHW"), true, parent)
{
    setOutputStore(NmeaOutputData::instance());
}

void HandlerVhw::refreshMessage(NmeaMessage* message)
{
    fillMessageFromStore(message);
    auto* speed = qobject_cast<MsgVhw*>(message);
    if (!speed)
        return;
    speed->Knots->setValue(QStringLiteral("N"));
    speed->Kilometers->setValue(QStringLiteral("K"));
    // The handler's own message is filled again for every periodic sentence: without a speed, a km/h figure
    // left from an earlier one must not go out.
    if (speed->LongitudinalWaterSpeed->isValid())
        speed->LongitudinalWaterSpeedKm->setValue(speed->LongitudinalWaterSpeed->value() * kilometresPerNauticalMile);
    else
        speed->LongitudinalWaterSpeedKm->setValid(false);
}
