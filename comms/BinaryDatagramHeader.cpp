/*
 * Builds and reads the fixed header in front of each image datagram. For sending, the fields are
 * encoded once into the common bytes, again after a setter that calls encodeCommonBytes, and
 * datagramHeader adds the sequence number, count, device and channel. For receiving, static
 * readers pick single fields out of the raw datagram by offset; isAcceptable checks through them,
 * and the datagram constructor fills an object with them without checking anything itself.
 */
#include "comms/BinaryDatagramHeader.h"

#include "comms/BinaryConversion.h"
#include "comms/ListOfSfisOnNetwork.h"

namespace {
const int tokenLength = 5;
const int sfiFieldLength = 6;
const QLatin1String unacknowledgedToken("RaUdP");
const QLatin1String acknowledgedToken("RrUdP");
const QLatin1String everyReceiver("XXXXXX");

// Each offset is the previous one plus that field's width, the token's being 5 characters and a
// NUL: 0 + 6 = 6, 6 + 2 = 8, and so on to 37 + 1 = 38, the header size. encodeCommonBytes and
// datagramHeader write the fields in this same order, so a change here needs one there.
enum Offset {
    TokenOffset = 0,
    VersionOffset = 6,
    HeaderLengthOffset = 8,
    SourceOffset = 10,
    DestinationOffset = 16,
    MessageTypeOffset = 22,
    BlockIdOffset = 24,
    SequenceOffset = 28,
    CountOffset = 32,
    DeviceOffset = 36,
    ChannelOffset = 37
};

// The padding keeps the fields behind at their offsets. It vanishes on reading, since
// readBinaryText stops at the first NUL: "AB12" is sent with two NULs and read back as "AB12".
QByteArray sfiField(const QString& sfi)
{
    QByteArray field = sfi.toLatin1();
    if (field.size() < sfiFieldLength)
        field.append(QByteArray(sfiFieldLength - field.size(), '\0'));
    return field;
}
}

// The channel comes before the device here but behind it in the datagram; both are int, so swapped
// arguments would compile.
BinaryDatagramHeader::BinaryDatagramHeader(quint32 blockId, quint32 datagramCount, const QString& sourceSfi,
                                           int channel, int device, const QString& destinationSfi,
                                           const QString& token, int messageType)
    : blockId(blockId)
    , datagramCount(datagramCount)
    , sourceSfi(sourceSfi)
    , destinationSfi(destinationSfi)
    , token(token)
    , messageType(messageType)
    , device(device)
    , channel(channel)
{
    encodeCommonBytes();
}

// The common bytes are kept as received, so the version and header length, which have no member,
// stay as the sender wrote them until a setter encodes them anew with this class's constants.
BinaryDatagramHeader::BinaryDatagramHeader(const QByteArray& datagram)
    : blockId(readBlockId(datagram))
    , datagramCount(readDatagramCount(datagram))
    , sourceSfi(readSourceSfi(datagram))
    , destinationSfi(readDestinationSfi(datagram))
    , token(readToken(datagram))
    , messageType(readMessageType(datagram))
    , device(readDevice(datagram))
    , channel(readChannel(datagram))
    , commonBytes(datagram.left(commonSize))
{
}

// With a token of 5 characters and SFIs of at most 6 the parts add up to 6 + 2 + 2 + 6 + 6 + 2 + 4
// = 28 bytes, the common size.
void BinaryDatagramHeader::encodeCommonBytes()
{
    commonBytes = token.toLatin1() + '\0';
    commonBytes += intToByteArray(version, 2);
    commonBytes += intToByteArray(headerSize, 2);
    commonBytes += sfiField(sourceSfi);
    commonBytes += sfiField(destinationSfi);
    commonBytes += intToByteArray(quint32(messageType), 2);
    commonBytes += intToByteArray(blockId, 4);
}

void BinaryDatagramHeader::setBlockId(quint32 value)
{
    blockId = value;
    encodeCommonBytes();
}

// BinaryImage sets the count once the payloads are cut and before it asks for a header, as each
// header carries it.
void BinaryDatagramHeader::setDatagramCount(quint32 value)
{
    datagramCount = value;
    encodeCommonBytes();
}

