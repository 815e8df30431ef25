#ifndef SATURATEDCOUNT_H
#define SATURATEDCOUNT_H

#include <QtGlobal>

#include <limits>

// Error counts and their sums stop at the largest int: a peer that babbles for days leaves the largest
// count in the reports, never a negative one.
inline void raiseSaturated(int& count)
{
    if (count < std::numeric_limits<int>::max())
        ++count;
}

inline int saturatedCount(qint64 sum)
{
    return int(qMin<qint64>(sum, std::numeric_limits<int>::max()));
}

#endif // SATURATEDCOUNT_H
