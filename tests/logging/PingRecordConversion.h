#ifndef PINGRECORDCONVERSION_H
#define PINGRECORDCONVERSION_H

#include <memory>

#include <QVariant>

#include "echogram/ESPingRecord.h"
#include "logging/ESHistoryPoint.h"

// The plain ping record and the object record hold the same fields: these convert one into the other through
// the record's field table and the parts' properties of the names it gives, so that a test compares what the
// two readers made of one text.
namespace PingRecordConversion {

inline HistorySerializableClass* partOf(const ESHistoryPoint& point, ESPingRecord::Field field)
{
    if (field <= ESPingRecord::TimeStamp)
        return point.getTimestamp();
    return point.getGeneralData();
}

inline QVariant valueOf(const ESPingRecord& record, ESPingRecord::Field field)
{
    const ESPingRecord::FieldEntry& entry = ESPingRecord::entry(field);
    if (entry.text)
        return record.*entry.text;
    if (entry.real)
        return record.*entry.real;
    return record.*entry.integer;
}

// A record without parent holding the value's fields and validity.
inline std::unique_ptr<ESHistoryPoint> historyPointOf(const ESPingRecord& record)
{
    auto point = std::make_unique<ESHistoryPoint>();
    // A part's own flag passes to every field of the part: the parts first, then the fields.
    point->setPropertyValid(QStringLiteral("timestamp"), record.isPartValid(ESPingRecord::TimestampPart));
    point->setPropertyValid(QStringLiteral("generalData"), record.isPartValid(ESPingRecord::GeneralDataPart));
    for (int f = 0; f < ESPingRecord::FieldCount; ++f) {
        const auto field = ESPingRecord::Field(f);
        HistorySerializableClass* part = partOf(*point, field);
        part->setProperty(ESPingRecord::fieldName(field), valueOf(record, field));
        part->setPropertyValid(QLatin1String(ESPingRecord::fieldName(field)), record.isValid(field));
    }
    return point;
}

inline ESPingRecord pingRecordOf(const ESHistoryPoint& point)
{
    ESPingRecord record;
    record.setValid(ESPingRecord::TimestampPart, point.isPropertyValid(QStringLiteral("timestamp")));
    record.setValid(ESPingRecord::GeneralDataPart, point.isPropertyValid(QStringLiteral("generalData")));
    for (int f = 0; f < ESPingRecord::FieldCount; ++f) {
        const auto field = ESPingRecord::Field(f);
        const ESPingRecord::FieldEntry& entry = ESPingRecord::entry(field);
        const HistorySerializableClass* part = partOf(point, field);
        const QVariant value = part->property(entry.name);
        if (entry.text)
            record.*entry.text = value.toString();
        else if (entry.real)
            record.*entry.real = value.toDouble();
        else
            record.*entry.integer = value.toInt();
        record.setValid(f, part->isPropertyValid(QLatin1String(entry.name)));
    }
    return record;
}

} // namespace PingRecordConversion

#endif // PINGRECORDCONVERSION_H
