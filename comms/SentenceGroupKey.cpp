#include "comms/SentenceGroupKey.h"

#include <QRandomGenerator>
#include <QStringRef>

namespace {
const int largestGroupId = 99;

// A bijective mixer of 64 bits whose every output bit depends on every input bit.
quint64 mix(quint64 h)
{
    h ^= h >> 33;
    h *= Q_UINT64_C(0xff51afd7ed558ccd);
    h ^= h >> 33;
    h *= Q_UINT64_C(0xc4ceb9fe1a85ec53);
    h ^= h >> 33;
    return h;
}

quint64 processKey()
{
    static const quint64 key = QRandomGenerator::system()->generate64();
    return key;
}

// "1".."99": no sign, no blank, no leading zero.
int groupIdOf(const QStringRef& text)
{
    if (text.isEmpty() || text.size() > 2 || text.at(0) == QLatin1Char('0'))
        return 0;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value <= largestGroupId ? value : 0;
}
}

SentenceGroupKey::Reading SentenceGroupKey::read(const QString& tag, const QString& sourceSfi, int maxSize,
                                                 SentenceGroupKey* key)
{
    const int first = tag.indexOf(QLatin1Char('-'));
    const int second = first < 0 ? -1 : tag.indexOf(QLatin1Char('-'), first + 1);
    const int third = second < 0 ? -1 : tag.indexOf(QLatin1Char('-'), second + 1);
    if (third < 0)
        return Unkeyed;
    bool number = false;
    const int size = QStringRef(&tag, first + 1, second - first - 1).toInt(&number);
    if (!number || size < 1 || size > maxSize)
        return BadSize;
    // A "-" after the third names a group id that holds one: not a number.
    const int id = tag.indexOf(QLatin1Char('-'), third + 1) < 0
                       ? groupIdOf(QStringRef(&tag, second + 1, third - second - 1))
                       : 0;
    if (id == 0)
        return BadGroupId;
    key->source = sourceSfi;
    key->id = id;
    key->size = size;
    return Keyed;
}

// Each step mixes the state with the next 64 bits of the key: four characters of the source, then the
// last characters with the numbers.
uint qHash(const SentenceGroupKey& key, uint seed)
{
    const ushort* text = key.source.utf16();
    const int length = key.source.size();
    quint64 h = mix(processKey() ^ seed ^ quint64(length));
    int i = 0;
    for (; i + 4 <= length; i += 4)
        h = mix(h ^ (quint64(text[i]) | quint64(text[i + 1]) << 16 | quint64(text[i + 2]) << 32
                     | quint64(text[i + 3]) << 48));
    quint64 last = 0;
    for (int shift = 0; i < length; ++i, shift += 16)
        last |= quint64(text[i]) << shift;
    h = mix(h ^ last);
    h = mix(h ^ (quint64(quint32(key.id)) << 32 | quint32(key.size)));
    return uint(h ^ (h >> 32));
}
