/*
 * Builds a list of ping records from one text, adds single records to it and writes lists back as
 * text. Records are created empty first and filled by parsing afterwards, and the list never holds
 * more than maximumRecords. Rebuilding and clearing destroy the old records at once, so pointers
 * taken from historyPointsList do not outlive either call.
 */
#include "logging/EsHistorySerializableClass.h"

#include <QDebug>
#include <QMetaType>

void registerESHistoryPointTypes()
{
    // Each constructor call comes through here; the four names are registered together, so finding
    // the first stands for all.
    if (QMetaType::type("ESHistoryPoint") != QMetaType::UnknownType)
        return;
    qRegisterMetaType<ESHistoryPoint>("ESHistoryPoint");
    qRegisterMetaType<ESHistoryPoint*>("ESHistoryPoint*");
    qRegisterMetaType<QList<ESHistoryPoint*>>("QList<ESHistoryPoint*>");
    qRegisterMetaType<QList<ESHistoryPoint*>*>("QList<ESHistoryPoint*>*");
}

QString serializeList(const QList<ESHistoryPoint*>& list, bool withLineBreaks)
{
    QString text;
    int lastHour = 0;
    for (int i = 0; i < list.size(); ++i) {
        ESHistoryPoint* record = list.at(i);
        if (!record) {
            qDebug() << "Serialization is not possible,"
                     << "TODO: write appropriate else if statement to support list[i] type!";
            // Thrown as a const char*, so a handler has to catch that type; the text built so far
            // is lost.
            throw "Serialization is not possible!";
        }
        const QString recordText =
            withLineBreaks ? record->serializeWithLineBreaks() : record->serializeWithoutLineBreaks();
        // The hour is what stands before the first "-": "14-05-33" gives 14, and a piece that is
        // no number counts as hour 0.
        const int hour = record->getTimestamp()->TimeStamp().section(QLatin1Char('-'), 0, 0).toInt(nullptr, 10);
        if (hour != lastHour) {
            lastHour = hour;
            // This second line feed makes an empty line between hours; the first record gets none,
            // whatever its hour.
            if (i > 0 && withLineBreaks)
                text += QLatin1Char('\n');
        }
        text += recordText + QLatin1String(";\n");
    }
    text.chop(1);
    return text;
}

EsHistorySerializableClass::EsHistorySerializableClass(QObject* parent)
    : HistorySerializableClass(parent)
{
    registerESHistoryPointTypes();
}

EsHistorySerializableClass::~EsHistorySerializableClass() = default;

void EsHistorySerializableClass::clearHistoryPoints()
{
    qDeleteAll(records);
    records.clear();
}

bool EsHistorySerializableClass::deserialize(QString& text)
{
    const QStringList pings = text.split(QLatin1Char(';'));
    clearHistoryPoints();
    const int count = qMin(pings.size(), maximumRecords);
    // The records must exist before the base class parses into them. An empty piece gets one too:
    // "a;b;" gives three.
    for (int i = 0; i < count; ++i)
        records.append(new ESHistoryPoint(this));
    // Changes the caller's text: all fields now form one run, with no mark left between pings.
    text = pings.join(QLatin1Char(','));
    return HistorySerializableClass::deserialize(text);
}

bool EsHistorySerializableClass::parseHistoryText(QString& text)
{
    // Splitting an empty text would still give one empty piece and so one record.
    if (text.isEmpty()) {
        clearHistoryPoints();
        return true;
    }
    return deserialize(text);
}

void EsHistorySerializableClass::addHistoryPoint(QString& text)
{
    if (records.size() >= maximumRecords) {
        if (!rolling)
            return;
        delete records.takeFirst();
    }
    ESHistoryPoint* record = new ESHistoryPoint(this);
    // Stays in the list whatever deserialize returns, so a text that fails still takes a place.
    records.append(record);
    record->deserialize(text);
}

QString EsHistorySerializableClass::serializeWithLineBreaks()
{
    QString text = HistorySerializableClass::serializeWithLineBreaks();
    text.chop(1);
    return text;
}

QString EsHistorySerializableClass::serializeWithoutLineBreaks()
{
    QString text = HistorySerializableClass::serializeWithoutLineBreaks();
    text.chop(1);
    return text;
}
