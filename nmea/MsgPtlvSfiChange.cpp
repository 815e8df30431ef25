/*
 * Registers the SFICHANGE factory during static initialization and initializes the new and old SFI
 * properties under the PTLV talker.
 */
#include "nmea/MsgPtlvSfiChange.h"

namespace {
const bool registeredPtlvSfiChange = NmeaMessage::registerProprietarySentence(QStringLiteral("SFICHANGE"), &createNmeaMessage<MsgPtlvSfiChange>);
}

MsgPtlvSfiChange::MsgPtlvSfiChange(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("SFICHANGE"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
