/*
 * Registers the SLP factory during static initialization; the constructor fixes PTLV as talker and
 * initializes both properties.
 */
#include "nmea/MsgPtlvSlp.h"

namespace {
const bool registeredPtlvSlp = NmeaMessage::registerProprietarySentence(QStringLiteral("SLP"), &createNmeaMessage<MsgPtlvSlp>);
}

MsgPtlvSlp::MsgPtlvSlp(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("SLP"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
