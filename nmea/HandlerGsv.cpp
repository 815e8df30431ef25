/*
 * Collects numbered sentences through the base class and reads satellites from its last complete
 * series. The overrides give the base class what it needs for this: a key for each sentence, a
 * group id and a test for completeness. Besides collecting, handleReceivedMessage passes each
 * sentence on for storing without waiting for the series to be complete.
 */
#include "nmea/HandlerGsv.h"

#include "nmea/MsgGsv.h"
#include "nmea/NmeaData.h"

namespace {
const int completeSeriesValidityTicks = 40;
}

HandlerGsv::HandlerGsv(QObject* parent)
    : NmeaMultiSentenceHandler(NmeaData::instance(), QStringLiteral("GSV"), true, parent, false, false)
{
    setKeepRawSentence();
    setKeepCompleteGroup(true);
    setEntryValidityLimit(completeSeriesValidityTicks);
}

void HandlerGsv::handleReceivedMessage(NmeaMessage* message)
{
    NmeaMultiSentenceHandler::handleReceivedMessage(message);
    setLastMessageValid(true);
    storeReceivedMessage(message);
}

QString HandlerGsv::getSentenceKey(NmeaMessage* message) const
{
    auto* view = qobject_cast<MsgGsv*>(message);
    if (!view)
        return QString();
    // Sentence 2 of 3 gets the key "3,2", and a repeat of it gets the same key.
    return QString::number(view->GSV_TotalMessages->value()) + QLatin1Char(',')
           + QString::number(view->GSV_MessageNumber->value());
}

QString HandlerGsv::getSentenceGroupId(NmeaMessage* message) const
{
    auto* view = qobject_cast<MsgGsv*>(message);
    return view ? QString::number(view->GSV_TotalMessages->value()) : QString();
}

bool HandlerGsv::isSentenceComplete() const
{
    bool isNumber = false;
    const int total = currentGroupIdText().toInt(&isNumber);
    // An empty group id converts to 0 and would match a count of 0; isNumber keeps an empty
    // collection from passing as complete.
    return isNumber && total == collectedSentenceCount();
}

MsgGsv* HandlerGsv::getGsvMessage(const QString& key) const
{
    return qobject_cast<MsgGsv*>(getSentenceByKey(key));
}

QList<QList<int>> HandlerGsv::getSatellites() const
{
    QList<QList<int>> satellites;
    for (const SentenceEntry* entry : getCompleteSentences()) {
        if (auto* view = qobject_cast<MsgGsv*>(entry->message))
            satellites.append(view->getSatellites());
    }
    return satellites;
}
