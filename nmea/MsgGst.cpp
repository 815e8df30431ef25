/*
 * Registers the GST factory during static initialisation and sets up a new message's fields.
 */
#include "nmea/MsgGst.h"

namespace {
const bool registeredGst = NmeaMessage::registerStandardSentence(QStringLiteral("GST"), &createNmeaMessage<MsgGst>);
}

MsgGst::MsgGst(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("GST"))
{
    initializeProperties(this);
}
