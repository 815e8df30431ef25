#ifndef BINARYCONVERSION_H
#define BINARYCONVERSION_H

#include <QByteArray>
#include <QString>

// Integer fields of the binary image datagrams: unsigned, big-endian, 1, 2 or 4 bytes wide.

// The `width` least significant bytes of the value, most significant first (bytes that do not fit are cut).
QByteArray intToByteArray(quint32 value, int width);
// The last 4 bytes (zero bytes in front of a shorter field), most significant first.
quint32 byteArrayToInt(const QByteArray& bytes);
QByteArray reverseByteOrder(const QByteArray& bytes);
// Drops leading bytes of a longer string; pads a shorter one with NUL bytes in front.
QByteArray fitToWidth(const QByteArray& bytes, int width);

// The field of `width` bytes at `offset`, read as byteArrayToInt reads it; bytes beyond the end are absent.
quint32 readBinaryField(const QByteArray& bytes, qint64 offset, int width);
// Latin-1 text of the field, ending at its first NUL or its end; bytes beyond the end are absent.
QString readBinaryText(const QByteArray& bytes, qint64 offset, qint64 width);

#endif // BINARYCONVERSION_H
