#ifndef SENTENCEENTRY_H
#define SENTENCEENTRY_H

#include <QString>

#include "nmea/NmeaMessage.h"

// One kept sentence of a multi-sentence handler: a copy of the received message, owned by the entry, its
// key, and the ticks of the validity timer it has lived against the ticks it may live.
struct SentenceEntry {
    SentenceEntry(NmeaMessage* message, const QString& key, int validityLimit)
        : message(message)
        , key(key)
        , validityLimit(validityLimit)
    {
    }
    ~SentenceEntry() { delete message; }
    SentenceEntry(const SentenceEntry&) = delete;
    SentenceEntry& operator=(const SentenceEntry&) = delete;

    NmeaMessage* message;
    QString key;
    int validityCounter = 0;
    int validityLimit;
};

#endif // SENTENCEENTRY_H
