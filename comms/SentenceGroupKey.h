#ifndef SENTENCEGROUPKEY_H
#define SENTENCEGROUPKEY_H

#include <QString>

// What identifies a received sentence group: its source SFI, group id (1..99) and group size.
//
// The hash runs the parts through a keyed mixing chain (a key drawn once per process, with the table's
// seed): unlike Qt's string hash, which is linear in the text, no choice of sources and ids makes keys
// cancel one another, so a peer cannot crowd its groups into one bucket.
struct SentenceGroupKey
{
    enum Reading {
        Keyed,
        // Fewer than four parts: the identifier names no group.
        Unkeyed,
        BadSize,
        BadGroupId,
    };

    QString source;
    int id = 0;
    int size = 0;

    // The key of a datagram identifier a-b-c-n (b the group size, c the group id) from that source. The
    // group id must be written as the tag format gives it: a decimal number 1..99 without leading zero.
    static Reading read(const QString& tag, const QString& sourceSfi, int maxSize, SentenceGroupKey* key);
    // The key of the source alone (id and size 0), for tables by source.
    static SentenceGroupKey ofSource(const QString& sourceSfi) { return {sourceSfi, 0, 0}; }

    bool operator==(const SentenceGroupKey& other) const
    {
        return size == other.size && id == other.id && source == other.source;
    }
};

uint qHash(const SentenceGroupKey& key, uint seed = 0);

#endif // SENTENCEGROUPKEY_H
