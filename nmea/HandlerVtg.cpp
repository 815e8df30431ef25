/*
 * Checks the mode of a received course sentence, announces the verdict and stores the sentence
 * when it is accepted.
 */
#include "nmea/HandlerVtg.h"

#include "nmea/MsgVtg.h"
#include "nmea/NmeaData.h"

HandlerVtg::HandlerVtg(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("VTG"), true, parent)
{
    setKeepRawSentence();
}

void HandlerVtg::handleReceivedMessage(NmeaMessage* message)
{
    auto* course = qobject_cast<MsgVtg*>(message);
    // A message of another type yields an empty mode, which matches none of the letters and so
    // counts as invalid.
    const QString mode = course ? course->ModeIndicator->value() : QString();
    const bool valid = mode == QLatin1String("A") || mode == QLatin1String("D") || mode == QLatin1String("P");
    setLastMessageValid(valid);
    if (auto* store = qobject_cast<NmeaData*>(getReceiveStore()))
        emit store->vtgReceived(valid);
    if (valid)
        storeReceivedMessage(message);
}
