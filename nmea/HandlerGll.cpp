/*
 * Checks the status and mode of a position, records the verdict either way, and stores only what
 * passed.
 */
#include "nmea/HandlerGll.h"

#include "nmea/MsgGll.h"
#include "nmea/NmeaData.h"

HandlerGll::HandlerGll(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("GLL"), true, parent)
{
    setKeepRawSentence();
}

void HandlerGll::handleReceivedMessage(NmeaMessage* message)
{
    auto* position = qobject_cast<MsgGll*>(message);
    // A message of another type and an empty mode field both fail the mode test.
    const QString mode = position ? position->ModeIndicator->value() : QString();
    const bool valid = position && position->Status->value() != QLatin1String("V")
                       && (mode == QLatin1String("A") || mode == QLatin1String("D"));
    setLastMessageValid(valid);
    if (valid)
        storeReceivedMessage(message);
}
