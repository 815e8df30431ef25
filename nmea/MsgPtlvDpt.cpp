/*
 * Registers DPT as a proprietary sentence and puts the fixed prefix PTLV in place of the talker.
 */
#include "nmea/MsgPtlvDpt.h"

namespace {
const bool registeredPtlvDpt = NmeaMessage::registerProprietarySentence(QStringLiteral("DPT"), &createNmeaMessage<MsgPtlvDpt>);
}

MsgPtlvDpt::MsgPtlvDpt(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("DPT"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
