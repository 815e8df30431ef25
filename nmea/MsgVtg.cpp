/*
 * Registers VTG at static initialisation; the constructor builds nine fields from the
 * declarations.
 */
#include "nmea/MsgVtg.h"

namespace {
const bool registeredVtg = NmeaMessage::registerStandardSentence(QStringLiteral("VTG"), &createNmeaMessage<MsgVtg>);
}

MsgVtg::MsgVtg(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("VTG"))
{
    initializeProperties(this);
}
