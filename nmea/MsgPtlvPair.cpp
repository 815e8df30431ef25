/*
 * Registers the PAIR factory during static initialization and initializes the three string
 * properties after the members are constructed.
 */
#include "nmea/MsgPtlvPair.h"

namespace {
const bool registeredPtlvPair = NmeaMessage::registerProprietarySentence(QStringLiteral("PAIR"), &createNmeaMessage<MsgPtlvPair>);
}

MsgPtlvPair::MsgPtlvPair(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("PAIR"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
