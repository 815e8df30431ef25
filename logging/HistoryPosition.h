#ifndef HISTORYPOSITION_H
#define HISTORYPOSITION_H

#include "logging/HistoryValueGroup.h"
#include "logging/NoHistoryValue.h"

// Position of a history point: [0] latitude, [1] longitude (signed degrees), [2] heading (degrees),
// [3] rate of turn (degrees per minute).
struct HistoryPosition : HistoryValueGroup<4>
{
    HistoryPosition() : HistoryValueGroup<4>(noHistoryValue()) {}
};

#endif // HISTORYPOSITION_H
