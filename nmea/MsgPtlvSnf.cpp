/*
 * Registers the SNF factory during static initialization and initializes the nine sensor
 * properties under the PTLV talker.
 */
#include "nmea/MsgPtlvSnf.h"

namespace {
const bool registeredPtlvSnf = NmeaMessage::registerProprietarySentence(QStringLiteral("SNF"), &createNmeaMessage<MsgPtlvSnf>);
}

MsgPtlvSnf::MsgPtlvSnf(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("SNF"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
