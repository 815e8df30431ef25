/*
 * Reads one sentence datagram, received or sent. The constructor derives the tag and flags from
 * the bytes once, and setDatagram does not refresh them. Text is read through textOf and cut at
 * the backslashes by partsOf, so the header comes first and TAG blocks and sentences normally
 * alternate after it. acknowledgeSfi rewrites the bytes, narrowing a resend to the SFIs still
 * pending.
 */
#include "comms/NmeaDatagram.h"

#include <QDebug>

#include "comms/UdpParserClass.h"
#include "nmea/NmeaMessage.h"

namespace {
const int headerNulOffset = 5;

QStringList partsOf(const QByteArray& datagram)
{
    return NmeaDatagram::textOf(datagram).split(QLatin1Char('\\'));
}
}

QString NmeaDatagram::textOf(const QByteArray& datagram)
{
    QByteArray bytes = datagram;
    if (bytes.size() > headerNulOffset && bytes.at(headerNulOffset) == '\0')
        bytes.remove(headerNulOffset, 1);
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(bytes.constData(), end < 0 ? bytes.size() : end);
}

NmeaDatagram::NmeaDatagram() = default;

// validTagBlocks reads tag, so tag has to stay declared before it in the class.
NmeaDatagram::NmeaDatagram(const QByteArray& datagram, const QStringList& destinationSfis)
    : datagram(datagram)
    , tag(UdpParserClass::getGroupTag(datagram))
    , setup(datagram.contains("t:ptlvsetup"))
    , validTagBlocks(!tag.isEmpty() && UdpParserClass::checkTagChecksums(datagram))
    , pendingSfis(destinationSfis)
{
}

void NmeaDatagram::acknowledgeSfi(const QString& sfi)
{
    pendingSfis.removeAll(sfi);
    if (pendingSfis.isEmpty())
        acknowledged = true;
    else
        UdpParserClass::removeDestination(datagram, sfi);
}

int NmeaDatagram::countSentences() const
{
    int count = 0;
    for (const QString& part : partsOf(datagram)) {
        if (part.contains(QLatin1Char('$')) && part.endsWith(QLatin1String("\r\n")))
            ++count;
    }
    return count;
}

QStringList NmeaDatagram::getSentences(const QByteArray& datagram)
{
    const QStringList parts = partsOf(datagram);
    QStringList sentences;
    // Starts at 1 to skip the header text before the first backslash.
    for (int i = 1; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (!part.contains(QLatin1String("n:"))) {
            sentences.append(part);
            continue;
        }
        // One bad block also discards the sentences already collected, so a datagram gives its
        // sentences whole or not at all.
        if (verifyChecksum(part) < 0) {
            const QString block = part.left(part.size() - 2);
            qDebug().noquote() << QStringLiteral("Corrupt Header! ") + block + QLatin1Char(' ')
                    + calculateChecksum(block);
            return QStringList();
        }
    }
    return sentences;
}
