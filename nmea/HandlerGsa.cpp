#include "nmea/HandlerGsa.h"

#include "nmea/MsgGsa.h"
#include "nmea/NmeaData.h"

HandlerGsa::HandlerGsa(QObject* parent)
    : NmeaMultiSentenceHandler(NmeaData::instance(), QStringLiteral("GSA"), true, parent, false, false)
{
    setKeepRawSentence();
}

// The second satellite ID (the fourth field; empty or no number reads as 0): up to 32 GPS, 65 to 96
// GLONASS, any other Galileo.
QString HandlerGsa::getSentenceKey(NmeaMessage* message) const
{
    const int id = message->getFields().split(QLatin1Char(',')).value(3).toInt();
    if (id <= 32)
        return QStringLiteral("GPS");
    if (id >= 65 && id <= 96)
        return QStringLiteral("GLONASS");
    return QStringLiteral("Galileo");
}

MsgGsa* HandlerGsa::getGsaMessage(const QString& key) const
{
    return qobject_cast<MsgGsa*>(getSentenceByKey(key));
}
