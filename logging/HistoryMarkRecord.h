#ifndef HISTORYMARKRECORD_H
#define HISTORYMARKRECORD_H

#include <QString>

// The mark of a depth-history point: its text, and whether the point carries a mark.
struct HistoryMarkRecord
{
    QString text = QStringLiteral("");
    bool isMark = false;
};

#endif // HISTORYMARKRECORD_H
