/*
 * Makes ICM known to the sentence registry before main runs and builds it with PTLV as talker.
 */
#include "nmea/MsgPtlvIcm.h"

namespace {
const bool registeredPtlvIcm = NmeaMessage::registerProprietarySentence(QStringLiteral("ICM"), &createNmeaMessage<MsgPtlvIcm>);
}

MsgPtlvIcm::MsgPtlvIcm(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("ICM"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
