/*
 * Registers the RSTT factory during static initialization, separately from RSTO, so trip and total
 * are reset by different sentences.
 */
#include "nmea/MsgPtlvRstt.h"

namespace {
const bool registeredPtlvRstt = NmeaMessage::registerProprietarySentence(QStringLiteral("RSTT"), &createNmeaMessage<MsgPtlvRstt>);
}

MsgPtlvRstt::MsgPtlvRstt(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("RSTT"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
