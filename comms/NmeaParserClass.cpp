#include "comms/NmeaParserClass.h"

#include <QDebug>

#include "nmea/NmeaMessage.h"

namespace {
// "$", ",", "*", two checksum characters, CR and LF around formatter and chunk.
constexpr int maxSentenceLength = 82;
constexpr int framingLength = 7;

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
    for (const QString& sentence : qAsConst(receivedSentences)) {
        if (!sentence.startsWith(QLatin1Char('$')) || !sentence.endsWith(QLatin1String("\r\n")))
            continue;
        QString text = sentence.mid(1);
        text.remove(QStringLiteral("\r\n"));
        const int star = text.lastIndexOf(QLatin1Char('*'));
        if (star < 0)
            continue;
        text.remove(star, 3);
        receivedFormatter = text.section(QLatin1Char(','), 0, 0);
        text.remove(receivedFormatter + QLatin1Char(','));
        if (text.contains(receivedFormatter))
            continue;
        assembledData += text;
    }
    if (!assembledData.isEmpty())
        emit dataReceived(assembledData, nmea_list.getTag());
    return assembledData;
}
