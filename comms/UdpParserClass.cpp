/*
 * Checks, reads and edits the TAG blocks of sentence datagrams, the parts between backslashes that
 * carry source, destination, line and group fields. Readers cut a datagram down to its text with
 * datagramText, then find a block with lastTagBlock or walk the blocks line by line with
 * TagBlocks, and search inside it through Span without copying. The check functions return
 * negative codes for faults, and the getters for source, destinations and line number run such a
 * check first and return empty on a fault. Editing functions change a field and then renew the
 * checksum. No state is kept between calls.
 */
#include "comms/UdpParserClass.h"

#include <QDebug>
#include <QStringBuilder>
#include <cstring>

#include "nmea/NmeaMessage.h"

namespace {

const int sfiLength = 6;
const int maximumTagBlockLength = 80;
const int minimumLineCount = 1;
const int maximumLineCount = 999;
const QLatin1String noTagText("noTag");

// A read-only run of bytes of a datagram; searches never leave it.
struct Span
{
    const char* data = nullptr;
    int size = 0;

    int indexOf(char c, int from = 0) const
    {
        if (from < 0)
            from = 0;
        // Keeps the length passed to memchr from going negative, which as size_t would be huge.
        if (from >= size)
            return -1;
        const void* hit = std::memchr(data + from, c, size_t(size - from));
        return hit ? int(static_cast<const char*>(hit) - data) : -1;
    }
    int indexOf(const QByteArray& needle, int from = 0) const
    {
        // The needle must not be empty, because its first character drives the search; the loop
        // ends once too few bytes remain for a whole match.
        for (int i = indexOf(needle.at(0), from); i >= 0 && i + needle.size() <= size; i = indexOf(needle.at(0), i + 1)) {
            if (std::memcmp(data + i, needle.constData(), size_t(needle.size())) == 0)
                return i;
        }
        return -1;
    }
    int lastIndexOf(char c, int from) const
    {
        for (int i = qMin(from, size - 1); i >= 0; --i) {
            if (data[i] == c)
                return i;
        }
        return -1;
    }
    // mid and left do no range check: the caller must pass a range that lies within the span.
    Span mid(int position, int length) const { return Span{data + position, length}; }
    Span left(int length) const { return Span{data, length}; }
    bool contains(const QByteArray& needle) const { return indexOf(needle) >= 0; }
    QString toString() const { return QString::fromLatin1(data, size); }
};

const QByteArray sourceField("s:");
const QByteArray lineField("n:");
const QByteArray destinationField("d:");
const QByteArray groupField("g:");
const QByteArray lineEnd("\r\n");
const QByteArray acknowledgementText("t:ptlvack");
const QByteArray proprietaryText("t:ptlv");

Span spanOf(const QByteArray& bytes)
{
    return Span{bytes.constData(), bytes.size()};
}

// What the datagram operations read: the bytes up to the first NUL after the header's NUL (byte 5), or up
// to the first NUL when byte 5 is something else.
Span datagramText(const QByteArray& datagram)
{
    const Span all = spanOf(datagram);
    // In "UdPbC", NUL, text the search starts at byte 6, so the header's own NUL does not end the
    // text at once.
    const int searchFrom = datagram.size() > 5 && datagram.at(5) == '\0' ? 6 : 0;
    const int end = all.indexOf('\0', searchFrom);
    return all.left(end < 0 ? all.size : end);
}

// The TAG blocks of a text line by line: on each line ("\n" ends one) the text between its first "\" and
// the next "\" on the same line.
class TagBlocks
{
public:
    TagBlocks(Span text, int limit)
        : text(text.left(qMin(limit, text.size)))
    {
    }

