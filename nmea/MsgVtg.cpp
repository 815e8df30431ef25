#include "nmea/MsgVtg.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("VTG"), &createNmeaMessage<MsgVtg>);
}

MsgVtg::MsgVtg(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("VTG"))
{
    initializeProperties(this);
}
