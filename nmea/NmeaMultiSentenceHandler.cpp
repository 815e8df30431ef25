/*
 * Keeps the latest sentences of a group as message copies that the handler owns.
 * handleReceivedMessage() wraps each copy in an entry, empties the collection when the group id
 * changes, and then replaces the entry with the same key or appends a new one. A complete group is
 * signalled and can be copied into a second list. Ticks of the shared timer age both lists, so
 * either can shrink between two received messages.
 */
#include "nmea/NmeaMultiSentenceHandler.h"

#include <algorithm>

#include <QTimer>

#include "data/ValidatedProperty.h"

namespace {

void deleteEntries(QList<SentenceEntry*>& entries)
{
    qDeleteAll(entries);
    entries.clear();
}

// Counts one tick on every entry and deletes those that reached their limit.
void expireEntries(QList<SentenceEntry*>& entries)
{
    for (auto it = entries.begin(); it != entries.end();) {
        SentenceEntry* entry = *it;
        // The counter rises before the test: with a limit of 10, an entry standing at 9 is deleted
        // on this tick.
        if (++entry->validityCounter >= entry->validityLimit) {
            delete entry;
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

NmeaMultiSentenceHandler::NmeaMultiSentenceHandler(QObject* store, const QString& formatter, bool periodic,
                                                   QObject* parent, bool proprietary, bool forwardedOverUdp)
    : NmeaHandler(store, formatter, periodic, parent, proprietary, forwardedOverUdp)
{
    // Makes NmeaPeriodicalSender call getMultiSentenceMessages() instead of getMessages().
    setMultiSentence(true);
    // The own message made by the base has created the shared timer.
    if (QTimer* timer = ValidatedProperty::validityTimer())
        connect(timer, &QTimer::timeout, this, &NmeaMultiSentenceHandler::incrementValidityCounters);
}

NmeaMultiSentenceHandler::~NmeaMultiSentenceHandler()
{
    deleteEntries(collectedSentences);
    deleteEntries(completeSentences);
}

SentenceEntry* NmeaMultiSentenceHandler::makeEntry(const NmeaMessage* message) const
{
    NmeaMessage* copy = NmeaMessage::createMessage(message->getTalker(), message->getFormatter());
    if (!copy)
        return nullptr;
    copy->copyValuesFrom(message);
    return new SentenceEntry(copy, getSentenceKey(copy), entryValidityLimit);
}

void NmeaMultiSentenceHandler::handleReceivedMessage(NmeaMessage* message)
{
    SentenceEntry* entry = makeEntry(message);
    if (!entry)
        return;
    const QString groupId = getSentenceGroupId(entry->message);
    // With the default getSentenceGroupId() the id is the same for every sentence, so nothing is
    // cleared here.
    if (groupId != currentGroupId)
        clearCollectedSentences();
    auto same = std::find_if(collectedSentences.begin(), collectedSentences.end(),
                             [entry](const SentenceEntry* kept) { return kept->key == entry->key; });
    if (same != collectedSentences.end()) {
        // The new entry takes over the old one's position, so the list keeps the order of first
        // arrival. The group id needs no update, because a changed id would have emptied the list
        // and left no match.
        delete *same;
        *same = entry;
    } else {
        collectedSentences.append(entry);
        currentGroupId = groupId;
    }
    if (isSentenceComplete()) {
        emit sentenceComplete();
        if (keepCompleteGroup)
            copyCompleteGroup();
    }
}

void NmeaMultiSentenceHandler::copyCompleteGroup()
{
    deleteEntries(completeSentences);
    // New entries are made instead of sharing pointers, since each list deletes its own entries
    // and a shared one would be deleted twice.
    for (const SentenceEntry* collected : qAsConst(collectedSentences)) {
        if (SentenceEntry* copy = makeEntry(collected->message))
            completeSentences.append(copy);
    }
}

QStringList NmeaMultiSentenceHandler::getMultiSentenceMessages()
{
    QStringList sentences;
    for (const SentenceEntry* entry : sentencesInUse())
        sentences.append(entry->message->getCompleteMessage());
    return sentences;
}

QString NmeaMultiSentenceHandler::getSentenceGroupId(NmeaMessage* message) const
{
    Q_UNUSED(message)
    return QString();
}

NmeaMessage* NmeaMultiSentenceHandler::getSentenceByKey(const QString& key) const
{
    for (const SentenceEntry* entry : sentencesInUse()) {
        if (entry->key == key)
            return entry->message;
    }
    return nullptr;
}

void NmeaMultiSentenceHandler::clearCollectedSentences()
{
    // The complete group and currentGroupId are left as they are.
    deleteEntries(collectedSentences);
}

QList<NmeaMessage*> NmeaMultiSentenceHandler::getValidSentences() const
{
    QList<NmeaMessage*> messages;
    for (const SentenceEntry* entry : collectedSentences) {
        if (entry->validityCounter < entry->validityLimit)
            messages.append(entry->message);
    }
    return messages;
}

void NmeaMultiSentenceHandler::incrementValidityCounters()
{
    expireEntries(collectedSentences);
    expireEntries(completeSentences);
}