    bool next(Span& block)
    {
        while (cursor < text.size) {
            int end = text.indexOf('\n', cursor);
            if (end < 0)
                end = text.size;
            const int open = text.indexOf('\\', cursor);
            // The cursor moves on before the block is looked at, so a line gives at most one block
            // and a line without a closed one is skipped.
            cursor = end + 1;
            // The search runs to the end of the text, so a backslash found on a later line has to
            // be refused here.
            if (open < 0 || open >= end)
                continue;
            const int close = text.indexOf('\\', open + 1);
            if (close < 0 || close >= end)
                continue;
            block = text.mid(open + 1, close - open - 1);
            return true;
        }
        return false;
    }

private:
    Span text;
    int cursor = 0;
};

// The first occurrence of the field inside a TAG block; `block` ends where that block ends.
int findInTagBlocks(Span text, const QByteArray& field, Span& block, int limit)
{
    TagBlocks blocks(text, limit);
    while (blocks.next(block)) {
        const int position = block.indexOf(field);
        if (position >= 0) {
            block = block.mid(position, block.size - position);
            return int(block.data - text.data);
        }
    }
    return -1;
}

// End of a field value that starts at `start`: the first "," when it is at least one character away,
// otherwise the first "*" when it is; -1 when neither.
int valueEnd(Span block, int start)
{
    // In "s:AB0001,n:5*" a value starting at 2 ends at the comma, 8. In "s:,n:1*" the comma is at
    // 2 itself, so the star at 6 is taken and sourceCheck sees 4 characters, a wrong length.
    const int comma = block.indexOf(',', start);
    if (comma > start)
        return comma;
    const int star = block.indexOf('*', start);
    return star > start ? star : -1;
}

// Answers 0 for a value of six characters, -1 without the field, -2 without an end and -3 for
// another length. The negative codes pick the messages in checkAndReport.
int sourceCheck(Span block)
{
    const int field = block.indexOf(sourceField);
    if (field < 0)
        return -1;
    const int end = valueEnd(block, field + 2);
    if (end < 0)
        return -2;
    return end - field - 2 == sfiLength ? 0 : -3;
}

// Decimal digits with an optional sign; false for anything else.
bool readInteger(Span text, qint64& value)
{
    int i = 0;
    bool negative = false;
    if (i < text.size && (text.data[i] == '+' || text.data[i] == '-'))
        negative = text.data[i++] == '-';
    if (i == text.size)
        return false;
    value = 0;
    for (; i < text.size; ++i) {
        const char c = text.data[i];
        if (c < '0' || c > '9')
            return false;
        // Digits stop counting once the value is over 999, so a long number cannot overflow and
        // still fails the range test: "123456" stops at 1234.
        if (value <= maximumLineCount)
            value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    return true;
}

int lineCheck(Span block)
{
    const int field = block.indexOf(lineField);
    if (field < 0)
        return -1;
    const int end = valueEnd(block, field + 2);
    if (end < 0)
        return -2;
    qint64 value = 0;
    if (!readInteger(block.mid(field + 2, end - field - 2), value))
        return -3;
    return value >= minimumLineCount && value <= maximumLineCount ? 0 : -4;
}

// A missing destination is allowed and gives 1, so callers must test for a negative result, not
// for zero. With several "d:" fields one bad value fails the whole block.
int destinationCheck(Span block)
{
    int field = block.indexOf(destinationField);
    if (field < 0)
        return 1;
    while (field >= 0) {
        const int end = valueEnd(block, field + 2);
        if (end < 0)
            return -2;
        if (end - field - 2 != sfiLength)
            return -3;
        field = block.indexOf(destinationField, end);
    }
    return 0;
}

enum TagKind { SourceTag, LineTag, DestinationTag };

int checkAndReport(TagKind kind, Span block)
{
    static const char* const sourceMessages[] = {"Source tag not found: ", "Missing end of tag: ",
                                                 "Wrong format of source tag: "};
    static const char* const lineMessages[] = {"Line tag not found: ", "Missing end of tag: ",
                                               "Line number inside tag is not an integer: ",
                                               "Line number inside tag is out of range (1 - 999): "};
    static const char* const destinationMessages[] = {"", "Missing end of tag: ",
                                                      "Wrong format of destination tag: "};
    int result = 0;
    const char* const* messages = nullptr;
    switch (kind) {
    case SourceTag: result = sourceCheck(block); messages = sourceMessages; break;
    case LineTag: result = lineCheck(block); messages = lineMessages; break;
    case DestinationTag: result = destinationCheck(block); messages = destinationMessages; break;
    }
    // Result -1 picks message 0 and -3 picks message 2, so a new negative code needs its own entry
    // in the table.
    if (result < 0)
        qDebug().noquote() << QLatin1String(messages[-result - 1]) + block.toString();
    return result;
}

// The text between the last two "\" of the datagram text when it holds "s:" and "n:".
Span lastTagBlock(Span text)
{
    const int last = text.lastIndexOf('\\', text.size - 1);
    const int previous = last > 0 ? text.lastIndexOf('\\', last - 1) : -1;
    if (previous < 0)
        return Span{text.data, 0};
    const Span block = text.mid(previous + 1, last - previous - 1);
    // The refused block is returned as a span of size 0; the source and line checks then fail with
    // -1, while the destination check answers 1 as for a missing destination.
    if (!block.contains(sourceField) || !block.contains(lineField))
        return Span{text.data, 0};
    return block;
}

int checkOfDatagram(TagKind kind, const QByteArray& datagram)
{
    return checkAndReport(kind, lastTagBlock(datagramText(datagram)));
}

// The value of the first such field inside the TAG blocks, up to its end; empty when it has none.
QString fieldValue(Span text, const QByteArray& field, int length)
{
    Span block;
    if (findInTagBlocks(text, field, block, text.size) < 0)
        return QString();
    // A given length takes that many characters, cut at the end of the block; length 0 means the
    // value runs to its "," or "*".
    const int end = length > 0 ? qMin(field.size() + length, block.size) : valueEnd(block, field.size());
    return end < field.size() ? QString() : block.mid(field.size(), end - field.size()).toString();
}

// Computes the checksum of the TAG block that holds `place` again and writes it over the two characters
// after its "*"; nothing when the "*" lies beyond that block.
void rewriteBlockChecksum(QByteArray& bytes, int place)
{
    const int star = bytes.indexOf('*', place);
    if (star < 0 || star + 2 >= bytes.size())
        return;
    const int close = bytes.indexOf('\\', place);
    if (close >= 0 && close < star)
        return;
    const int open = bytes.lastIndexOf('\\', star);
    if (open < 0)
        return;
    const QString checksum = calculateChecksumOfBytes(bytes.constData() + open + 1, star - open - 1);
    bytes[star + 1] = checksum.at(0).toLatin1();
    bytes[star + 2] = checksum.at(1).toLatin1();
}

// Position of the "d:" field whose whole value is the SFI, inside a TAG block; -1 when there is none.
int findDestinationField(const QByteArray& datagram, const QByteArray& field)
{
    const Span text = datagramText(datagram);
    TagBlocks blocks(text, text.size);
    Span block;
    while (blocks.next(block)) {
        for (int position = block.indexOf(field); position >= 0; position = block.indexOf(field, position + 1)) {
            const int after = position + field.size();
            // "d:AB0001" must not match the start of "d:AB00012", so the next character has to end
            // the value; otherwise the search goes on one character further.
            if (after == block.size || block.data[after] == ',' || block.data[after] == '*')
                return int(block.data - text.data) + position;
        }
    }
    return -1;
}

} // namespace

int UdpParserClass::checkSourceTag(const QString& tagBlock)
{
    const QByteArray bytes = tagBlock.toLatin1();
    return checkAndReport(SourceTag, spanOf(bytes));
}

int UdpParserClass::checkLineTag(const QString& tagBlock)
{
    const QByteArray bytes = tagBlock.toLatin1();
    return checkAndReport(LineTag, spanOf(bytes));
}

int UdpParserClass::checkDestinationTag(const QString& tagBlock)
{
    const QByteArray bytes = tagBlock.toLatin1();
    return checkAndReport(DestinationTag, spanOf(bytes));
}

// The first fault decides the result: a missing or overlong block, then the checksum, then the
// fields. Field checks stop at the first failure, so at most one field message is logged.
UdpParserClass::LineCheck UdpParserClass::checkLine(const QByteArray& line)
{
    const Span text = spanOf(line);
    if (text.size == 0 || text.data[0] != '\\')
        return LineWithoutTagBlock;
    const int close = text.indexOf('\\', 1);
    if (close < 0 || close - 1 > maximumTagBlockLength)
        return LineWithoutTagBlock;
    const Span block = text.mid(1, close - 1);
    if (verifyChecksum(block.toString()) != 0)
        return LineChecksumFault;
    if (checkAndReport(SourceTag, block) < 0 || checkAndReport(LineTag, block) < 0
        || checkAndReport(DestinationTag, block) < 0)
        return LineFieldFault;
    return LineGood;
}

QString UdpParserClass::getTagBlock(const QByteArray& datagram)
{
    return lastTagBlock(datagramText(datagram)).toString();
}

int UdpParserClass::checkSourceTagOfDatagram(const QByteArray& datagram)
{
    return checkOfDatagram(SourceTag, datagram);
}

int UdpParserClass::checkLineTagOfDatagram(const QByteArray& datagram)
{
    return checkOfDatagram(LineTag, datagram);
}

int UdpParserClass::checkDestinationTagOfDatagram(const QByteArray& datagram)
{
    return checkOfDatagram(DestinationTag, datagram);
}

// The check looks at the last TAG block, while the value is read from the first block holding
// "s:". getLineNumber is split in the same way for "n:".
QString UdpParserClass::getSourceSfi(const QByteArray& datagram)
{
    if (checkSourceTagOfDatagram(datagram) < 0)
        return QString();
    return fieldValue(datagramText(datagram), sourceField, sfiLength);
}

QStringList UdpParserClass::getDestinationSfis(const QByteArray& datagram)
{
    QStringList destinations;
    if (checkDestinationTagOfDatagram(datagram) < 0)
        return destinations;
    const Span text = datagramText(datagram);
    const int firstLineEnd = text.indexOf(lineEnd);
    // Only the first line is searched for destinations; a text without CR LF is searched as a
    // whole.
    TagBlocks blocks(text, firstLineEnd < 0 ? text.size : firstLineEnd + lineEnd.size());
    Span block;
    while (blocks.next(block)) {
        for (int field = block.indexOf(destinationField); field >= 0;
             field = block.indexOf(destinationField, field + 2 + sfiLength)) {
            const int end = qMin(field + 2 + sfiLength, block.size);
            destinations.append(block.mid(field + 2, end - field - 2).toString());
        }
    }
    return destinations;
}

QString UdpParserClass::getLineNumber(const QByteArray& datagram)
{
    if (checkLineTagOfDatagram(datagram) < 0)
        return QString();
    return fieldValue(datagramText(datagram), lineField, 0);
}

// A block with "g:1-2-34" and line number 5 gives "1-2-34-5"; without "g:" the sentence counts as
// a group of its own, "1-1-1-5". The result is empty without a line number or when the group value
// has no end.
QString UdpParserClass::getGroupTag(const QByteArray& datagram)
{
    const Span text = datagramText(datagram);
    const Span block = lastTagBlock(text);
    if (block.size == 0)
        return QString();
    const QString line = getLineNumber(datagram);
    if (line.isEmpty())
        return QString();
    const int group = block.indexOf(groupField);
    if (group < 0)
        return QLatin1String("1-1-1-") + line;
    const int end = valueEnd(block, group + 2);
    if (end < 0)
        return QString();
    return block.mid(group + 2, end - group - 2).toString() + QLatin1Char('-') + line;
}

bool UdpParserClass::checkTagChecksums(const QByteArray& datagram)
{
    const Span text = datagramText(datagram);
    TagBlocks blocks(text, text.size);
    Span block;
    while (blocks.next(block)) {
        // Blocks without "n:" or without "*" are passed over, so a datagram in which no block has
        // both passes.
        if (block.contains(lineField) && block.indexOf('*') >= 0 && verifyChecksum(block.toString()) != 0)
            return false;
    }
    return true;
}

bool UdpParserClass::isAcknowledgement(const QByteArray& datagram)
{
    return datagram.contains(acknowledgementText);
}

bool UdpParserClass::isProprietary(const QByteArray& datagram)
{
    // "t:ptlv" also begins "t:ptlvack", so an acknowledgement counts as proprietary too; a caller
    // that treats them apart has to ask isAcknowledgement first.
    return datagram.contains(proprietaryText);
}

QString UdpParserClass::getAcknowledgedTag(const QByteArray& datagram)
{
    const int found = datagram.indexOf(acknowledgementText);
    if (found < 0)
        return QString();
    // From "t:ptlvack1-2-34-5*" this gives "1-2-34-5"; without a star the result is empty.
    const int start = found + acknowledgementText.size();
    const int star = datagram.indexOf('*', start);
    return star < 0 ? QString() : QString::fromLatin1(datagram.constData() + start, star - start);
}

QString UdpParserClass::buildTagBlock(const QString& sourceSfi, const QStringList& destinationSfis,
                                      int sentenceNumber, int sentenceCount, const QString& text, int groupId,
                                      int lineCount)
{
    // Put together in one piece: no argument's text is read as a placeholder.
    const bool withText = !text.isEmpty() && text != noTagText;
    QString block = QLatin1String("\\g:") % QString::number(sentenceNumber) % QLatin1Char('-')
        % QString::number(sentenceCount) % QLatin1Char('-') % QString::number(groupId) % QLatin1String(",s:")
        % sourceSfi;
    for (const QString& destination : destinationSfis)
        block += QLatin1String(",d:") % destination;
    block += QLatin1String(",n:") % QString::number(lineCount);
    if (withText)
        block += QLatin1String(",t:") % text;
    return block;
}

QString UdpParserClass::closeTagBlock(const QString& tagBlock, const QString& sentence)
{
    // The opening backslash is not part of the checksum, the same range as in
    // rewriteBlockChecksum.
    const int opening = tagBlock.startsWith(QLatin1Char('\\')) ? 1 : 0;
    return tagBlock % QLatin1Char('*')
        % calculateChecksumOfCharacters(tagBlock.constData() + opening, tagBlock.size() - opening)
        % QLatin1Char('\\') % sentence;
}

void UdpParserClass::removeDestination(QByteArray& datagram, const QString& sfi)
{
    if (sfi.isEmpty())
        return;
    const QByteArray field = destinationField + sfi.toLatin1();
    // Removing moves the later bytes, so each pass searches from the beginning again; the loop
    // ends because each pass shortens the datagram.
    for (int place = findDestinationField(datagram, field); place >= 0;
         place = findDestinationField(datagram, field)) {
        datagram.remove(place, field.size());
        // Taking the field out of "s:AB0001,d:CD0002,n:5" leaves two commas, and one is removed.
        // The decrement keeps place on the separator that follows, still inside the block, where
        // the checksum search starts.
        if (place > 0 && datagram.at(place - 1) == ',' && place < datagram.size()
            && (datagram.at(place) == '*' || datagram.at(place) == ','))
            datagram.remove(--place, 1);
        rewriteBlockChecksum(datagram, place);
    }
}

QByteArray UdpParserClass::addDestination(const QByteArray& datagram, const QString& sfi)
{
    if (!getDestinationSfis(datagram).isEmpty())
        return datagram;
    const Span text = datagramText(datagram);
    // The body begins after the header and, when byte 5 is NUL, one byte later; a text shorter
    // than that gives an empty body.
    const int bodyStart = qMin(text.size, sentenceDatagramHeader.size() + (text.size > 5 && text.data[5] == '\0'));
    const Span body = text.mid(bodyStart, text.size - bodyStart);
    const QByteArray insertion = destinationField + sfi.toLatin1() + ',';
    QByteArray rebuilt;
    for (int start = 0; start < body.size;) {
        const int found = body.indexOf(lineEnd, start);
        const int end = found < 0 ? body.size : found + lineEnd.size();
        QByteArray line(body.data + start, end - start);
        start = end;
        const int open = line.indexOf('\\');
        const int close = open < 0 ? -1 : line.indexOf('\\', open + 1);
        const int lineCount = close < 0 ? -1 : line.indexOf(lineField, open + 1);
        // One line without "n:" inside its TAG block makes the whole result empty, so callers have
        // to check for an empty datagram.
        if (lineCount < 0 || lineCount > close)
            return QByteArray();
        // "s:AB0001,n:5" becomes "s:AB0001,d:CD0002,n:5", the field order of buildTagBlock.
        line.insert(lineCount, insertion);
        rewriteBlockChecksum(line, lineCount);
        rebuilt += line;
    }
    return prependHeader(rebuilt, sentenceDatagramHeader);
}

QByteArray UdpParserClass::prependHeader(const QByteArray& bytes, const QString& header)
{
    // The header part has a fixed length: a shorter header is filled up with NUL, a longer one is
    // cut, and a character above 0xFF becomes NUL.
    QByteArray result(sentenceDatagramHeader.size() + 1, '\0');
    for (int i = 0; i < sentenceDatagramHeader.size() && i < header.size(); ++i) {
        const ushort code = header.at(i).unicode();
        result[i] = code <= 0xFF ? char(code) : '\0';
    }
    return result + bytes;
}

// Tests run in the order source, destination, line, and the result names the first that failed. A
// datagram without a destination passes the second test.
int UdpParserClass::validateDatagramTags(const QByteArray& datagram)
{
    if (checkSourceTagOfDatagram(datagram) < 0)
        return -1;
    if (checkDestinationTagOfDatagram(datagram) < 0)
        return -2;
    if (checkLineTagOfDatagram(datagram) < 0)
        return -3;
    return 0;
}

bool UdpParserClass::isDestinedTo(const QByteArray& datagram, const QString& sfi)
{
    const QStringList destinations = getDestinationSfis(datagram);
    // No destination means the datagram is for everyone. A malformed one also leaves the list
    // empty; validateDatagramTags tells the two apart with -2.
    return destinations.isEmpty() || destinations.contains(sfi);
}

bool UdpParserClass::isSourceSfiInList(const QByteArray& datagram, const QStringList& sfis)
{
    return sfis.contains(getSourceSfi(datagram));
}

int UdpParserClass::checkDatagramAddressing(const QByteArray& datagram, const QString& sfi,
                                            const QStringList& sfis)
{
    // The destination is tested first, so a datagram for another unit gives -1 whatever its
    // source.
    if (!isDestinedTo(datagram, sfi))
        return -1;
    if (!isSourceSfiInList(datagram, sfis))
        return -2;
    return 0;
}
