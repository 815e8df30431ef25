/*
 * Builds the PTLV error table from two lists and writes it by hand, without declared properties,
 * as one comma-separated run.
 */
#include "nmea/MsgPtlvErrortable.h"

namespace {
const bool registeredPtlvErrortable =
    NmeaMessage::registerProprietarySentence(QStringLiteral("ERRORTABLE"), &createNmeaMessage<MsgPtlvErrortable>);
const int emptyField = -1;
}

MsgPtlvErrortable::MsgPtlvErrortable(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("ERRORTABLE"))
{
    Q_UNUSED(talker)
}

MsgPtlvErrortable::MsgPtlvErrortable(const QList<int>& error_ids, const QList<int>& error_counts,
                                     const QString& talker)
    : MsgPtlvErrortable(talker)
{
    errorIds = error_ids;
    errorCounts = error_counts;
}

QString MsgPtlvErrortable::serialize() const
{
    QString fields;
    for (const QList<int>* values : {&errorIds, &errorCounts}) {
        for (int value : *values) {
            // The comma follows even a skipped -1, so later values keep their positions: codes
            // 5,-1 with counts 2,3 give "5,,2,3".
            if (value != emptyField)
                fields += QString::number(value);
            fields += QLatin1Char(',');
        }
    }
    // Drops the comma after the last value; with both lists empty there is nothing to drop and the
    // result stays empty.
    fields.chop(1);
    return fields;
}
