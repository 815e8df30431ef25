/*
 * Writes, reads and judges the header that opens a history file, and derives a file name from it.
 * Reading only stores what the stream holds, so a reader calls check() before it goes on to the
 * points.
 */
#include "logging/HistoryFileHeader.h"

#include <QLocale>

const QString& historyFileToken()
{
    // Built once on first use, so the returned reference stays valid for later callers.
    static const QString token = QStringLiteral("Trelvik HDXx00 History");
    return token;
}

// Leaves token and versions unset, so check() on a header built this way gives WrongToken; it is
// meant for headers read from a stream.
HistoryFileHeader::HistoryFileHeader(quint32 channel, quint32 ordinalNumber)
    : channelNumber(channel)
    , ordinal(ordinalNumber)
{
}

void HistoryFileHeader::setTimes(const QDateTime& firstTime, const QDateTime& lastTime)
{
    first = firstTime;
    last = lastTime;
}

HistoryHeaderError HistoryFileHeader::check() const
{
    if (fileToken != historyFileToken())
        return HistoryHeaderError::WrongToken;
    if (major != currentMajorVersion)
        return HistoryHeaderError::WrongMajorVersion;
    if (minor != currentMinorVersion)
        return HistoryHeaderError::WrongMinorVersion;
    return HistoryHeaderError::None;
}

QString HistoryFileHeader::errorText(HistoryHeaderError error)
{
    switch (error) {
    case HistoryHeaderError::None:
        return QStringLiteral("None");
    case HistoryHeaderError::WrongToken:
        return QStringLiteral("Wrong Token");
    case HistoryHeaderError::WrongMajorVersion:
        return QStringLiteral("Wrong Major Version");
    case HistoryHeaderError::WrongMinorVersion:
        return QStringLiteral("Wrong Minor Version");
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return QStringLiteral("Other");
}

QString HistoryFileHeader::fileName() const
{
    // Ordinal 7 on channel 1 without a valid time gives "_n00007_ch1_utcNA".
    QString name = QStringLiteral("_n%1_ch%2_utc")
                       .arg(ordinal, 5, 10, QLatin1Char('0'))
                       .arg(channelNumber);
    if (first.isValid())
        name += QLocale(QLocale::English).toString(first.toUTC(), QStringLiteral("yyyy_MMM_dd-hh_mm_ss"));
    else
        name += QLatin1String("NA");
    return name;
}

QDataStream& operator<<(QDataStream& stream, const HistoryFileHeader& header)
{
    stream << historyFileToken() << HistoryFileHeader::currentMajorVersion << HistoryFileHeader::currentMinorVersion
           << header.channelNumber << header.ordinal << header.first << header.last;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, HistoryFileHeader& header)
{
    // Must match the field order and widths of operator<<, or every later field and the point list
    // shift.
    stream >> header.fileToken >> header.major >> header.minor >> header.channelNumber >> header.ordinal
        >> header.first >> header.last;
    return stream;
}
