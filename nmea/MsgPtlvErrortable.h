#ifndef MSGPTLVERRORTABLE_H
#define MSGPTLVERRORTABLE_H

#include <QList>

#include "nmea/NmeaMessage.h"

// Network error codes, then their counters in the same order; -1 is written as an empty field.
// $PTLVERRORTABLE,x,...,x,x,...,x*hh<CR><LF>
class MsgPtlvErrortable : public NmeaMessage
{
    Q_OBJECT
public:
    explicit MsgPtlvErrortable(const QString& talker);
    MsgPtlvErrortable(const QList<int>& error_ids, const QList<int>& error_counts, const QString& talker);

    QString serialize() const override;

    QList<int> errorIds;
    QList<int> errorCounts;
};

#endif // MSGPTLVERRORTABLE_H
