#ifndef ESHISTORYPOINT_H
#define ESHISTORYPOINT_H

#include <QDateTime>

#include "logging/ESPingRecord.h"
#include "logging/GeneralHistoryDataPoint.h"
#include "logging/HistoryDatetimePoint.h"

// The information record of one ping: its date and time, then its fifteen figures.
// Text (17 fields):  dd-MM-yyyy,hh-mm-ss-zzz,DepthBlwTransducer,DepthBlwKeel,...,BottomDetectionWindowWidth
// A new record holds the defaults of its children, every property invalid. ESPingRecord is the same record as
// a plain value; the two convert into each other with every field and validity flag.
class ESHistoryPoint : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(HistoryDatetimePoint* timestamp READ getTimestamp)
    Q_PROPERTY(GeneralHistoryDataPoint* generalData READ getGeneralData)

public:
    explicit ESHistoryPoint(QObject* parent = nullptr);
    // A record of its own: copies of the other's children, every property invalid.
    ESHistoryPoint(const ESHistoryPoint& other);
    // A record holding the value's fields and validity.
    explicit ESHistoryPoint(const ESPingRecord& value, QObject* parent = nullptr);

    // The fields and validity as a plain value.
    ESPingRecord toValue() const;

    HistoryDatetimePoint* getTimestamp() const { return timestamp; }
    GeneralHistoryDataPoint* getGeneralData() const { return generalData; }

    // DateStamp and TimeStamp as local time.
    QDateTime dateTime() const;

public slots:
    // Without a parent the text ends with ";" in place of the final ",".
    QString serializeWithLineBreaks() override;
    // Without a parent the final "," is left out.
    QString serializeWithoutLineBreaks() override;

private:
    HistoryDatetimePoint* timestamp;
    GeneralHistoryDataPoint* generalData;
};

Q_DECLARE_METATYPE(HistoryDatetimePoint)
Q_DECLARE_METATYPE(GeneralHistoryDataPoint)
Q_DECLARE_METATYPE(ESHistoryPoint)
Q_DECLARE_METATYPE(QList<ESHistoryPoint*>*)

#endif // ESHISTORYPOINT_H
