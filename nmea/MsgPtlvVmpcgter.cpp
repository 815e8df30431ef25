/*
 * Registers the VMPCGTER factory during static initialization; its one property selects which
 * error statistics are requested.
 */
#include "nmea/MsgPtlvVmpcgter.h"

namespace {
const bool registeredPtlvVmpcgter =
    NmeaMessage::registerProprietarySentence(QStringLiteral("VMPCGTER"), &createNmeaMessage<MsgPtlvVmpcgter>);
}

MsgPtlvVmpcgter::MsgPtlvVmpcgter(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("VMPCGTER"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
