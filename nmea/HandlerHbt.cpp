/*
 * Fills in the heartbeat's fields from the handler's own period and counter, as there is no store
 * to supply them.
 */
#include "nmea/HandlerHbt.h"

#include "nmea/MsgHbt.h"

namespace {
const int heartbeatPeriodTicks = 30;
const qint32 lastSentenceIdentifier = 9;
}

HandlerHbt::HandlerHbt(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("HBT"), true, parent)
{
    setPeriod(heartbeatPeriodTicks);
    addPort(UDP);
}

void HandlerHbt::refreshMessage(NmeaMessage* message)
{
    auto* heartbeat = qobject_cast<MsgHbt*>(message);
    if (!heartbeat)
        return;
    heartbeat->RepeatInterval->setValue(getPeriod());
    heartbeat->Status->setValue(QStringLiteral("A"));
    heartbeat->SentenceIdentifier->setValue(sentenceCounter);
    // Advances on each refresh, so a message refreshed twice uses up two numbers.
    sentenceCounter = sentenceCounter < lastSentenceIdentifier ? sentenceCounter + 1 : 0;
}
