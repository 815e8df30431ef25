#ifndef ESHISTORYPOINT_H
#define ESHISTORYPOINT_H

#include "logging/GeneralHistoryDataPoint.h"
#include "logging/HistoryDatetimePoint.h"

// The information record of one ping: its date and time, then its fifteen figures.
// Text (17 fields):  dd-MM-yyyy,hh-mm-ss-zzz,DepthBlwTransducer,DepthBlwKeel,...,BottomDetectionWindowWidth
// A new record holds the defaults of its children, every property invalid.
class ESHistoryPoint : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(HistoryDatetimePoint* timestamp READ getTimestamp)
    Q_PROPERTY(GeneralHistoryDataPoint* generalData READ getGeneralData)

public:
    explicit ESHistoryPoint(QObject* parent = nullptr);

    HistoryDatetimePoint* getTimestamp() const { return timestamp; }
    GeneralHistoryDataPoint* getGeneralData() const { return generalData; }

private:
    HistoryDatetimePoint* timestamp;
    GeneralHistoryDataPoint* generalData;
};

#endif // ESHISTORYPOINT_H
