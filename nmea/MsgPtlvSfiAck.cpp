/*
 * Registers the SFIACK factory during static initialization; one class serves the acknowledgement
 * of different formatters, told apart by a field.
 */
#include "nmea/MsgPtlvSfiAck.h"

namespace {
const bool registeredPtlvSfiAck = NmeaMessage::registerProprietarySentence(QStringLiteral("SFIACK"), &createNmeaMessage<MsgPtlvSfiAck>);
}

MsgPtlvSfiAck::MsgPtlvSfiAck(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("SFIACK"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
