#ifndef ESHISTORYPOINT_H
#define ESHISTORYPOINT_H

#include <QDateTime>

#include "logging/GeneralHistoryDataPoint.h"
#include "logging/HistoryDatetimePoint.h"

// The information record of one ping: its date and time, then its fifteen figures.
// Text (17 fields):  dd-MM-yyyy,hh-mm-ss-zzz,DepthBlwTransducer,DepthBlwKeel,...,BottomDetectionWindowWidth
// A new record holds the defaults of its children, every property invalid. ESPingRecord is the same record as
// a plain value, read by the same rules; its field table names the properties of the two parts.
class ESHistoryPoint : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(HistoryDatetimePoint* timestamp READ getTimestamp)
    Q_PROPERTY(GeneralHistoryDataPoint* generalData READ getGeneralData)

public:
    explicit ESHistoryPoint(QObject* parent = nullptr);
    // A record of its own: copies of the other's children, every property invalid.
    ESHistoryPoint(const ESHistoryPoint& other);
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
