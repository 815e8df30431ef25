#ifndef HISTORYSPEEDS_H
#define HISTORYSPEEDS_H

#include "logging/HistoryValueGroup.h"
#include "logging/NoHistoryValue.h"

// Speeds of a history point in knots: [0] over ground (GPS), [1] over ground (log), [2] through water (log).
struct HistorySpeeds : HistoryValueGroup<3>
{
    HistorySpeeds() : HistoryValueGroup<3>(noHistoryValue()) {}
};

#endif // HISTORYSPEEDS_H
