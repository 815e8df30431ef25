/*
 * Sets up DTM storeless, with raw-sentence keeping and relaying both on.
 */
#include "nmea/HandlerDtm.h"

HandlerDtm::HandlerDtm(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("DTM"), false, parent)
{
    setKeepRawSentence();
    setRelayMode(true);
}
