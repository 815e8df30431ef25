#ifndef NOHISTORYVALUE_H
#define NOHISTORYVALUE_H

#include <limits>

// "No value" in the depths, position and speeds of a history point: the lowest finite 32-bit float.
constexpr float noHistoryValue()
{
    return std::numeric_limits<float>::lowest();
}

#endif // NOHISTORYVALUE_H
