/*
 * Registers the STL factory during static initialization and initializes the two distance
 * properties under the PTLV talker.
 */
#include "nmea/MsgPtlvStl.h"

namespace {
const bool registeredPtlvStl = NmeaMessage::registerProprietarySentence(QStringLiteral("STL"), &createNmeaMessage<MsgPtlvStl>);
}

MsgPtlvStl::MsgPtlvStl(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("STL"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
