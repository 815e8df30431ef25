/*
 * Hands the parent to the base class; the figures start from the header's initialisers.
 */
#include "logging/GeneralHistoryDataPoint.h"

GeneralHistoryDataPoint::GeneralHistoryDataPoint(QObject* parent)
    : HistorySerializableClass(parent)
{
}
