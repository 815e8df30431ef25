/*
 * Hands the parent to the base class; both stamps start empty.
 */
#include "logging/HistoryDatetimePoint.h"

HistoryDatetimePoint::HistoryDatetimePoint(QObject* parent)
    : HistorySerializableClass(parent)
{
}
