/*
 * Registers the SCF factory during static initialization and initializes its eight properties
 * under the PTLV talker.
 */
#include "nmea/MsgPtlvScf.h"

namespace {
const bool registeredPtlvScf = NmeaMessage::registerProprietarySentence(QStringLiteral("SCF"), &createNmeaMessage<MsgPtlvScf>);
}

MsgPtlvScf::MsgPtlvScf(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("SCF"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
