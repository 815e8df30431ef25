/*
 * Registers the MACA factory at static initialization; its constructor prepares the address
 * property once that member exists.
 */
#include "nmea/MsgPtlvMaca.h"

namespace {
const bool registeredPtlvMaca = NmeaMessage::registerProprietarySentence(QStringLiteral("MACA"), &createNmeaMessage<MsgPtlvMaca>);
}

MsgPtlvMaca::MsgPtlvMaca(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("MACA"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
