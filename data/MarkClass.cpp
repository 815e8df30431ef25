#include "data/MarkClass.h"

#include <QDebug>
#include <QLocale>

#include "core/ApplicationClock.h"
#include "data/MarkParser.h"
#include "nmea/SignalEmitter.h"

namespace {

// What a mark text shows and on which channel; a text that cannot be read names its fault instead.
struct MarkReading
{
    QString displayText;
    int channel = -1;
    QString fault;
};

MarkReading unreadable(const QString& fault)
{
    MarkReading reading;
    reading.fault = fault;
    return reading;
}

// The last character of a text read as a decimal digit.
bool readLastDigit(const QString& text, int& digit)
{
    bool ok = false;
    digit = text.right(1).toInt(&ok);
    return ok;
}

// path##...##TransducerSetup<channel digit>##Property(remainder)//value[_auto]
MarkReading readSettingChange(const QString& mark, const MarkParser& parser)
{
    const QStringList sides = QString(mark).replace(QLatin1String("//"), QLatin1String("=")).split(QLatin1Char('='));
    if (sides.size() < 2)
        return unreadable(QStringLiteral("no \"//\" or \"=\" before the value"));
    const QStringList valueParts = sides.at(1).split(QLatin1Char('_'));
    const QString value = valueParts.first();
    const QString suffix = valueParts.size() == 2 ? QStringLiteral(" auto") : QString();

    const QStringList path = sides.at(0).split(QLatin1String("##"));
    if (path.size() < 2)
        return unreadable(QStringLiteral("setting path of fewer than two \"##\" parts"));
    const QString name = path.last().section(QLatin1Char('('), 0, 0);

    const QString fault = parser.parseFault(name, value);
    if (!fault.isEmpty())
        return unreadable(fault);

    MarkReading reading;
    reading.displayText = parser.parseProperty(name, value, suffix);
    int digit = 0;
    if (readLastDigit(path.at(path.size() - 2), digit) || readLastDigit(name, digit)) {
        if (digit == 1 || digit == 2)
            reading.channel = digit - 1;
        else
            qDebug().noquote() << QStringLiteral("MarkClass::parseMarkText - channel digit %1 names no transducer channel, mark shown without channel: ")
                                          .arg(digit)
                                      + mark;
    }
    return reading;
}

MarkReading readMarkText(const QString& mark, const MarkParser* parser)
{
    if (mark.contains(QLatin1String("AlarmMark"))) {
        const QStringList parts = mark.split(QLatin1String("//"));
        if (parts.size() < 2)
            return unreadable(QStringLiteral("alarm mark without \"//\""));
        MarkReading reading;
        reading.displayText = QString(parts.at(1)).replace(QLatin1Char('_'), QLatin1Char(' '));
        return reading;
    }
    if (mark.contains(QLatin1String("ManualMark"))) {
        MarkReading reading;
        reading.displayText = QStringLiteral("Manual Mark");
        return reading;
    }
    return readSettingChange(mark, parser ? *parser : MarkParser::instance());
}

// The text, or its first `limit` characters (without a lone half of a surrogate pair at the end).
QString cutText(const QString& text, int limit, const char* what)
{
    if (text.size() <= limit)
        return text;
    qDebug().noquote() << QStringLiteral("MarkClass::parseMarkText - %1 text of %2 characters cut to %3")
                              .arg(QLatin1String(what))
                              .arg(text.size())
                              .arg(limit);
    QString cut = text.left(limit);
    if (cut.at(cut.size() - 1).isHighSurrogate())
        cut.chop(1);
    return cut;
}

} // namespace

MarkClass::MarkClass(QObject* parent, const QString& name)
    : SerializableClass(parent, name)
{
    typeName = QStringLiteral("Type_Mark");
}

void MarkClass::setDate(const QString& value)
{
    date = value;
    emit DateChanged(value);
}

void MarkClass::setTime(const QString& value)
{
    time = value;
    emit TimeChanged(value);
}

void MarkClass::setDepth(const QString& value)
{
    depth = value;
    emit DepthChanged(value);
}

void MarkClass::setMarkData(const QString& value)
{
    markData = value;
    emit MarkDataChanged(value);
}

QString MarkClass::serializeForSending(const QStringList& destinationSfis)
{
    const QDateTime now = currentLocalOrUtcDateTime();
    // The record's date and time in Latin digits, whatever the system locale.
    date = QLocale::c().toString(now, QStringLiteral("dd-MM-yyyy"));
    time = QLocale::c().toString(now, QStringLiteral("hh-mm-ss"));
    const QString record = sendText(serialize(), destinationSfis);
    int channel = -1;
    parseMarkText(record, channel);
    emit markReceived(channel, markData, now, depth);
    return record;
}

bool MarkClass::deserialize(const QString& text)
{
    int channel = -1;
    const bool ok = parseMarkText(text, channel);
    emit markReceived(channel, markData, currentLocalOrUtcDateTime(), depth);
    return ok;
}

// Reads the record into the properties, then turns MarkData into its display text (without a signal).
// The mark text comes from the other unit: one that cannot be read keeps its raw text and no channel.
// Shown and depth texts longer than their bounds are cut.
bool MarkClass::parseMarkText(const QString& text, int& channel)
{
    const bool ok = SerializableClass::deserialize(text);
    const MarkReading reading = readMarkText(markData, markParser);
    const bool understood = reading.fault.isEmpty();
    markData = cutText(understood ? reading.displayText : markData, maxTextLength, "mark");
    depth = cutText(depth, maxDepthLength, "depth");
    if (!understood) {
        qDebug().noquote() << QStringLiteral("MarkClass::parseMarkText - mark text not understood (") + reading.fault
                                  + QStringLiteral("), shown as received: ") + markData;
        channel = -1;
        return ok;
    }
    channel = reading.channel;
    return ok;
}
