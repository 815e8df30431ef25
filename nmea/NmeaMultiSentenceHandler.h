#ifndef NMEAMULTISENTENCEHANDLER_H
#define NMEAMULTISENTENCEHANDLER_H

#include <QList>
#include <QString>
#include <QStringList>

#include "nmea/NmeaHandler.h"
#include "nmea/SentenceEntry.h"

// A handler for sentences that come in groups (one per satellite system, per talker, or a numbered series).
// It keeps a copy of each received sentence under its key, a newer sentence with the same key taking the
// older one's place; a copy not renewed for the entry validity limit, in ticks of the validated values'
// shared timer, is dropped. A handler that keeps complete groups copies the collected sentences whenever
// they form a complete group and hands out that copy.
class NmeaMultiSentenceHandler : public NmeaHandler
{
    Q_OBJECT
public:
    NmeaMultiSentenceHandler(QObject* store, const QString& formatter, bool periodic, QObject* parent,
                             bool proprietary, bool forwardedOverUdp);
    ~NmeaMultiSentenceHandler() override;

    // Keeps a copy of the message; the message stays the caller's.
    void handleReceivedMessage(NmeaMessage* message) override;
    // The complete sentence of every kept message of the list in use, in list order.
    QStringList getMultiSentenceMessages() override;

    virtual bool isSentenceComplete() const { return false; }
    virtual QString getSentenceKey(NmeaMessage* message) const = 0;
    virtual QString getSentenceGroupId(NmeaMessage* message) const;
    // The kept message of the first entry with the key in the list in use, or null; the handler owns it.
    virtual NmeaMessage* getSentenceByKey(const QString& key) const;

    int collectedSentenceCount() const { return collectedSentences.size(); }
    void clearCollectedSentences();
    // The messages of the collected entries that have not reached their validity limit.
    QList<NmeaMessage*> getValidSentences() const;

signals:
    void sentenceComplete();

protected:
    void setKeepCompleteGroup(bool keep) { keepCompleteGroup = keep; }
    void setEntryValidityLimit(int ticks) { entryValidityLimit = ticks; }
    const QList<SentenceEntry*>& sentencesInUse() const
    {
        return keepCompleteGroup ? completeSentences : collectedSentences;
    }
    const QList<SentenceEntry*>& getCompleteSentences() const { return completeSentences; }
    QString currentGroupIdText() const { return currentGroupId; }

private slots:
    void incrementValidityCounters();

private:
    // A new entry holding a copy of the message (null when no class is registered for it).
    SentenceEntry* makeEntry(const NmeaMessage* message) const;
    void copyCompleteGroup();

    QString currentGroupId;
    bool keepCompleteGroup = false;
    QList<SentenceEntry*> collectedSentences;
    QList<SentenceEntry*> completeSentences;
    int entryValidityLimit = 10;
};

#endif // NMEAMULTISENTENCEHANDLER_H
