#ifndef HISTORYDEPTHS_H
#define HISTORYDEPTHS_H

#include "logging/HistoryValueGroup.h"
#include "logging/NoHistoryValue.h"

// Depths of a history point in metres: [0] below transducer, [1] below keel, [2] below surface, [3] from the log.
struct HistoryDepths : HistoryValueGroup<4>
{
    HistoryDepths() : HistoryValueGroup<4>(noHistoryValue()) {}
};

#endif // HISTORYDEPTHS_H
