/*
 * Registers DEVSTART as a proprietary sentence and puts the fixed prefix PTLV in place of the
 * talker.
 */
#include "nmea/MsgPtlvDevStart.h"

namespace {
const bool registeredPtlvDevStart = NmeaMessage::registerProprietarySentence(QStringLiteral("DEVSTART"), &createNmeaMessage<MsgPtlvDevStart>);
}

MsgPtlvDevStart::MsgPtlvDevStart(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("DEVSTART"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
