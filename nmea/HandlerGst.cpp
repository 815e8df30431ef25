/*
 * Files each sentence by talker through the base class, then passes it to the one store that all
 * talkers share.
 */
#include "nmea/HandlerGst.h"

#include "nmea/MsgGst.h"
#include "nmea/NmeaData.h"

HandlerGst::HandlerGst(QObject* parent)
    : NmeaMultiSentenceHandler(NmeaData::instance(), QStringLiteral("GST"), true, parent, false, false)
{
    setKeepRawSentence();
}

void HandlerGst::handleReceivedMessage(NmeaMessage* message)
{
    NmeaMultiSentenceHandler::handleReceivedMessage(message);
    // Counts as valid without a look at its fields.
    setLastMessageValid(true);
    storeReceivedMessage(message);
}

QString HandlerGst::getSentenceKey(NmeaMessage* message) const
{
    return message->getTalker();
}

MsgGst* HandlerGst::getGstMessage(const QString& key) const
{
    // Null when the entry found is not a MsgGst.
    return qobject_cast<MsgGst*>(getSentenceByKey(key));
}
