/*
 * Converts integers to and from big-endian fields and reads text fields; the readers clip a field
 * to the bytes present, so short input gives a smaller value or shorter text.
 */
#include "comms/BinaryConversion.h"

#include <algorithm>
#include <cstring>

namespace {
const int integerBytes = 4;
}

// 38 at width 2: least significant first 26 00 00 00 (hex), reversed 00 00 00 26, cut to 00 26.
QByteArray intToByteArray(quint32 value, int width)
{
    QByteArray leastSignificantFirst(integerBytes, '\0');
    for (int i = 0; i < integerBytes; ++i)
        leastSignificantFirst[i] = char((value >> (8 * i)) & 0xFF);
    return fitToWidth(reverseByteOrder(leastSignificantFirst), width);
}

quint32 byteArrayToInt(const QByteArray& bytes)
{
    return readBinaryField(bytes, qMax(0, bytes.size() - integerBytes), integerBytes);
}

QByteArray reverseByteOrder(const QByteArray& bytes)
{
    QByteArray reversed(bytes.size(), '\0');
    std::reverse_copy(bytes.cbegin(), bytes.cend(), reversed.begin());
    return reversed;
}

QByteArray fitToWidth(const QByteArray& bytes, int width)
{
    if (width < 0)
        width = 0;
    if (bytes.size() >= width)
        return bytes.right(width);
    return QByteArray(width - bytes.size(), '\0') + bytes;
}

quint32 readBinaryField(const QByteArray& bytes, qint64 offset, int width)
{
    quint32 value = 0;
    // A field cut off by the end isn't filled up: width 4 with only 01 02 left gives 258.
    const qint64 end = qMin<qint64>(offset + width, bytes.size());
    for (qint64 i = qMax<qint64>(offset, 0); i < end; ++i)
        value = (value << 8) | quint8(bytes.at(int(i)));
    return value;
}

QString readBinaryText(const QByteArray& bytes, qint64 offset, qint64 width)
{
    // Also keeps the width from turning negative before the conversion to size_t.
    if (offset < 0 || offset >= bytes.size() || width <= 0)
        return QString();
    const qint64 available = qMin<qint64>(width, bytes.size() - offset);
    const char* start = bytes.constData() + offset;
    // The search is bounded because a field filled to its width has no NUL.
    const void* nul = std::memchr(start, '\0', size_t(available));
    const qint64 length = nul ? static_cast<const char*>(nul) - start : available;
    return QString::fromLatin1(start, int(length));
}
