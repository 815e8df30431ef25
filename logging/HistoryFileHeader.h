#ifndef HISTORYFILEHEADER_H
#define HISTORYFILEHEADER_H

#include <QDataStream>
#include <QDateTime>
#include <QString>

#include "logging/HistoryHeaderError.h"

// The token that opens every history file: "Trelvik HDXx00 History".
const QString& historyFileToken();

// The header of a history file, followed in the file by the point list.
// File form (90 bytes with UTC or invalid times):
//   token QString | major i32 = 3 | minor i32 = 1 | channel u32 | ordinalNumber u32 | firstTime | lastTime
// Writing always puts the token and versions above; reading stores what the file holds, for check().
class HistoryFileHeader
{
public:
    static constexpr qint32 currentMajorVersion = 3;
    static constexpr qint32 currentMinorVersion = 1;

    HistoryFileHeader() = default;
    HistoryFileHeader(quint32 channel, quint32 ordinalNumber);

    QString token() const { return fileToken; }
    qint32 majorVersion() const { return major; }
    qint32 minorVersion() const { return minor; }
    quint32 channel() const { return channelNumber; }
    quint32 ordinalNumber() const { return ordinal; }
    QDateTime firstTime() const { return first; }
    QDateTime lastTime() const { return last; }

    void setOrdinalNumber(quint32 number) { ordinal = number; }
    void incrementOrdinalNumber() { ++ordinal; }
    void setTimes(const QDateTime& firstTime, const QDateTime& lastTime);

    // The token is judged first (exact, case-sensitive), then the major, then the minor version.
    HistoryHeaderError check() const;
    static QString errorText(HistoryHeaderError error);

    // "_n" + ordinal (at least five digits) + "_ch" + channel + "_utc" + first time in UTC as
    // "yyyy_MMM_dd-hh_mm_ss" with English month names, or "NA" without a valid first time.
    QString fileName() const;

    friend QDataStream& operator<<(QDataStream& stream, const HistoryFileHeader& header);
    friend QDataStream& operator>>(QDataStream& stream, HistoryFileHeader& header);

private:
    QString fileToken;
    qint32 major = 0;
    qint32 minor = 0;
    quint32 channelNumber = 0;
    quint32 ordinal = 0;
    QDateTime first;
    QDateTime last;
};

#endif // HISTORYFILEHEADER_H
