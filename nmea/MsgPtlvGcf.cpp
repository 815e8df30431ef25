/*
 * Registers the GCF factory during static initialization and sets up the message's one property
 * under the PTLV talker.
 */
#include "nmea/MsgPtlvGcf.h"

namespace {
const bool registeredPtlvGcf = NmeaMessage::registerProprietarySentence(QStringLiteral("GCF"), &createNmeaMessage<MsgPtlvGcf>);
}

MsgPtlvGcf::MsgPtlvGcf(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("GCF"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
