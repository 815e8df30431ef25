#include "comms/NmeaParserClass.h"

#include <QDebug>

#include "nmea/NmeaMessage.h"

namespace {
// "$", ",", "*", two checksum characters, CR and LF around formatter and chunk.
constexpr int maxSentenceLength = 82;
constexpr int framingLength = 7;

// The part of the record that a received transfer sentence carries, as the text between "$" and the line end,
// without every CR LF in it, the checksum ("*" and the two characters after the last "*") and every
// formatter with its comma. False for a sentence that is none ("$" ... CR LF, with a "*") or whose text
// holds its formatter again.
bool transferText(const QString& sentence, QString* part)
{
    if (!sentence.startsWith(QLatin1Char('$')) || !sentence.endsWith(QLatin1String("\r\n")))
        return false;
    // The usual sentence, at once: one line end, the checksum last, the formatter only at the start.
    const int end = sentence.size() - 2;
    const int star = sentence.lastIndexOf(QLatin1Char('*'), end - 1);
    if (star > 0 && star + 3 >= end && sentence.indexOf(QLatin1String("\r\n"), 1) == end) {
        const QStringRef text = sentence.midRef(1, star - 1);
        const int comma = text.indexOf(QLatin1Char(','));
        if (comma <= 0)
            return false;
        const QStringRef formatter = text.left(comma);
        const QStringRef rest = text.mid(comma + 1);
        if (!rest.contains(formatter)) {
            *part = rest.toString();
            return true;
        }
    }
    QString text = sentence.mid(1);
    text.remove(QStringLiteral("\r\n"));
    const int lastStar = text.lastIndexOf(QLatin1Char('*'));
    if (lastStar < 0)
        return false;
    text.remove(lastStar, 3);
    const QString formatter = text.section(QLatin1Char(','), 0, 0);
    text.remove(formatter + QLatin1Char(','));
    if (text.contains(formatter))
        return false;
    *part = text;
    return true;
}

// The record's name: its text up to the first "=".
QString recordName(const QString& data)
{
    const int equals = data.indexOf(QLatin1Char('='));
    return equals < 0 ? data : data.left(equals);
}
} // namespace

NmeaParserClass::NmeaParserClass(QObject* parent)
    : QObject(parent)
{
}

bool NmeaParserClass::isFramable(const QString& data)
{
    for (const QChar c : data) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return false;
    }
    return true;
}

NmeaGroupInfo NmeaParserClass::dataToNmeaList(QString data)
{
    return dataToNmeaList(data, QStringLiteral("PTLVMMM"));
}

NmeaGroupInfo NmeaParserClass::dataToNmeaList(QString data, QString local_formatter)
{
    localFormatter = local_formatter;
    outgoingData = data;
    builtSentences.clear();
    if (!isFramable(data)) {
        qDebug().noquote() << "Transfer text not sent, it holds a character that cannot be framed: "
                                  + recordName(data);
        return NmeaGroupInfo(QString(), {}, {}, UDP, InternalCommunication);
    }
    const int chunkLength = maxSentenceLength - framingLength - local_formatter.size();
    QString remaining = data;
    while (!remaining.isEmpty()) {
        const QString body = local_formatter + QLatin1Char(',') + remaining.left(chunkLength);
        builtSentences.append(QLatin1Char('$') + body + QLatin1Char('*') + calculateChecksum(body)
                              + QStringLiteral("\r\n"));
        remaining.remove(0, chunkLength);
    }
    return NmeaGroupInfo(QString(), {}, builtSentences, UDP, InternalCommunication);
}

QString NmeaParserClass::nmeaListToData(NmeaGroupInfo nmea_list)
{
    receivedSentences = nmea_list.getMessages();
    assembledData.clear();
    QString part;
    for (const QString& sentence : qAsConst(receivedSentences)) {
        if (transferText(sentence, &part))
            assembledData += part;
    }
    if (!assembledData.isEmpty())
        emit dataReceived(assembledData, nmea_list.getTag());
    return assembledData;
}
