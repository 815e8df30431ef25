/*
 * Keeps remembered mark positions in step with the mark lists after a removal, with -1 for none.
 */
#include "echogram/MarkCollapseState.h"

namespace {
// Removing 3 turns 5 into 4; lower positions and -1 stay as they are.
int afterRemoval(int index, int removed)
{
    if (index == removed)
        return -1;
    return index > removed ? index - 1 : index;
}
} // namespace

void MarkCollapseState::reset()
{
    lastRangeIndex = -1;
    lastAlertIndex = -1;
    recentOtherIndexes.clear();
}

void MarkCollapseState::removeIndex(int i)
{
    lastRangeIndex = afterRemoval(lastRangeIndex, i);
    lastAlertIndex = afterRemoval(lastAlertIndex, i);
    recentOtherIndexes.removeAll(i);
    for (int& index : recentOtherIndexes) {
        if (index > i)
            --index;
    }
}
