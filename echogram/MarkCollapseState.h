#ifndef MARKCOLLAPSESTATE_H
#define MARKCOLLAPSESTATE_H

#include <QList>

// Per view of the event marks: which marks still show their full label. Only the newest range mark,
// the newest alarm or warning and the three newest other marks keep it.
class MarkCollapseState
{
public:
    void reset();
    // Mark i was removed: later indexes move down one, i itself is forgotten.
    void removeIndex(int i);

    int lastRangeIndex = -1;
    int lastAlertIndex = -1;
    QList<int> recentOtherIndexes;
};

#endif // MARKCOLLAPSESTATE_H