void BinaryDatagramHeader::setSourceSfi(const QString& sfi)
{
    sourceSfi = sfi;
    encodeCommonBytes();
}

void BinaryDatagramHeader::setDestinationSfi(const QString& sfi)
{
    destinationSfi = sfi;
    encodeCommonBytes();
}

void BinaryDatagramHeader::setToken(const QString& text)
{
    token = text;
    encodeCommonBytes();
}

void BinaryDatagramHeader::setMessageType(int type)
{
    messageType = type;
    encodeCommonBytes();
}

// Adds 4 + 4 + 1 + 1 bytes to the 28 common ones. Device and channel keep only their lowest byte,
// so 258 is sent as 2.
QByteArray BinaryDatagramHeader::datagramHeader(quint32 sequenceNumber) const
{
    return commonBytes + intToByteArray(sequenceNumber, 4) + intToByteArray(datagramCount, 4)
           + intToByteArray(quint32(device), 1) + intToByteArray(quint32(channel), 1);
}

bool BinaryDatagramHeader::isAcceptable(const QByteArray& datagram)
{
    // Checked first because the readers don't report a missing field: they return zero, a partial
    // number or a shortened text.
    if (datagram.size() < headerSize)
        return false;
    const QString received = readToken(datagram);
    // "XXXXXX" passes as a destination only; as a source it is refused.
    return (received == unacknowledgedToken || received == acknowledgedToken) && readVersion(datagram) == version
           && isValidSfi(readSourceSfi(datagram)) && isValidDestinationSfi(readDestinationSfi(datagram));
}

QString BinaryDatagramHeader::readToken(const QByteArray& datagram)
{
    return readBinaryText(datagram, TokenOffset, tokenLength);
}

int BinaryDatagramHeader::readVersion(const QByteArray& datagram)
{
    return int(readBinaryField(datagram, VersionOffset, 2));
}

int BinaryDatagramHeader::readHeaderLength(const QByteArray& datagram)
{
    return int(readBinaryField(datagram, HeaderLengthOffset, 2));
}

QString BinaryDatagramHeader::readSourceSfi(const QByteArray& datagram)
{
    return readBinaryText(datagram, SourceOffset, sfiFieldLength);
}

QString BinaryDatagramHeader::readDestinationSfi(const QByteArray& datagram)
{
    return readBinaryText(datagram, DestinationOffset, sfiFieldLength);
}

int BinaryDatagramHeader::readMessageType(const QByteArray& datagram)
{
    return int(readBinaryField(datagram, MessageTypeOffset, 2));
}

quint32 BinaryDatagramHeader::readBlockId(const QByteArray& datagram)
{
    return readBinaryField(datagram, BlockIdOffset, 4);
}

// The object has no member for this number, which differs between the datagrams of an image;
// BinaryImage counts it from 1.
quint32 BinaryDatagramHeader::readSequenceNumber(const QByteArray& datagram)
{
    return readBinaryField(datagram, SequenceOffset, 4);
}

quint32 BinaryDatagramHeader::readDatagramCount(const QByteArray& datagram)
{
    return readBinaryField(datagram, CountOffset, 4);
}

int BinaryDatagramHeader::readDevice(const QByteArray& datagram)
{
    return int(readBinaryField(datagram, DeviceOffset, 1));
}

int BinaryDatagramHeader::readChannel(const QByteArray& datagram)
{
    return int(readBinaryField(datagram, ChannelOffset, 1));
}

bool BinaryDatagramHeader::isValidSfi(const QString& text)
{
    // Tries each window of six characters, so "xAB1234" matches at position 1. A text shorter than
    // six has no window and is invalid; a six-character header field has just one, so it must
    // match as a whole.
    for (int start = 0; start + sfiFieldLength <= text.size(); ++start) {
        if (ListOfSfisOnNetwork::isWellFormedSfi(QStringView(text).mid(start, sfiFieldLength)))
            return true;
    }
    return false;
}

bool BinaryDatagramHeader::isValidDestinationSfi(const QString& text)
{
    return text == everyReceiver || isValidSfi(text);
}
