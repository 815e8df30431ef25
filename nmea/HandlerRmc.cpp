/*
 * Screens a received RMC by status, navigational status and mode, and stores it only when all
 * three pass.
 */
#include "nmea/HandlerRmc.h"

#include "nmea/MsgRmc.h"
#include "nmea/NmeaData.h"

HandlerRmc::HandlerRmc(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("RMC"), false, parent)
{
}

namespace {
// An empty mode is refused, unlike an empty status, which passes because only "V" is excluded
// there.
bool isAcceptedMode(const QString& mode)
{
    return mode == QLatin1String("A") || mode == QLatin1String("D") || mode == QLatin1String("F")
           || mode == QLatin1String("P") || mode == QLatin1String("R");
}
} // namespace

void HandlerRmc::handleReceivedMessage(NmeaMessage* message)
{
    auto* data = qobject_cast<MsgRmc*>(message);
    const bool valid = data && data->Status->value() != QLatin1String("V")
                       && data->NavigationalStatus->value() != QLatin1String("V")
                       && isAcceptedMode(data->ModeIndicator->value());
    setLastMessageValid(valid);
    if (!valid) {
        message->setSimulated(false);
        return;
    }
    // Set before storing, because the stored values take their simulated flag from the message.
    message->setSimulated(data->NavigationalStatus->value() == QLatin1String("S"));
    storeReceivedMessage(message);
}
